# The real program in a tmux pane: screen, keys, resize, idle CPU and terminal restore.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
  add_test(NAME tmux_smoke
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tmux_smoke.sh $<TARGET_FILE:pkeeper>)
  set_tests_properties(tmux_smoke PROPERTIES TIMEOUT 120)
else()
  message(WARNING "tmux not found: the end-to-end terminal test is left out")
endif()
