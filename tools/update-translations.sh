#!/usr/bin/env bash
# Refreshes the translation files of the game's terminal texts, of zentorra-course and of the
# command-line words both share (cli/) from their sources: new messages are added unfinished,
# messages no longer in the sources are dropped.
# Translate them with Qt Linguist or any text editor; the build compiles the files.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
refresh() {
    local ts=$1
    shift
    "$lupdate" -locations none -no-obsolete -target-language ja_JP "$@" -ts "$ts"
}
refresh start/translations/zentorra_ja.ts start/*.cpp start/*.h app/*.cpp app/*.h
refresh course/translations/zentorra-course_ja.ts course
refresh cli/translations/zentorra-cli_ja.ts cli
