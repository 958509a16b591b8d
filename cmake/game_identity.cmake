# The identity a game folder's game.txt gives the packaging (kelm-storyc
# writes it there from the story folder's, every key present):
#   include(cmake/game_identity.cmake) then kelm_game_identity(GAME_FOLDER)
# sets KELM_GAME_TITLE, KELM_PACKAGE_NAME, KELM_PACKAGE_SUMMARY and
# KELM_PACKAGE_DESCRIPTION (rows joined by line feeds);
#   cmake -DGAME_DIR=GAME_FOLDER -DKEY=title|package|summary -P cmake/game_identity.cmake
# prints one of them, for build.sh.
function(kelm_game_identity game_dir)
  if(NOT EXISTS ${game_dir}/game.txt)
    message(FATAL_ERROR "${game_dir}/game.txt is missing: compile the game into ${game_dir} with kelm-storyc first")
  endif()
  # Read as UTF-8 whatever the locale; ';' would split a CMake list.
  file(STRINGS ${game_dir}/game.txt lines ENCODING UTF-8)
  set(rows)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(title|package|summary|description): ?(.*)$")
      set(key ${CMAKE_MATCH_1})
      set(value "${CMAKE_MATCH_2}")
      if(key STREQUAL "description")
        list(APPEND rows "${value}")
      else()
        set(${key} "${value}")
      endif()
    endif()
  endforeach()
  list(JOIN rows "\n" description)
  set(KELM_GAME_TITLE "${title}" PARENT_SCOPE)
  set(KELM_PACKAGE_NAME "${package}" PARENT_SCOPE)
  set(KELM_PACKAGE_SUMMARY "${summary}" PARENT_SCOPE)
  set(KELM_PACKAGE_DESCRIPTION "${description}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED GAME_DIR)
  kelm_game_identity(${GAME_DIR})
  set(fields title KELM_GAME_TITLE package KELM_PACKAGE_NAME summary KELM_PACKAGE_SUMMARY)
  list(FIND fields "${KEY}" at)
  if(at LESS 0)
    message(FATAL_ERROR "KEY is title, package or summary, not '${KEY}'")
  endif()
  math(EXPR at "${at} + 1")
  list(GET fields ${at} variable)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${${variable}}")
endif()
