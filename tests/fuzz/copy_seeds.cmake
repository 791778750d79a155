# Copies the seed files of one fuzz target into OUT (run at build time, after
# the data tree exists). PATTERNS: globs prefixed DATA/ or FIXTURES/.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(pattern ${PATTERNS})
  string(REGEX REPLACE "^DATA/" "${DATA}/" pattern "${pattern}")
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
    file(COPY_FILE ${f} ${OUT}/${flat})
  endforeach()
endforeach()
