#!/usr/bin/env bash
# Packs the cross-built Windows programs of BUILD_DIR for quiz masters:
#   BUILD_DIR/packages/Zentorra-<version>-windows-x64.zip   a folder that runs from anywhere, with
#                                                          its settings beside the programs
#   BUILD_DIR/packages/Zentorra-<version>-setup.exe         a per-user installer (NSIS)
# Both hold the two programs, the game's sound module, the Qt and MinGW DLLs they import (with
# Qt's network modules for the phone buzzers) and the Qt plugins they load, Qt's Japanese
# translations, the shipped course and cards, the licences with the note of where Qt's source is,
# and the Japanese guide as a page a browser opens. The zip holds these files at its top, with no
# folder around them: Explorer's 「すべて展開」 already makes a folder named after the zip.
#   bash tools/windows/package.sh [BUILD_DIR]      (default build-windows)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-build-windows}")
windows="$repo/packaging/windows"

bash "$repo/tools/install-deps.sh" --windows

cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "no cross build in $build: run tools/windows/build.sh first" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache" | head -n 1; }
version=$(cached CMAKE_PROJECT_VERSION)
qt=$(realpath -m "$(cached Qt6_DIR)/../../..")
for program in app/zentorra.exe app/zentorra_sounds.dll course/zentorra-course.exe; do
    [ -f "$build/$program" ] || { echo "$build/$program is missing: build it first" >&2; exit 1; }
done
[ -f "$qt/bin/Qt6Core.dll" ] || { echo "no Qt for Windows at $qt" >&2; exit 1; }
strip=x86_64-w64-mingw32-strip
objdump=x86_64-w64-mingw32-objdump

packages="$build/packages"
name="Zentorra-$version-windows-x64"
stage="$packages/$name"
# Only what this script makes is removed: the sources' archive (tools/windows/sources.sh) may lie
# beside.
rm -rf "$stage" "$packages/nsis" "$packages/$name.zip" "$packages/Zentorra-$version-setup.exe"
mkdir -p "$stage"

# A text file for Windows: CR LF line ends (Notepad of older Windows shows nothing else well).
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"; }

# The programs, the game's sound module (which it loads from its own folder after the board's
# first paint) and the plugins Qt loads for them; the DLLs follow from what these import.
"$strip" -o "$stage/zentorra.exe" "$build/app/zentorra.exe"
"$strip" -o "$stage/zentorra_sounds.dll" "$build/app/zentorra_sounds.dll"
"$strip" -o "$stage/zentorra-course.exe" "$build/course/zentorra-course.exe"
# Only the plugins the game uses: no image format plugin (its pictures are PNG, which Qt reads
# itself, and the window icon comes from the programs' own resources) and no TLS backend (the
# phones' page is served over plain HTTP on the local network).
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll multimedia/windowsmediaplugin.dll)
for plugin in "${plugins[@]}"; do
    mkdir -p "$stage/plugins/$(dirname "$plugin")"
    "$strip" -o "$stage/plugins/$plugin" "$qt/plugins/$plugin"
done

# The phone buzzers' page is served with Qt HTTP Server and Qt WebSockets on Qt Network.
for dll in Qt6Network.dll Qt6WebSockets.dll Qt6HttpServer.dll; do
    "$strip" -o "$stage/$dll" "$qt/bin/$dll"
done

# Every import found among Qt's DLLs (the MinGW runtime is there too) is copied beside the
# programs, until nothing new is imported; what Windows has itself stays out.
copy_imports() {
    local added=1 binary dll
    while [ "$added" -eq 1 ]; do
        added=0
        while IFS= read -r -d '' binary; do
            while IFS= read -r dll; do
                [ -n "$dll" ] && [ -f "$qt/bin/$dll" ] && [ ! -f "$stage/$dll" ] || continue
                "$strip" -o "$stage/$dll" "$qt/bin/$dll"
                added=1
            done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
        done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
    done
}
copy_imports

# Qt finds its plugins and translations through qt.conf beside the programs.
crlf "$windows/qt.conf" "$stage/qt.conf"
mkdir -p "$stage/translations"
for catalogue in qtbase qtmultimedia; do
    cp "/usr/share/qt6/translations/${catalogue}_ja.qm" "$stage/translations/"
done

# The course and cards: the game plays them from its folder, and --documents copies them.
cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$stage/"

# The quiz master's guide (Japanese) and the engineers' README (English), with their pictures,
# each as one page for the browser.
mkdir -p "$stage/docs"
python3 "$windows/markdown_to_html.py" "$repo/README.ja.md" "$stage/README.ja.html"
python3 "$windows/markdown_to_html.py" "$repo/README.md" "$stage/README.html"
grep -oh 'docs/[A-Za-z0-9_.-]*\.png' "$repo/README.ja.md" "$repo/README.md" | sort -u |
    while read -r picture; do
        cp "$repo/$picture" "$stage/docs/"
    done

# The licences: this program's, Qt's LGPL v3 (with the GPL v3 it builds on) and where Qt's source
# is, Debian's notes of what Qt bundles under which licence, the QR code library's (MIT, linked
# into the game) and the MinGW runtime's.
mkdir -p "$stage/licenses"
crlf "$repo/LICENSE" "$stage/LICENSE.txt"
crlf /usr/share/common-licenses/LGPL-3 "$stage/licenses/LGPL-3.0.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
# The note names the archive of Qt's sources of this version (tools/windows/sources.sh).
sed -e "s/@VERSION@/$version/g" -e 's/\r$//' -e 's/$/\r/' "$windows/QT-SOURCE.txt" \
    >"$stage/licenses/QT-SOURCE.txt"
crlf /usr/share/doc/libqt6core6/copyright "$stage/licenses/qt6-base.copyright.txt"
crlf /usr/share/doc/libqt6multimedia6/copyright "$stage/licenses/qt6-multimedia.copyright.txt"
crlf /usr/share/doc/libqt6websockets6/copyright "$stage/licenses/qt6-websockets.copyright.txt"
crlf /usr/share/doc/libqt6httpserver6/copyright "$stage/licenses/qt6-httpserver.copyright.txt"
crlf "$qt/share/doc/qrcodegen/copyright" "$stage/licenses/qrcodegen.copyright.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/mingw-gcc-runtime.copyright.txt"
crlf /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.copyright.txt"

bash "$windows/check-imports.sh" "$stage"

# The installer takes the folder as it is; the zip adds the marker that keeps the settings beside
# the programs.
installer="$packages/Zentorra-$version-setup.exe"
python3 "$windows/nsis_file_lists.py" "$stage" "$packages/nsis"
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DSTAGE=$stage" "-DLISTS=$packages/nsis" "-DOUTFILE=$installer" \
    "-DICON=$repo/assets/zentorra.ico" "$windows/zentorra.nsi"

crlf "$windows/portable" "$stage/portable"
python3 "$windows/make_zip.py" "$stage" "$packages/$name.zip"

echo "wrote $packages/$name.zip ($(stat -c %s "$packages/$name.zip") bytes)"
echo "wrote $installer ($(stat -c %s "$installer") bytes)"
