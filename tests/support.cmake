# Helpers shared by the tests of several folders.
add_library(kelm_test_support STATIC support/png_pixels.cpp)
target_include_directories(kelm_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_test_support PUBLIC PNG::PNG)

# The game stepped through its real frame pass, headless.
add_library(kelm_test_game STATIC support/headless_game.cpp)
target_include_directories(kelm_test_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_test_game PUBLIC kelm_core)
kelm_warnings(kelm_test_game)

add_library(kelm_test_xvfb STATIC support/xvfb_display.cpp)
target_include_directories(kelm_test_xvfb PUBLIC ${PROJECT_SOURCE_DIR})
find_package(X11 REQUIRED)
target_link_libraries(kelm_test_xvfb PUBLIC X11::X11)

# A story folder of a test's own, made the working directory.
add_library(kelm_story_test_support STATIC support/story_folder.cpp)
target_include_directories(kelm_story_test_support PUBLIC ${PROJECT_SOURCE_DIR})
kelm_warnings(kelm_story_test_support)
