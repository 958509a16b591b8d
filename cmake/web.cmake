# The browser build: compiled with Emscripten (emcmake); its libraries and
# data as for Windows (cmake/cross_deps.cmake).
set(kelm_cross_target web)
include(${CMAKE_CURRENT_LIST_DIR}/cross_deps.cmake)
kelm_static_import(PkgConfig::SDL2 libSDL2.a)
# Emscripten would otherwise put its own SDL 1 headers ahead of ours, and
# link its SDL 1 in JavaScript.
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_COMPILE_OPTIONS -sUSE_SDL=0)
# No threads in the page (see build-deps.sh); the targets that ask for
# them get Emscripten's stubs.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The page packs the game's data where an installed game's data is, under
# /kelm in its memory file system (platform/web/program.cpp names the
# program /kelm/bin/kelm); the saves go under the home, into the browser's
# storage.
set(CMAKE_INSTALL_PREFIX /kelm CACHE PATH "" FORCE)
set(CMAKE_INSTALL_FULL_BINDIR /kelm/bin)
