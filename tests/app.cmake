kelm_test(app_test
  SOURCES
    app/game_reset_test.cpp
    app/input_test.cpp
  LIBS kelm_core)

# Frames that would repeat the one on screen are skipped, headless.
kelm_test(frame_skip_test SOURCES app/frame_skip_test.cpp LIBS kelm_core kelm_test_game)

# A real window under a virtual X server (skipped without Xvfb).
kelm_test(window_test NO_LEAK_CHECK SOURCES app/window_test.cpp LIBS kelm_core kelm_test_xvfb PkgConfig::SDL2)

# The programs themselves: kelm-play from another folder, kelm alone, and an
# install into a temporary DESTDIR.
kelm_test(app_start_test
  SOURCES app/start_anywhere_test.cpp
  LIBS kelm_test_support)
target_compile_definitions(app_start_test PRIVATE
  KELM_PLAY="$<TARGET_FILE:kelm-play>" KELM_GAME="$<TARGET_FILE:kelm>"
  KELM_GAME_DIR="${KELM_GAME_DIR}" KELM_BUILD_DIR="${CMAKE_BINARY_DIR}" CMAKE_COMMAND="${CMAKE_COMMAND}"
  KELM_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}" KELM_INSTALL_DATADIR="${KELM_INSTALL_DATADIR}")
add_dependencies(app_start_test kelm kelm-play)

# The game by touch, headless: taps, long presses and swipes.
kelm_test(touch_test SOURCES app/touch_test.cpp LIBS kelm_core kelm_test_game)
