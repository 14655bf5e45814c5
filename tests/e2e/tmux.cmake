# The real program in a tmux pane, one test per script tmux_NAME.sh (tmux_lib.sh is the
# harness they share): screens, keys, resizes, endings, and the editors at work.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  file(GLOB tmux_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tmux_*.sh)
  list(FILTER tmux_scripts EXCLUDE REGEX "/tmux_lib\\.sh$")
  foreach(script ${tmux_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME ${name} COMMAND bash ${script} $<TARGET_FILE:pkeeper>)
    # Generous: the scripts wait for events, and a busy machine only makes them slower.
    set_tests_properties(${name} PROPERTIES TIMEOUT 240)
  endforeach()
else()
  message(WARNING "tmux not found: the end-to-end terminal tests are left out")
endif()
