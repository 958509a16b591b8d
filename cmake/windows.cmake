# The Windows build: cross-built with mingw-w64 (cmake/mingw-w64.cmake) over
# the static libraries tools/deps/build-deps.sh makes in KELM_DEPS_PREFIX.
# The targets carry the names the Linux build's package searches give, so
# nothing below sees which system it is built for. The game data is not made
# here: the Linux build's tools make it, and KELM_LINUX_GAME_DIR names it.
set(KELM_DEPS_PREFIX "" CACHE PATH "Where build-deps.sh put the Windows libraries")
set(KELM_LINUX_GAME_DIR "" CACHE PATH "The Linux build's game folder, whose data the Windows game uses")
if(NOT EXISTS "${KELM_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KELM_DEPS_PREFIX=${KELM_DEPS_PREFIX} holds no libraries: run tools/deps/build-deps.sh windows")
endif()
if(NOT EXISTS "${KELM_LINUX_GAME_DIR}/resource")
  message(FATAL_ERROR "KELM_LINUX_GAME_DIR=${KELM_LINUX_GAME_DIR} holds no game data")
endif()
set(KELM_OS windows CACHE STRING "" FORCE)
set(KELM_ISAL OFF CACHE BOOL "" FORCE)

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
# SDL's own list of the system libraries its static form needs. SDL2main is
# left out: mingw's start-up calls the game's plain main() in a windowed
# program too, and SDL does not insist on its own on Windows.
kelm_static_import(PkgConfig::SDL2 libSDL2.a LINK
  m kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)

find_package(Threads REQUIRED)

# A player's Windows has no C++ runtime, libgcc or winpthread of mingw's:
# they go into the programs.
add_link_options(-static -static-libstdc++ -static-libgcc)
