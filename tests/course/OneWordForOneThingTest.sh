#!/usr/bin/env bash
# The programs' Japanese texts use one word for one thing: マス for a stop of the course, 略称 for
# its short text, カードの名前 for a card's name, フォルダー with its long mark. Fails, naming the
# lines, when an older word comes back into the translations, the messages of the data files,
# the folder's lock, the backup and the record, the installer or the guide.
set -uo pipefail
root=$1
files=("$root/start/translations/zentorra_ja.ts" "$root/course/translations/zentorra-course_ja.ts"
       "$root/cli/translations/zentorra-cli_ja.ts"
       "$root/files/DataFiles.cpp" "$root/record/TeamNames.cpp" "$root/files/BoundedRead.cpp"
       "$root/files/FolderLock.cpp" "$root/rules/GameBackup.cpp" "$root/rules/GameRecording.cpp"
       "$root/app/StartFolder.cpp" "$root/packaging/windows/zentorra.nsi"
       "$root/packaging/windows/portable" "$root/packaging/io.github.zentorra.Zentorra.metainfo.xml"
       "$root/README.ja.md")
# タイトルバー, a window's title bar, keeps its word.
if grep -nE '停留所|ラベル|タイトル([^バ]|$)|フォルダ([^ー]|$)' "${files[@]}"; then
    echo "older words found above" >&2
    exit 1
fi
