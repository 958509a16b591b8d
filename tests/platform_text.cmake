# Fonts and text: the .dft reader, text drawing and the debug text. The
# drawing tests read the fonts the build bakes into the game folder.
kelm_test(platform_text_test
  SOURCES
    platform/text_font_file_test.cpp
  LIBS kelm_platform)
add_dependencies(platform_text_test kelm_fonts)
