# The game scene through the real frame pass, headless, each test in a
# story folder of its own; the whole game from the title on, and what it
# asks the sound platform for.
kelm_test(game_test
  SOURCES
    game/game_fixture.cpp
    game/typewriter_test.cpp
    game/reading_test.cpp
    game/panels_test.cpp
    game/lifecycle_test.cpp
    game/guards_test.cpp
    game/slot_rows_test.cpp
    game/soak_test.cpp
    game/sound_test.cpp
    game/whole_game_test.cpp
  LIBS kelm_core kelm_test_game kelm_audio_tones kelm_story_test_support)

# kelm-play scripts over small stories: the whole game is the unit.
kelm_test(game_play_test
  SOURCES
    game/game_fixture.cpp
    game/play_script_test.cpp
  LIBS kelm_core kelm_test_game kelm_audio_tones kelm_story_test_support)
target_compile_definitions(game_play_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(game_play_test kelm-play)

# The game screen drawn headless, checked at chosen pixels against pictures
# of plain colours the tests write themselves.
kelm_test(draw_test
  SOURCES
    support/screen_fixture.cpp
    game/game_screen.cpp
    game/draw_stage_test.cpp
    game/draw_panels_test.cpp
    game/coming_pictures_test.cpp
    platform/graphics_support.cpp
  LIBS kelm_core kelm_test_game PNG::PNG)

# Save, end the story, load: the real game through the headless player.
kelm_test(draw_play_test SOURCES game/save_load_play_test.cpp LIBS)
target_compile_definitions(draw_play_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(draw_play_test kelm-play)

# Timings, not tests: run by hand in the game folder (see each file's head).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  foreach(bench game_bench draw_bench)
    add_executable(${bench} game/${bench}.cpp)
    target_link_libraries(${bench} PRIVATE kelm_core benchmark::benchmark)
    target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR})
    kelm_warnings(${bench})
  endforeach()
endif()
add_executable(game_idle game/game_idle.cpp)
target_link_libraries(game_idle PRIVATE kelm_core)
target_include_directories(game_idle PRIVATE ${PROJECT_SOURCE_DIR})
kelm_warnings(game_idle)
