add_library(kelm_test_support STATIC support/png_pixels.cpp)
target_include_directories(kelm_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_test_support PUBLIC PNG::PNG)

kelm_test(app_test
  SOURCES
    app/input_test.cpp
    app/scene_mgr_test.cpp
    app/title_test.cpp
    app/play_test.cpp
  LIBS kelm_core kelm_test_support)
target_compile_definitions(app_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(app_test kelm-play)
