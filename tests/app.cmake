add_library(kelm_test_support STATIC support/png_pixels.cpp)
target_include_directories(kelm_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_test_support PUBLIC PNG::PNG)

kelm_test(app_test
  SOURCES
    app/game_reset_test.cpp
    app/input_test.cpp
    app/scene_mgr_test.cpp
    app/title_test.cpp
    app/play_test.cpp
  LIBS kelm_core kelm_test_support)
target_compile_definitions(app_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(app_test kelm-play)

add_library(kelm_test_xvfb STATIC support/xvfb_display.cpp)
target_include_directories(kelm_test_xvfb PUBLIC ${PROJECT_SOURCE_DIR})
find_package(X11 REQUIRED)
target_link_libraries(kelm_test_xvfb PUBLIC X11::X11)

# Frames that would repeat the one on screen are skipped, headless.
kelm_test(frame_skip_test SOURCES app/frame_skip_test.cpp LIBS kelm_core)

# A real window under a virtual X server (skipped without Xvfb).
kelm_test(window_test NO_LEAK_CHECK SOURCES app/window_test.cpp LIBS kelm_core kelm_test_xvfb)
