# Fonts and text: the .dft reader, text drawing and the debug text. The
# tests read the fonts the build bakes into the game folder.
kelm_test(platform_text_test
  SOURCES
    platform/text_font_file_test.cpp
    platform/text_draw_test.cpp
  LIBS kelm_platform)
add_dependencies(platform_text_test kelm_fonts)

# The debug text only grows within a process, so it has a binary of its own.
kelm_test(platform_text_debug_test
  SOURCES platform/text_debug_test.cpp
  LIBS kelm_platform)
add_dependencies(platform_text_debug_test kelm_fonts)

# Baking is deterministic: a second bake gives the same bytes as the build's.
add_test(NAME fontbake_is_deterministic
  COMMAND ${CMAKE_COMMAND}
    -DBAKER=$<TARGET_FILE:kelm-fontbake> -DFONT=${KELM_CJK_FONT} -DFAMILY=${KELM_CJK_FAMILY}
    -DSTYLE=${KELM_CJK_STYLE} -DEXPECTED=${KELM_GAME_DIR}/resource/azuki.dft -DSIZE=20
    -DOUT=${CMAKE_CURRENT_BINARY_DIR}/rebaked_azuki.dft
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/text_rebake.cmake)
set_tests_properties(fontbake_is_deterministic PROPERTIES TIMEOUT ${KELM_TEST_TIMEOUT})
