# Copies the seed files of one fuzz target into OUT (run at build time, after
# the data tree exists). PATTERNS: globs prefixed DATA/, SAMPLES/ or FIXTURES/.
# FIRST_BYTE (1-127, optional): a byte put before each file, for a target
# whose input begins with a byte of its own choices.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(FIRST_BYTE)
  string(ASCII ${FIRST_BYTE} first)
  file(WRITE ${OUT}.first_byte "${first}")
endif()
foreach(pattern ${PATTERNS})
  string(REGEX REPLACE "^DATA/" "${DATA}/" pattern "${pattern}")
  string(REGEX REPLACE "^SAMPLES/" "${SAMPLES}/" pattern "${pattern}")
  string(REGEX REPLACE "^FIXTURES/" "${FIXTURES}/" pattern "${pattern}")
  file(GLOB files LIST_DIRECTORIES false ${pattern})
  foreach(f ${files})
    file(SIZE ${f} size)
    if(size GREATER MAX_BYTES)
      continue()
    endif()
    # Flattened names keep the seeds of different folders apart.
    file(RELATIVE_PATH rel / ${f})
    string(REPLACE "/" "_" flat "${rel}")
    if(FIRST_BYTE)
      execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${OUT}.first_byte ${f} OUTPUT_FILE ${OUT}/${flat}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "cannot write the seed ${OUT}/${flat}")
      endif()
    else()
      file(COPY_FILE ${f} ${OUT}/${flat})
    endif()
  endforeach()
endforeach()
