# Regenerates the pictures into OUT and compares them with the committed ones.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}")
endif()
foreach(f sprites.bmp sprites_en.bmp tobira.ico tobira-doc.ico tobira.png tobira-doc.png
    tobira-64.png tobira-128.png tobira-256.png
    tobira-doc-64.png tobira-doc-128.png tobira-doc-256.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${COMMITTED}/${f}
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "resources/${f} differs from the generator's output; rerun tools/make_sprites")
  endif()
endforeach()
