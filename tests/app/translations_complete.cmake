# Runs lupdate over the sources into a copy of the English catalogue and
# fails for every text that has no translation there.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SOURCE}/translations/tobira_en.ts DESTINATION ${OUT})
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete
    -tr-function-alias QT_TRANSLATE_NOOP+=TOBIRA_TR_NOOP -extensions cpp,h
    app board interaction formats render platform explain -ts ${OUT}/tobira_en.ts
  WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${rc}")
endif()
file(READ ${OUT}/tobira_en.ts ts)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\">" unfinished "${ts}")
list(LENGTH unfinished count)
if(count GREATER 0)
  string(REPLACE ";" "\n" listed "${unfinished}")
  message(FATAL_ERROR "${count} texts have no English translation; run "
    "scripts/update_translations.sh and translate them:\n${listed}")
endif()
