# MIDI output and input through a real JACK server: a private dummy-driver jackd is started by
# the test itself, a receiving client records what arrives. Skips where JACK cannot run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PK_E2E_JACK REQUIRED IMPORTED_TARGET jack)
add_executable(jack_midi_e2e ${CMAKE_CURRENT_LIST_DIR}/jack_midi_test.cpp)
target_link_libraries(jack_midi_e2e PRIVATE pk_test_support GTest::gtest_main
  PkgConfig::PK_E2E_JACK)
target_compile_definitions(jack_midi_e2e PRIVATE
  PK_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
  PK_BINARY="$<TARGET_FILE:pkeeper>")
add_dependencies(jack_midi_e2e pkeeper)
add_test(NAME e2e.jack_midi COMMAND jack_midi_e2e)
set_tests_properties(e2e.jack_midi PROPERTIES
  SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
  TIMEOUT 300)
