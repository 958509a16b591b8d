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
