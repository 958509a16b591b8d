# Sprite sheets cut into the game folder's frames, and those frames drawn.
kelm_test(sheets_test
  SOURCES sheets/prepare_sheet_test.cpp platform/graphics_support.cpp
  LIBS kelm_sheet_prep kelm_platform kelm_test_support PNG::PNG PkgConfig::SDL2)
