#!/usr/bin/env bash
# Prints on standard output the prefix of a Qt for 64-bit Windows (qtbase, qtshadertools,
# qtmultimedia, qtwebsockets and qthttpserver 6.4.2, shared, release) that the cross build can
# use, making it first when none is cached on this machine. The same prefix holds the QR code
# library for MinGW (include/qrcodegen/qrcodegen.hpp, also as include/qrcodegen.hpp, and
# lib/libqrcodegencpp.a), built from Debian's source package qr-code-generator, so that the
# cross build finds it where the Linux build finds Debian's libqrcodegencpp-dev. Everything else
# it says goes to standard error.
#
# The Qt is kept outside the work tree, in ZENTORRA_WINDOWS_QT_CACHE (default
# ~/.cache/zentorra/windows-qt), in a folder named after the Qt version, the compiler and a digest
# of the build options below, so that it is made once per machine and made again when they change.
# It comes from, in this order:
#   1. that folder, when an earlier run finished it;
#   2. a prebuilt tarball of this Qt without the patches below: ZENTORRA_WINDOWS_QT_TARBALL, or
#      qt-6.4.2-mingw-w64.tar.xz in shared/windows-qt beside the repository (../shared/windows-qt
#      seen from the repository's folder); its qtmultimedia is then built again from Debian's
#      source with the patches and installed over it (about 2 minutes on 8 cores). The network
#      modules come from qt-6.4.2-mingw-w64-network.tar.xz beside it (or
#      ZENTORRA_WINDOWS_QT_NETWORK_TARBALL), unpacked over it, or are built from Debian's source
#      packages qt6-websockets and qt6-httpserver when there is none (seconds each);
#   3. a build from Debian's source packages qt6-base, qt6-shadertools, qt6-multimedia,
#      qt6-websockets and qt6-httpserver with the MinGW-w64 compilers and the machine's own Qt 6.4.2 as host tools (about 8 minutes on 15
#      cores, much longer on 2).
# --from-source skips the tarball.
#
# The source packages are taken in the versions tools/windows/qt-sources.txt names, from Debian's
# archive or, when ZENTORRA_WINDOWS_QT_SOURCES names a folder of them (the .dsc files with their
# tar files, as tools/windows/sources.sh bundles them), from that folder with no network.
#
# Debian's sources get the patches in tools/windows/qt-patches/, named after the module they
# mend (qtmultimedia-*.patch); their contents are part of the cache folder's digest, so a Qt made
# without them is never used.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
qt_version=6.4.2
from_source=false
[ "${1:-}" = "--from-source" ] && from_source=true

say() { echo "qt.sh: $*" >&2; }

# The options that make this Qt; a change of any of them makes a new cache folder.
qtbase_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
    # Debian's repacked source has no wintab.h.
    -DFEATURE_tabletevent=OFF
    # The Windows platform plugin needs OpenGL; on Windows it is loaded at run time.
    -DFEATURE_opengl=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
)
modules=(qtshadertools qtmultimedia qtwebsockets qthttpserver qrcodegencpp)
patches=("$repo"/tools/windows/qt-patches/*.patch)
cache=${ZENTORRA_WINDOWS_QT_CACHE:-$HOME/.cache/zentorra/windows-qt}

# The cache folder of this Qt for the compiler there is (none before it is installed).
find_prefix() {
    compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
    local digest
    digest=$({
        printf '%s\n' "$qt_version" "$compiler" "${qtbase_options[@]}" "${modules[@]}"
        cat "$repo/tools/windows/qt-sources.txt"
        local patch
        for patch in "${patches[@]}"; do
            basename "$patch"
            cat "$patch"
        done
    } | sha256sum | cut -c1-12)
    prefix=$cache/qt-$qt_version-mingw-w64-gcc$compiler-$digest
    ready=$prefix/.zentorra-ready
}

find_prefix
if [ -f "$ready" ]; then
    echo "$prefix"
    exit 0
fi
# The Windows tools and the host's Qt tools of the same version.
bash "$repo/tools/install-deps.sh" --windows >&2
find_prefix
if [ -f "$ready" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/making.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The prebuilt tarball NAME (qt-6.4.2-mingw-w64 or qt-6.4.2-mingw-w64-network) from the variable
# of the environment given second, from the folder given third, or from shared/windows-qt beside
# the repository.
find_tarball() {
    local name=$1 variable=$2 folder=${3:-} candidate
    for candidate in "${!variable:-}" ${folder:+"$folder/$name.tar.xz"} \
        "$repo/../shared/windows-qt/$name.tar.xz"; do
        if [ -n "$candidate" ] && [ -f "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# Unpacks a tarball into a folder of its own and prints its one top folder.
unpacked_top() {
    mkdir -p "$2"
    tar -xf "$1" -C "$2"
    find "$2" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Unpacks the prebuilt Qt into the cache folder; its CMake packages find their files relative to
# themselves, so the folder it lands in does not matter.
unpack_tarball() {
    local tarball=$1
    say "unpacking $tarball"
    local top
    top=$(unpacked_top "$tarball" "$work/unpacked")
    [ -f "$top/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -f "$top/bin/Qt6Core.dll" ] || {
        say "$tarball does not hold a Qt for Windows"
        return 1
    }
    mv "$top" "$prefix"
}

# Unpacks the prebuilt network modules over the prefix: the tarball holds only their files,
# under the same top folder as the main one.
unpack_network_tarball() {
    local tarball=$1
    say "unpacking $tarball over the prefix"
    local top
    top=$(unpacked_top "$tarball" "$work/network")
    [ -f "$top/bin/Qt6WebSockets.dll" ] && [ -f "$top/bin/Qt6HttpServer.dll" ] || {
        say "$tarball does not hold Qt WebSockets and Qt HTTP Server for Windows"
        return 1
    }
    cp -a "$top/." "$prefix/"
}

# Adds a deb-src twin of each of the machine's Debian archive entries, so that apt-get source
# works. The addresses are the machine's own; nothing is written into the repository.
add_source_entries() {
    local list=/etc/apt/sources.list.d/zentorra-deb-src.sources
    [ -f "$list" ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    python3 - "$work/deb-src.sources" <<'PYTHON'
import glob, re, sys

entries = []
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for stanza in re.split(r"\n\s*\n", open(path, encoding="utf-8").read()):
        fields = {}
        for line in stanza.splitlines():
            match = re.match(r"^([A-Za-z-]+):\s*(.*)$", line)
            if match:
                fields[match.group(1)] = match.group(2)
        if "deb" in fields.get("Types", "").split() and "debian" in fields.get("URIs", ""):
            fields["Types"] = "deb-src"
            entries.append("\n".join(f"{key}: {value}" for key, value in fields.items()))
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError:
        continue
    for line in lines:
        words = re.sub(r"\[[^]]*\]", "", line).split()
        if len(words) >= 4 and words[0] == "deb" and "debian" in words[1]:
            entries.append(f"Types: deb-src\nURIs: {words[1]}\nSuites: {words[2]}\n"
                           f"Components: {' '.join(words[3:])}")
if not entries:
    sys.exit("no Debian archive entry found in the apt sources")
open(sys.argv[1], "w", encoding="utf-8").write("\n\n".join(entries) + "\n")
PYTHON
    "${sudo[@]}" cp "$work/deb-src.sources" "$list"
    "${sudo[@]}" apt-get update -q >&2
}

# The version of a source package that tools/windows/qt-sources.txt names.
source_version() {
    awk -v package="$1" '$1 == package { print $2 }' "$repo/tools/windows/qt-sources.txt"
}

# Unpacks one source package from the folder ZENTORRA_WINDOWS_QT_SOURCES into the current folder.
unpack_source() {
    local package=$1 version dsc
    version=$(source_version "$package")
    dsc="$ZENTORRA_WINDOWS_QT_SOURCES/${package}_${version#*:}.dsc"
    [ -f "$dsc" ] || { say "$dsc is missing"; return 1; }
    dpkg-source -x "$dsc" >&2
}

# Fetches the named Debian source packages into $work/src/<module> and applies the module's
# patches to each.
fetch_sources() {
    mkdir -p "$work/src"
    local package found module patch version
    if [ -n "${ZENTORRA_WINDOWS_QT_SOURCES:-}" ]; then
        for package in "$@"; do
            (cd "$work/src" && unpack_source "$package")
        done
    else
        add_source_entries
        local pinned=()
        for package in "$@"; do
            version=$(source_version "$package")
            [ -n "$version" ] || { say "qt-sources.txt names no version of $package"; return 1; }
            pinned+=("$package=$version")
        done
        (cd "$work/src" && apt-get source -q "${pinned[@]}") >&2
    fi
    for package in "$@"; do
        found=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" |
            head -n 1)
        [ -n "$found" ] || { say "apt-get source gave no $package"; return 1; }
        module=${package/qt6-/qt}
        [ "$package" = qr-code-generator ] && module=qrcodegen
        mv "$found" "$work/src/$module"
        for patch in "${patches[@]}"; do
            case "$(basename "$patch")" in
                "$module"-*)
                    say "applying $(basename "$patch") to $module"
                    patch -d "$work/src/$module" -p1 --forward --quiet <"$patch" >&2
                    ;;
            esac
        done
    done
}

# ZENTORRA_WINDOWS_QT_JOBS bounds the build jobs on a shared machine.
jobs=${ZENTORRA_WINDOWS_QT_JOBS:-$(nproc)}

build_qtbase() {
    say "building qtbase"
    cmake -S "$work/src/qtbase" -B "$work/build/qtbase" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${qtbase_options[@]}" >&2
    cmake --build "$work/build/qtbase" -j "$jobs" >&2
    cmake --install "$work/build/qtbase" >&2
}

# qtmultimedia's Media Foundation check and some of its includes name MinGW's files with capitals,
# which a case-sensitive file system does not find: the libraries are named explicitly and the
# headers get links with the spelling the sources use.
# One option a line. The folder of links lies outside the cache, whose path may hold a space that
# the compiler flags would split.
multimedia_options() {
    local links mingw=/usr/x86_64-w64-mingw32
    links=$(mktemp -d /tmp/zentorra-qt-case-links.XXXXXX)
    local header
    for header in Dbt.h Functiondiscoverykeys_devpkey.h InitGuid.h Mferror.h Mfidl.h \
        Mfreadwrite.h Wmcodecdsp.h; do
        ln -sf "$mingw/include/${header,,}" "$links/$header"
    done
    ln -sf "$prefix/include/QtCore/qurl.h" "$links/QUrl.h"
    echo "-DCMAKE_C_FLAGS=-I$links"
    echo "-DCMAKE_CXX_FLAGS=-I$links"
    local lib
    for lib in mf mfuuid mfplat mfcore propsys; do
        echo "-DWMF_${lib^^}_LIBRARY=$mingw/lib/lib$lib.a"
    done
}

build_module() {
    local module=$1
    shift
    say "building $module"
    mkdir -p "$work/build/$module"
    (cd "$work/build/$module" &&
        "$prefix/bin/qt-configure-module" "$work/src/$module" -- "$@" >&2 &&
        cmake --build . -j "$jobs" >&2 && cmake --install . >&2)
}

# qtmultimedia from the patched source into the prefix; "$@" are further CMake options.
build_multimedia() {
    local options
    mapfile -t options < <(multimedia_options)
    build_module qtmultimedia "${options[@]}" "$@"
    rm -rf "${options[0]#-DCMAKE_C_FLAGS=-I}"
    grep -q 'Windows Media Foundation .* yes' "$work/build/qtmultimedia/config.summary" || {
        say "qtmultimedia was configured without its Windows Media Foundation backend"
        return 1
    }
}

# The QR code library is one C++ file: compiled with the cross compiler into a static library,
# installed with its header and Debian's notes of its licence (MIT).
build_qrcodegen() {
    say "building qrcodegen"
    local source=$work/src/qrcodegen
    mkdir -p "$work/build/qrcodegen" "$prefix/include/qrcodegen" "$prefix/lib" \
        "$prefix/share/doc/qrcodegen"
    x86_64-w64-mingw32-g++-posix -std=c++11 -O2 -c "$source/cpp/qrcodegen.cpp" \
        -o "$work/build/qrcodegen/qrcodegen.o" >&2
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libqrcodegencpp.a" "$work/build/qrcodegen/qrcodegen.o"
    cp "$source/cpp/qrcodegen.hpp" "$prefix/include/qrcodegen/"
    cp "$source/cpp/qrcodegen.hpp" "$prefix/include/"
    cp "$source/debian/copyright" "$prefix/share/doc/qrcodegen/copyright"
}

copy_runtime() {
    local gcc_dir
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" \
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/bin/"
}

# Builds and installs straight into the cache folder, which counts only once it is marked ready.
build_from_source() {
    local started=$SECONDS
    fetch_sources qt6-base qt6-shadertools qt6-multimedia qt6-websockets qt6-httpserver \
        qr-code-generator
    build_qtbase
    build_module qtshadertools
    build_multimedia
    build_module qtwebsockets
    build_module qthttpserver
    build_qrcodegen
    copy_runtime
    echo "qtbase, qtshadertools, qtmultimedia, qtwebsockets, qthttpserver and qrcodegen built" \
        "in $((SECONDS - started)) s" \
        "with $jobs jobs on $(nproc) cores" >"$prefix/BUILD-TIMES"
    say "Qt for Windows built in $((SECONDS - started)) s"
}

# The prebuilt Qt with qtmultimedia built again from the patched source over it, the network
# modules unpacked from the tarball of them (looked for beside the main one too) or built, and
# the QR code library. The tarball's Qt was configured with a toolchain file of the machine that
# made it, which this machine need not have: the project's own is named instead.
from_tarball() {
    local started=$SECONDS
    unpack_tarball "$1"
    local network chainload=-DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake"
    if network=$(find_tarball "qt-$qt_version-mingw-w64-network" \
        ZENTORRA_WINDOWS_QT_NETWORK_TARBALL "$(dirname "$1")"); then
        unpack_network_tarball "$network"
        fetch_sources qt6-multimedia qr-code-generator
    else
        fetch_sources qt6-multimedia qt6-websockets qt6-httpserver qr-code-generator
        ZENTORRA_WINDOWS_QT=$prefix build_module qtwebsockets "$chainload"
        ZENTORRA_WINDOWS_QT=$prefix build_module qthttpserver "$chainload"
    fi
    ZENTORRA_WINDOWS_QT=$prefix build_multimedia "$chainload"
    build_qrcodegen
    echo "qtmultimedia, the network modules and qrcodegen over the prebuilt Qt in" \
        "$((SECONDS - started)) s with $jobs jobs on $(nproc) cores" >>"$prefix/BUILD-TIMES"
    say "patched qtmultimedia, the network modules and qrcodegen over the prebuilt Qt in" \
        "$((SECONDS - started)) s"
}

rm -rf "$prefix"
if ! $from_source &&
    tarball=$(find_tarball "qt-$qt_version-mingw-w64" ZENTORRA_WINDOWS_QT_TARBALL); then
    from_tarball "$tarball"
else
    build_from_source
fi
echo "$qt_version $compiler ${prefix##*-}" >"$ready"
echo "$prefix"
