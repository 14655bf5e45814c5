# The real program in a tmux pane in the middle of the F1 test phrase: no note left
# sounding however it ends, keys and resizes served while the phrase plays.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_endings
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_endings.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_endings PROPERTIES TIMEOUT 180)
endif()
