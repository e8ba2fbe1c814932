#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts of the sources: the
# window's (tr, QCoreApplication::translate) and the marked texts of the
# window-free code (TOBIRA_TR_NOOP). Run after adding or changing a text, then
# translate the new entries (Qt Linguist, or by hand in the .ts file).
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$lupdate" -silent -locations none -no-obsolete \
  -tr-function-alias QT_TRANSLATE_NOOP+=TOBIRA_TR_NOOP \
  -extensions cpp,h \
  app board interaction formats render platform explain \
  -ts translations/tobira_en.ts
