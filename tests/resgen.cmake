# The resource generator's helpers (PNG writing, the pattern reader, loop
# rendering, Ogg encoding) and the game data it produced.
add_library(kelm_resgen_test_support STATIC resgen/media_reader.cpp)
target_include_directories(kelm_resgen_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_resgen_test_support PUBLIC kelm_test_support PkgConfig::VORBIS)
kelm_warnings(kelm_resgen_test_support)

kelm_test(resgen_test
  SOURCES
    resgen/png_file_test.cpp
    resgen/score_test.cpp
    resgen/synth_test.cpp
    resgen/loop_test.cpp
  LIBS kelm_resgen_lib kelm_resgen_test_support)

kelm_test(resgen_data_test
  SOURCES resgen/game_data_test.cpp
  LIBS kelm_resgen_test_support kelm_platform_core kelm_game_description)
