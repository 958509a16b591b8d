# cmake -DSTORYC=... -DPLAY=... -DFOLDER=... -DWORK=... -P:
# compiles a story folder of its own cast, music and identity into a game
# folder with this build's kelm-storyc, and plays the compiler's walkthrough
# of each ending through this build's kelm-play, whose `expect` lines check
# the ending's line, flags and items: one set of programs for every game.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${STORYC} --walkthrough ${WORK}/plays ${FOLDER} ${WORK}/game
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelm-storyc failed on ${FOLDER}:\n${out}${err}")
endif()
file(GLOB plays ${WORK}/plays/*.play)
list(LENGTH plays count)
if(count LESS 2)
  message(FATAL_ERROR "${FOLDER} has two endings; the compiler wrote ${count} walkthroughs")
endif()
foreach(play IN LISTS plays)
  execute_process(COMMAND ${PLAY} ${play} WORKING_DIRECTORY ${WORK}/game
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${play} failed (${status}):\n${err}")
  endif()
endforeach()
message(STATUS "${FOLDER}: ${count} endings played")
