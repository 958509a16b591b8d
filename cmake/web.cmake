# The browser build: compiled with Emscripten (emcmake) over the static
# libraries tools/deps/build-deps.sh web makes in KELM_DEPS_PREFIX. As for
# Windows, the targets carry the names the Linux build's package searches
# give, and the game data is the Linux build's tools' (KELM_LINUX_GAME_DIR).
set(KELM_DEPS_PREFIX "" CACHE PATH "Where build-deps.sh put the browser's libraries")
set(KELM_LINUX_GAME_DIR "" CACHE PATH "The Linux build's game folder, whose data the page packs")
if(NOT EXISTS "${KELM_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KELM_DEPS_PREFIX=${KELM_DEPS_PREFIX} holds no libraries: run tools/deps/build-deps.sh web")
endif()
if(NOT EXISTS "${KELM_LINUX_GAME_DIR}/resource")
  message(FATAL_ERROR "KELM_LINUX_GAME_DIR=${KELM_LINUX_GAME_DIR} holds no game data")
endif()
set(KELM_OS web CACHE STRING "" FORCE)
set(KELM_ISAL OFF CACHE BOOL "" FORCE)
set(KELM_DECODE_AHEAD OFF CACHE BOOL "" FORCE)

function(kelm_static_import name)  # name library-files... [LINK other-libraries...]
  cmake_parse_arguments(I "" "" "LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib IN LISTS I_UNPARSED_ARGUMENTS)
    list(APPEND files ${KELM_DEPS_PREFIX}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KELM_DEPS_PREFIX}/include;${KELM_DEPS_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files};${I_LINK}")
endfunction()

kelm_static_import(ZLIB::ZLIB libz.a)
kelm_static_import(PNG::PNG libpng16.a LINK ZLIB::ZLIB)
kelm_static_import(PkgConfig::VORBIS libvorbisfile.a libvorbisenc.a libvorbis.a libogg.a)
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
