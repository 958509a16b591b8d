# The story compiler on stories written in the tests, the build checks on
# spoiled records, and the same checks on the demo story the build produced,
# read back through the game's own loaders.
kelm_test(storyc_test
  SOURCES
    storyc/story_source.cpp
    storyc/compile_test.cpp
    storyc/checks_test.cpp
    storyc/cli_test.cpp
    storyc/story_files_test.cpp
    storyc/map_test.cpp
  LIBS kelm_storyc)
target_compile_definitions(storyc_test PRIVATE KELM_STORYC="$<TARGET_FILE:kelm-storyc>"
  KELM_BUILTIN_STORY_DIR="${KELM_BUILTIN_STORY_DIR}")
add_dependencies(storyc_test kelm-storyc)

# The identity, cast and music of a story folder, and the game folder this
# build made from KELM_STORY_DIR's.
kelm_test(story_folder_test
  SOURCES storyc/story_folder_test.cpp
  LIBS kelm_storyc kelm_game_description kelm_ogg_encoder)
target_compile_definitions(story_folder_test PRIVATE
  KELM_STORYC="$<TARGET_FILE:kelm-storyc>"
  KELM_STORY_DIR="${KELM_STORY_DIR}"
  KELM_TEMPLATE_DIR="${PROJECT_SOURCE_DIR}/story/template"
  KELM_BUILTIN_STORY_DIR="${KELM_BUILTIN_STORY_DIR}")
add_dependencies(story_folder_test kelm-storyc)

kelm_test(demo_story_test
  SOURCES storyc/demo_story_test.cpp
  LIBS kelm_storyc kelm_core)
target_compile_definitions(demo_story_test PRIVATE
  KELM_STORYC="$<TARGET_FILE:kelm-storyc>"
  KELM_STORY_DIR="${KELM_STORY_DIR}"
  KELM_BUILTIN_STORY_DIR="${KELM_BUILTIN_STORY_DIR}")
add_dependencies(demo_story_test kelm-storyc)

# Every route of the demo story played through the real game by kelm-play,
# from the title's Start button back to the title.
kelm_test(demo_routes_test SOURCES storyc/route_play_test.cpp)
target_compile_definitions(demo_routes_test PRIVATE
  KELM_PLAY="$<TARGET_FILE:kelm-play>"
  KELM_ROUTES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/storyc/routes")
add_dependencies(demo_routes_test kelm-play)

# Each ending's walkthrough script, written by kelm-storyc, played through
# the real game by kelm-play.
kelm_test(demo_walkthrough_test
  SOURCES storyc/walkthrough_play_test.cpp storyc/walkthrough_support.cpp
  LIBS kelm_storyc)
target_compile_definitions(demo_walkthrough_test PRIVATE
  KELM_STORYC="$<TARGET_FILE:kelm-storyc>"
  KELM_PLAY="$<TARGET_FILE:kelm-play>"
  KELM_STORY_DIR="${KELM_STORY_DIR}"
  KELM_BUILTIN_STORY_DIR="${KELM_BUILTIN_STORY_DIR}")
add_dependencies(demo_walkthrough_test kelm-play kelm-storyc)

# The template, a game of its own cast and music, compiled and played to
# each ending by the programs this build made for the demo.
add_test(NAME TemplateGame.PlaysToEachEndingWithTheDemosPrograms
  COMMAND ${CMAKE_COMMAND} -DSTORYC=$<TARGET_FILE:kelm-storyc> -DPLAY=$<TARGET_FILE:kelm-play>
          -DFOLDER=${PROJECT_SOURCE_DIR}/story/template -DWORK=${CMAKE_CURRENT_BINARY_DIR}/template_game
          -P ${CMAKE_CURRENT_SOURCE_DIR}/storyc/template_game_test.cmake)
set_tests_properties(TemplateGame.PlaysToEachEndingWithTheDemosPrograms PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT ${KELM_TEST_TIMEOUT})
