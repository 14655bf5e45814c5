# The real program in a tmux pane: an option page and the sample browser change the
# first preset of a bank, which is saved; the bank file holds the two changes.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_options
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_options.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_options PROPERTIES TIMEOUT 120)
endif()
