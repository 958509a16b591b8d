# The window, pictures, input and files, drawn headless by the software
# renderer; the test PNGs are written with libpng.
kelm_test(platform_graphics_test
  SOURCES
    platform/graphics_support.cpp
    platform/graphics_pictures_test.cpp
    platform/graphics_bad_pictures_test.cpp
    platform/graphics_lifecycle_test.cpp
    platform/graphics_input_test.cpp
    platform/window_size_test.cpp
    platform/graphics_files_test.cpp
    platform/frame_pace_test.cpp
    platform/graphics_frame_skip_test.cpp
  LIBS kelm_platform kelm_test_support PNG::PNG PkgConfig::SDL2)

# A finger's gestures on a clock of the test's own.
kelm_test(platform_touch_gestures_test
  SOURCES platform/touch_gestures_test.cpp
  LIBS kelm_platform)

# In a process of its own: only the first call of the program marks the
# heap. The plain platform has no large pages to test.
if(KELM_OS STREQUAL "linux")
  kelm_test(platform_linux_memory_test
    SOURCES platform/linux/memory_test.cpp
    LIBS kelm_platform_core)
endif()

# Run by hand: how long the game scene's picture loads and first frame take.
add_executable(graphics_load_timing platform/graphics_load_timing.cpp platform/graphics_support.cpp)
target_include_directories(graphics_load_timing PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(graphics_load_timing PRIVATE kelm_platform PNG::PNG GTest::gtest)
kelm_warnings(graphics_load_timing)

# The mouse of a real (offscreen) window through SDL's event queue and the
# game's frame loop; headless mode would stay on for the rest of a process, so
# it has a binary of its own.
kelm_test(platform_window_input_test
  SOURCES platform/window_input_test.cpp
  LIBS kelm_core PkgConfig::SDL2
  NO_LEAK_CHECK)
