#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ as a packager does, twice, in two
# copies of the tree at different paths and with different file times, and fails unless the two
# builds give the same .deb files byte for byte. Then checks the hardening of the programs, runs
# lintian on the source and binary packages (any tag that has no written override fails, down to
# the pedantic ones) and appstreamcli on the metainfo, installs the package, and starts the
# installed game once from its desktop launcher under the offscreen platform, to see it reach the
# idle board in a fresh user folder.
#   bash tools/check-package.sh [FOLDER]      (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-package}")
bash tools/install-deps.sh --package

version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
rm -rf "$build"
mkdir -p "$build"

# The files of the working tree that git knows or would add (a build folder is ignored).
copy_tree() {
    local into=$1
    mkdir -p "$into"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
        done |
        tar --null -T - -cf - | tar -xf - -C "$into"
}

# The second copy sits deeper under another name and has every file touched now, so that
# neither the path of the build nor the times of the files can reach the package unnoticed.
first="$build/first/zentorra-$version"
second="$build/second/elsewhere/zentorra-$version"
copy_tree "$first"
copy_tree "$second"
find "$second" -exec touch {} +

# The first build makes the source package too; the two builds run side by side.
export DEB_BUILD_OPTIONS="parallel=$(nproc)"
(cd "$first" && dpkg-buildpackage -us -uc) > "$build/first.log" 2>&1 &
first_build=$!
(cd "$second" && dpkg-buildpackage -us -uc -b) > "$build/second.log" 2>&1 &
second_build=$!
for run in "first:$first_build" "second:$second_build"; do
    if ! wait "${run#*:}"; then
        echo "the ${run%%:*} build of the package failed:" >&2
        tail -n 20 "$build/${run%%:*}.log" >&2
        exit 1
    fi
done
echo "built zentorra $version twice"

# Reproducible: both builds give the same bytes.
debs=()
for deb in "$build/first"/*.deb; do
    name=$(basename "$deb")
    debs+=("$name")
    if ! cmp -s "$deb" "$build/second/elsewhere/$name"; then
        echo "two builds of the same tree give different packages: $name" >&2
        diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$build/second/elsewhere/$name") >&2 || true
        exit 1
    fi
done
echo "the two builds gave the same packages: ${debs[*]}"
package="$build/first/zentorra_${version}_${arch}.deb"

# Hardened. Every compiler and linker line of the build carries Debian's flags: fortified
# functions, the strong stack protector, format checks, relocations read-only and bound at start
# (blhc reads the build's log). The programs and the sound module show the stack protector,
# read-only relocations and immediate binding, and the programs are position-independent
# (hardening-check reads the binaries). Its fortify check is left to blhc: the C++ code copies
# only through std::string and containers, whose memcpy the compiler cannot size, so no call is
# fortified although every file is compiled for it. Debian 12's dpkg-buildflags has no stack
# clash protection or control-flow protection to ask for, so those are not checked.
blhc --bindnow "$build/first.log"
unpacked="$build/unpacked"
dpkg-deb -x "$package" "$unpacked"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
hardening-check --nofortify --nocfprotection \
    "$unpacked/usr/games/zentorra" "$unpacked/usr/games/zentorra-course" \
    "$unpacked/usr/lib/$multiarch/zentorra/zentorra_sounds.so"

# Every tag fails but those overridden in debian/zentorra.lintian-overrides, whose reasons are
# written there.
echo "lintian $(lintian --version | awk '{print $2}') on the source and binary packages"
lintian --pedantic -I --fail-on error,warning,info,pedantic \
    "$build/first/zentorra_${version}_${arch}.changes"
appstreamcli validate --pedantic --no-net \
    "$unpacked/usr/share/metainfo/io.github.zentorra.Zentorra.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/io.github.zentorra.Zentorra.desktop"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# --reinstall: a package of the same version left by an earlier run is replaced by this build.
"${sudo[@]}" apt-get install -y -q --reinstall "$package"

# The sound module in the game's private folder of the libraries; the guides with their
# pictures beside the copyright.
doc=/usr/share/doc/zentorra
for installed in /usr/games/zentorra /usr/games/zentorra-course /usr/games/zentorra-launch \
    "/usr/lib/$multiarch/zentorra/zentorra_sounds.so" \
    /usr/share/zentorra/icdata.csv /usr/share/applications/io.github.zentorra.Zentorra.desktop \
    /usr/share/metainfo/io.github.zentorra.Zentorra.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/io.github.zentorra.Zentorra.png \
    /usr/share/icons/hicolor/scalable/apps/io.github.zentorra.Zentorra.svg \
    /usr/share/man/man6/zentorra.6.gz /usr/share/man/man6/zentorra-course.6.gz \
    /usr/share/man/man6/zentorra-launch.6.gz "$doc/copyright" "$doc/changelog.gz"; do
    [ -e "$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
for guide in README.md README.ja.md; do
    cmp -s "$guide" "$doc/$guide" || { echo "not installed as it is: $doc/$guide" >&2; exit 1; }
    for picture in $(grep -o 'docs/[A-Za-z0-9_.-]*\.png' "$guide" | sort -u); do
        [ -e "$doc/$picture" ] || { echo "$guide shows $picture, which is not installed" >&2; exit 1; }
    done
done
/usr/games/zentorra-course check /usr/share/zentorra > /dev/null
# The menu entry starts the installed launcher by its full path.
exec_line=$(grep '^Exec=' /usr/share/applications/io.github.zentorra.Zentorra.desktop)
[ -x "${exec_line#Exec=}" ] || { echo "the desktop entry does not start a program: $exec_line" >&2; exit 1; }

# The game reaches the idle board once it has read the course and cards and written the backup
# of a new game into the user's folder; a start-up failure never writes it. Its first five
# lines are the new game's counts and teams; the lines after them (finishing places, team
# buttons) belong to the format's later additions and are checked by the game's own tests.
home=$(mktemp -d)
HOME=$home QT_QPA_PLATFORM=offscreen "${exec_line#Exec=}" > "$home/log" 2>&1 &
game=$!
backup="$home/Zentorra/_ztbak.tmp"
for _ in $(seq 100); do
    [ -s "$backup" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
sleep 1
alive=0
kill -0 "$game" 2>/dev/null && alive=1
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
if [ "$alive" -ne 1 ] || [ "$(head -n 5 "$backup" 2>/dev/null)" != "$(printf '0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r')" ]; then
    echo "the installed game did not reach the idle board" >&2
    cat "$home/log" >&2
    exit 1
fi
# Without a sound server the game plays silently and says nothing of it.
if grep -q PulseAudio "$home/log"; then
    echo "the installed game tells of the missing sound server:" >&2
    cat "$home/log" >&2
    exit 1
fi
rm -rf "$home"
echo "the installed game reached the idle board"
