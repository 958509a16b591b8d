# cmake -DSTORYC=... -DFOLDER=... -DSOURCE=... -DWORK=... -P:
# compiles FOLDER into a game folder as the build does, then reads the
# packaging's identity from it, and checks that the Debian package is named
# and described after FOLDER's game.txt. Packing a whole game would take
# minutes; this is what names it.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${STORYC} ${FOLDER} ${WORK} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelm-storyc failed on ${FOLDER}")
endif()
set(KELM_GAME_DIR ${WORK})
set(KELM_SOURCE_DIR ${SOURCE})
include(${SOURCE}/install/package_identity.cmake)
file(STRINGS ${FOLDER}/game.txt package REGEX "^package:")
file(STRINGS ${FOLDER}/game.txt summary REGEX "^summary:")
file(STRINGS ${FOLDER}/game.txt description REGEX "^description:")
string(REGEX REPLACE "^package: *" "" package "${package}")
string(REGEX REPLACE "^summary: *" "" summary "${summary}")
list(TRANSFORM description REPLACE "^description: *" "")
list(JOIN description "\n" description)
foreach(pair "CPACK_PACKAGE_NAME;package" "CPACK_DEBIAN_PACKAGE_NAME;package"
             "CPACK_PACKAGE_DESCRIPTION_SUMMARY;summary" "CPACK_PACKAGE_DESCRIPTION;description")
  list(GET pair 0 got)
  list(GET pair 1 want)
  if(NOT "${${got}}" STREQUAL "${${want}}")
    message(FATAL_ERROR "${got} is '${${got}}', but ${FOLDER}/game.txt says '${${want}}'")
  endif()
endforeach()
if(package STREQUAL "kelm")
  message(FATAL_ERROR "${FOLDER} should have a package name of its own")
endif()
# The script's view, which build.sh names the package file by.
execute_process(COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${WORK} -DKEY=package -P ${SOURCE}/cmake/game_identity.cmake
                OUTPUT_VARIABLE script_package OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT script_package STREQUAL package)
  message(FATAL_ERROR "cmake/game_identity.cmake gives the package '${script_package}', not '${package}'")
endif()
message(STATUS "${FOLDER} packs as ${package}")
