# The real program in a tmux pane copies a preset across two banks, moves and exports
# one, and the files on disk are checked.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_librarian
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_librarian.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_librarian PROPERTIES TIMEOUT 180)
endif()
