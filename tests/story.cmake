# The story files and the catalogue. Each test makes its own temporary
# folder and moves into it, so none reads the produced game data.
kelm_test(story_test
  SOURCES
    story/line_table_test.cpp
    story/decision_tables_test.cpp
  LIBS kelm_core kelm_story_test_support)

# Loaders of pictures and sounds, through the headless platform; a program
# of its own because the platform is started once and shut down at the end.
add_library(kelm_story_media STATIC story/media_files.cpp)
target_include_directories(kelm_story_media PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_story_media PUBLIC kelm_platform_core kelm_ogg_encoder)
kelm_warnings(kelm_story_media)

kelm_test(story_catalogue_test
  SOURCES story/catalogue_test.cpp
  LIBS kelm_core kelm_story_test_support kelm_story_media)

# The game folder's description, sound, damaged and hostile.
kelm_test(game_description_test
  SOURCES story/game_description_test.cpp
  LIBS kelm_game_description kelm_story_test_support kelm_story_media)

# LoadLineTable on a full-size lines file; run by hand, not by ctest.
find_package(benchmark REQUIRED)
add_executable(story_benchmark story/lines_benchmark.cpp)
target_link_libraries(story_benchmark PRIVATE kelm_core kelm_story_test_support benchmark::benchmark)
kelm_warnings(story_benchmark)

if(KELM_FUZZ)
  add_subdirectory(fuzz)
endif()
