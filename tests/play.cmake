# The headless player as story authors and our end-to-end tests use it.
kelm_test(play_test
  SOURCES play/play_test.cpp
  LIBS kelm_test_support)
target_compile_definitions(play_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(play_test kelm-play)
