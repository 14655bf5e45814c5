# The channel editor in a tmux pane: the grid, its help window, a change sent and kept
# between runs, and all channels sent at once.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_channels
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_channels.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_channels PROPERTIES TIMEOUT 120)
endif()
