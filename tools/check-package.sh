#!/usr/bin/env bash
# Builds the Debian source and binary packages as a packager does, from the release tarball
# (tools/make-dist.sh) and debian/, twice, in two copies of the tree at different paths and with
# different file times, and fails unless the two builds give the same .deb files byte for byte.
# The first build runs the test suite, as a package build does, and the second is asked for none
# (nocheck), so the comparison also shows that the tests leave the package as it is. Then checks
# the hardening of the programs, runs lintian on the source and binary packages (any tag that
# has no written override fails, down to the pedantic ones), the stock lintian and the newest
# that bookworm-backports offers, and appstreamcli on the metainfo, installs the package, runs
# its autopkgtest against the installed package, and starts the installed game once from its
# desktop launcher under the offscreen platform, to see it reach the idle board in a fresh user
# folder.
#   bash tools/check-package.sh [FOLDER]      (default build-package)
# JOBS sets the parallel jobs of each build and of its tests (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-package}")
jobs=${JOBS:-$(nproc)}
bash tools/install-deps.sh --package

version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
rm -rf "$build"
mkdir -p "$build"

# The release tarball is the upstream source of both builds, as zentorra_VERSION.orig.tar.xz.
tarball=$(bash tools/make-dist.sh "$build")
orig="zentorra_$upstream.orig.tar.xz"
[ "$(basename "$tarball")" = "zentorra-$upstream.tar.xz" ] ||
    { echo "debian/changelog's version $version is not the release's: $tarball" >&2; exit 1; }

# A tree as a packager unpacks it: the release tarball with debian/ added (the files git knows
# or would add there).
unpack_tree() {
    local into=$1
    mkdir -p "$into"
    tar -xJf "$tarball" -C "$into" --strip-components=1
    git ls-files -z --cached --others --exclude-standard -- debian |
        while IFS= read -r -d '' file; do
            if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
        done |
        tar --null -T - -cf - | tar -xf - -C "$into"
}

# The second copy sits deeper under another name and has every file touched now, so that
# neither the path of the build nor the times of the files can reach the package unnoticed.
first="$build/first/zentorra-$upstream"
second="$build/second/elsewhere/zentorra-$upstream"
unpack_tree "$first"
unpack_tree "$second"
ln -s "$tarball" "$build/first/$orig"
find "$second" -exec touch {} +

# The first build makes the source package too and runs the tests; the two builds run side by
# side.
(cd "$first" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) \
    > "$build/first.log" 2>&1 &
first_build=$!
(cd "$second" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck" DEB_BUILD_PROFILES=nocheck \
    dpkg-buildpackage -us -uc -b) > "$build/second.log" 2>&1 &
second_build=$!
for run in "first:$first_build" "second:$second_build"; do
    if ! wait "${run#*:}"; then
        echo "the ${run%%:*} build of the package failed:" >&2
        tail -n 40 "$build/${run%%:*}.log" >&2
        exit 1
    fi
done
grep -q -- '--label-exclude' "$build/first.log" ||
    { echo "the first build ran no tests" >&2; exit 1; }
grep -q -- '--label-exclude' "$build/second.log" &&
    { echo "the build asked for nocheck ran the tests" >&2; exit 1; }
echo "built zentorra $version twice, the first with its tests: $(grep -E '^[0-9]+% tests passed' "$build/first.log")"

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
# written there; the stock lintian and the newest that Debian 12 can run.
changes="$build/first/zentorra_${version}_${arch}.changes"
run_lintian() {
    echo "lintian $("$1" --version | awk '{print $2}') on the source and binary packages"
    "$1" --pedantic -I --fail-on error,warning,info,pedantic "$changes"
}
run_lintian lintian
newer=$(bash tools/backports-lintian.sh "$build/lintian-backports")
[ -z "$newer" ] || run_lintian "$newer"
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
    /usr/share/man/man6/zentorra-launch.6.gz "$doc/copyright" "$doc/changelog.Debian.gz"; do
    [ -e "$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
for guide in README.md README.ja.md; do
    cmp -s "$guide" "$doc/$guide" || { echo "not installed as it is: $doc/$guide" >&2; exit 1; }
    for picture in $(grep -o 'docs/[A-Za-z0-9_.-]*\.png' "$guide" | sort -u); do
        [ -e "$doc/$picture" ] || { echo "$guide shows $picture, which is not installed" >&2; exit 1; }
    done
done
# The menu entry starts the installed launcher by its full path.
exec_line=$(grep '^Exec=' /usr/share/applications/io.github.zentorra.Zentorra.desktop)
[ -x "${exec_line#Exec=}" ] || { echo "the desktop entry does not start a program: $exec_line" >&2; exit 1; }

# The package's own tests of the installed programs (debian/tests), on this machine: the course
# tool on the shipped files, and the game started from its launcher in a fresh home.
autopkgtest --no-built-binaries --output-dir "$build/autopkgtest" \
    "$package" "$build/first/zentorra_$version.dsc" -- null
