#!/usr/bin/env bash
# Bundles the source of the Qt for Windows that the Windows packages ship, for publishing beside
# them: the Debian 12 source packages in the exact versions of tools/windows/qt-sources.txt (each
# .dsc with its tar files), the scripts, patches and toolchain file that build Qt from them, and a
# README.txt with the steps. With it the same Qt can be built after Debian's archive has moved on.
#   bash tools/windows/sources.sh [BUILD_DIR]    (default build-windows)
# writes BUILD_DIR/packages/Zentorra-<version>-windows-sources.tar.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-build-windows}")
version=$(sed -n 's/^project(Zentorra VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $repo/CMakeLists.txt" >&2; exit 1; }
name="Zentorra-$version-windows-sources"
packages="$build/packages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top="$work/$name"
mkdir -p "$top/debian-sources" "$packages"

pinned=()
while read -r package package_version; do
    pinned+=("$package=$package_version")
done < <(grep -v '^#' "$repo/tools/windows/qt-sources.txt")
# apt-get source needs deb-src entries: tools/windows/qt.sh adds them when it fetches sources.
(cd "$top/debian-sources" && apt-get source --download-only -q "${pinned[@]}") >&2 || {
    echo "apt-get source could not fetch ${pinned[*]}: is there a deb-src entry for Debian 12?" >&2
    exit 1
}
# Every package with its signed description, so that dpkg-source can check and unpack it.
for entry in "${pinned[@]}"; do
    package=${entry%%=*}
    package_version=${entry#*=}
    [ -f "$top/debian-sources/${package}_${package_version#*:}.dsc" ] ||
        { echo "apt-get source gave no $entry" >&2; exit 1; }
done

# The build scripts, at the paths they have in Zentorra's source.
for file in tools/windows/qt.sh tools/windows/qt-sources.txt tools/install-deps.sh \
    cmake/mingw-w64-x86_64.cmake tools/windows/qt-patches/*.patch; do
    mkdir -p "$top/zentorra/$(dirname "${file#"$repo"/}")"
    cp "$repo/${file#"$repo"/}" "$top/zentorra/${file#"$repo"/}"
done
cat >"$top/README.txt" <<README
The source of Qt for Windows in Zentorra $version
(Zentorra $version の Windows 版に含まれる Qt のソース)

debian-sources/  the Debian 12 (bookworm) source packages the DLLs were built from, unchanged:
$(grep -v '^#' "$repo/tools/windows/qt-sources.txt" | sed 's/^/                   /')
                 qt6-shadertools is a build tool only; qr-code-generator gives the QR code
                 library (MIT) linked into zentorra.exe.
zentorra/        the scripts of Zentorra's source that build them: tools/windows/qt.sh builds Qt
                 with the options written in it and applies tools/windows/qt-patches/; the
                 toolchain file for the MinGW-w64 compilers is cmake/mingw-w64-x86_64.cmake.

To build the same Qt on Debian 12 with the MinGW-w64 compilers (g++-mingw-w64-x86-64-posix 12),
using these sources and no network for them:

    cd zentorra
    ZENTORRA_WINDOWS_QT_SOURCES="\$PWD/../debian-sources" bash tools/windows/qt.sh --from-source

It prints the folder of the finished Qt (bin/ holds the DLLs). tools/install-deps.sh --windows,
which it runs first, installs the Debian packages the build needs.
README
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@${SOURCE_DATE_EPOCH:-0}" \
    -C "$work" -cf "$packages/$name.tar" "$name"
echo "wrote $packages/$name.tar ($(stat -c %s "$packages/$name.tar") bytes)"
