#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (an error or a warning that has no written
# override fails), installs it, and starts the installed game once from its desktop launcher
# under the offscreen platform, to see it reach the idle board in a fresh user folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
bash tools/install-deps.sh --package

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DZENTORRA_TESTS=OFF -DZENTORRA_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)"
(cd "$build" && rm -f ./*.deb && cpack -G DEB)
package=$(ls "$build"/zentorra_*.deb)

# Overridden tags stay out of the count (their reasons are written in the overrides file);
# tags of the informational level are shown but pass.
echo "lintian $(lintian --version | awk '{print $2}') on $package"
lintian --fail-on error,warning --display-info "$package"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -q "$(readlink -f "$package")"

# The sound module in the game's private folder of the libraries.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for installed in /usr/games/zentorra /usr/games/zentorra-course /usr/games/zentorra-launch \
    "/usr/lib/$multiarch/zentorra/zentorra_sounds.so" \
    /usr/share/zentorra/icdata.csv /usr/share/applications/io.github.zentorra.Zentorra.desktop \
    /usr/share/metainfo/io.github.zentorra.Zentorra.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/io.github.zentorra.Zentorra.png \
    /usr/share/icons/hicolor/scalable/apps/io.github.zentorra.Zentorra.svg \
    /usr/share/man/man6/zentorra.6.gz /usr/share/man/man6/zentorra-course.6.gz \
    /usr/share/man/man6/zentorra-launch.6.gz /usr/share/doc/zentorra/copyright \
    /usr/share/doc/zentorra/changelog.gz; do
    [ -e "$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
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
rm -rf "$home"
echo "the installed game reached the idle board"
