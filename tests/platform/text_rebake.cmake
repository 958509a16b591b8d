# Bakes a font again and compares it byte for byte with the one the build made.
execute_process(COMMAND ${BAKER} ${FONT} ${FAMILY} ${STYLE} ${SIZE} ${OUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kelm-fontbake failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED}
                RESULT_VARIABLE differ)
file(REMOVE ${OUT})
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "a second bake differs from ${EXPECTED}")
endif()
