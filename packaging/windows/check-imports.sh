#!/usr/bin/env bash
# Checks that every DLL that a program or DLL of an unpacked Windows package imports is either in
# the package beside the programs or a DLL that Windows itself has (system-dlls.txt), so that a
# stripped package is found here and not by a quiz master's "DLL not found" box. Plugins are
# loaded from their folders, but their own imports are resolved from the programs' folder. The
# game's sound module is loaded by the game at run time, so no import names it: it must be beside
# the game, and its own imports (Qt Multimedia and what that needs) are checked as a DLL's.
#   check-imports.sh FOLDER      prints every missing DLL with its importer; status 1 if any
set -uo pipefail
folder=${1:?usage: check-imports.sh FOLDER}
here=$(dirname "$0")
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

system=$(grep -v '^#' "$here/system-dlls.txt" | tr 'A-Z' 'a-z')
shipped=$(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
missing=0
checked=0
while IFS= read -r -d '' binary; do
    checked=$((checked + 1))
    imports=$("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p') || {
        echo "cannot read the imports of ${binary#"$folder"/}"
        missing=$((missing + 1))
        continue
    }
    while IFS= read -r dll; do
        [ -n "$dll" ] || continue
        lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
        grep -qxF "$lower" <<<"$system" && continue
        grep -qxF "$lower" <<<"$shipped" && continue
        echo "missing: $dll, imported by ${binary#"$folder"/}"
        missing=$((missing + 1))
    done <<<"$imports"
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)

if [ -f "$folder/zentorra.exe" ] && [ ! -f "$folder/zentorra_sounds.dll" ]; then
    echo "missing: zentorra_sounds.dll, loaded by zentorra.exe"
    missing=$((missing + 1))
fi
if [ "$checked" -eq 0 ]; then
    echo "no program or DLL in $folder"
    exit 1
fi
[ "$missing" -eq 0 ] || exit 1
echo "every DLL imported by the $checked programs and DLLs in $folder is there or part of Windows"
