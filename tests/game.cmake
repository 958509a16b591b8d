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
  LIBS kelm_core)

# Timings, not a test: run it by hand in the game folder.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(game_bench game/game_bench.cpp)
  target_link_libraries(game_bench PRIVATE kelm_core benchmark::benchmark)
  target_include_directories(game_bench PRIVATE ${PROJECT_SOURCE_DIR})
  kelm_warnings(game_bench)
endif()

# With the headless platform started, in a binary of its own: headless mode
# stays on for the rest of a process.
kelm_test(game_sound_test
  SOURCES
    game/game_fixture.cpp
    game/sound_test.cpp
  LIBS kelm_core kelm_audio_tones)

# The real start-up and frame loop around the game scene.
kelm_test(game_whole_test
  SOURCES
    game/game_fixture.cpp
    game/whole_game_test.cpp
  LIBS kelm_core kelm_audio_tones)

# kelm-play scripts over small stories: the whole game is the unit.
kelm_test(game_play_test
  SOURCES
    game/game_fixture.cpp
    game/play_script_test.cpp
  LIBS kelm_core kelm_audio_tones)
target_compile_definitions(game_play_test PRIVATE KELM_PLAY="$<TARGET_FILE:kelm-play>")
add_dependencies(game_play_test kelm-play)
