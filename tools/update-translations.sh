#!/usr/bin/env bash
# Refreshes the translation files of zentorra-course from its sources: new messages are added
# unfinished, messages no longer in the sources are marked obsolete. Translate them with Qt
# Linguist or any text editor; the build compiles the files.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-obsolete -target-language ja_JP course -ts course/translations/zentorra-course_ja.ts
