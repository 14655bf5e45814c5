# The configure screen in a real terminal: settings saved with F10 are read back after a
# restart.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_configure
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_configure.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_configure PROPERTIES TIMEOUT 180)
endif()
