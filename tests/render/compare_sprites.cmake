# Regenerates the pictures into OUT and compares them with the committed ones:
# every picture the generator writes is committed, byte for byte.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}")
endif()
file(GLOB written RELATIVE ${OUT} ${OUT}/*)
list(LENGTH written count)
# The two sprite sheets, two icon files, and three icons at six sizes and SVG.
if(NOT count EQUAL 25)
  message(FATAL_ERROR "the generator wrote ${count} pictures, not 25: ${written}")
endif()
foreach(f ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${COMMITTED}/${f}
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "resources/${f} differs from the generator's output; rerun tools/make_sprites")
  endif()
endforeach()
