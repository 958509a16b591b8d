# The window, pictures, input and files, drawn headless by the software
# renderer; the test PNGs are written with libpng.
kelm_test(platform_graphics_test
  SOURCES
    platform/graphics_support.cpp
    platform/graphics_pictures_test.cpp
    platform/graphics_lifecycle_test.cpp
    platform/graphics_input_test.cpp
    platform/graphics_files_test.cpp
  LIBS kelm_platform PNG::PNG)
