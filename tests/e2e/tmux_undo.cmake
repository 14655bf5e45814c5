# The real program in a tmux pane: two steps of a volume, one undone, saved into the bank.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_undo
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_undo.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_undo PROPERTIES TIMEOUT 120)
endif()
