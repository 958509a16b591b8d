# The game screen and the load menu, drawn headless and checked at chosen
# pixels against pictures of plain colours the tests write themselves.
kelm_test(draw_test
  SOURCES
    draw/screen_fixture.cpp
    draw/game_screen.cpp
    draw/stage_test.cpp
    draw/panels_test.cpp
    draw/load_scene_test.cpp
    platform/graphics_support.cpp
  LIBS kelm_core kelm_test_game PNG::PNG)

# Save, end the story, load: the real game through the headless player.
kelm_test(draw_play_test SOURCES draw/save_load_play_test.cpp LIBS)
target_compile_definitions(draw_play_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(draw_play_test kelm-play)

# Timings, not tests: run by hand in the game folder (see each file's head).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(draw_bench draw/draw_bench.cpp)
  target_link_libraries(draw_bench PRIVATE kelm_core benchmark::benchmark)
  target_include_directories(draw_bench PRIVATE ${PROJECT_SOURCE_DIR})
  kelm_warnings(draw_bench)
endif()
add_executable(game_idle draw/game_idle.cpp)
target_link_libraries(game_idle PRIVATE kelm_core)
target_include_directories(game_idle PRIVATE ${PROJECT_SOURCE_DIR})
kelm_warnings(game_idle)
