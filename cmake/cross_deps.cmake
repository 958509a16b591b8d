# What the Windows and browser builds share: the static libraries
# tools/deps/build-deps.sh TARGET makes in KELM_DEPS_PREFIX, imported under
# the names the Linux build's package searches give, so nothing below sees
# which system it is built for; and, for the Windows tests, the game data,
# which the Linux build's tools make (KELM_LINUX_GAME_DIR). Included with
# kelm_cross_target set to build-deps.sh's name of the target.
if(NOT EXISTS "${KELM_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KELM_DEPS_PREFIX=${KELM_DEPS_PREFIX} holds no libraries: run tools/deps/build-deps.sh ${kelm_cross_target}")
endif()
if(kelm_cross_target STREQUAL "windows" AND NOT EXISTS "${KELM_LINUX_GAME_DIR}/resource")
  message(FATAL_ERROR "KELM_LINUX_GAME_DIR=${KELM_LINUX_GAME_DIR} holds no game data")
endif()
set(KELM_OS ${kelm_cross_target} CACHE STRING "" FORCE)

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
