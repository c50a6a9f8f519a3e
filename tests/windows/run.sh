#!/usr/bin/env bash
# The Windows packages tested as a quiz master uses them, under Wine on a virtual X display:
# what the zip holds and whether every DLL its programs import is there; the installer run
# silently (/S) for a user without administrator rights; the real zentorra.exe from the installed
# setup and from the unpacked zip, each started in a folder whose path holds Japanese characters
# and spaces (the Windows user is "山田 太郎"), its board's client area, a whole question played
# from the keys, the CR LF backup restored after the process is killed and the game's record
# going on in the same file, a second copy refused; zentorra-course.exe report on that record;
# the board's pixels beside the Linux program's; team A's buzz, the set-end message's sound and
# its system beep heard through a sound server with a null sink; the stage on a second monitor;
# an upgrade and an uninstall that leave the user's Documents\Zentorra alone; the folder page's
# reason for a refused folder; an upgrade and an uninstall refused while the game runs, with
# 再試行; a removed desktop shortcut not made again by a silent upgrade; an install into a second
# folder that removes the first; the uninstall entry's name; the zip's game with --phones serving
# the buzzer page on 127.0.0.1 to a phone of team B that joins and presses first; and the
# start-up time of both builds.
#   bash tests/windows/run.sh [BUILD_DIR]     (default build-windows; the packages are made first
#                                              when missing)
# Every check prints what it checks and its outcome; the status is 1 when any check failed. The
# Linux program to compare with comes from ZENTORRA_LINUX_BUILD (default: build). The whole run
# is bounded by ZENTORRA_WINDOWS_TEST_SECONDS (default 1500), every wait on its own as well.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
here="$repo/tests/windows"
build=$(realpath -m "${1:-build-windows}")
linux_build=$(realpath -m "${ZENTORRA_LINUX_BUILD:-$repo/build}")
work="$build/windows-test"
source "$here/session.sh"

bash "$repo/tools/install-deps.sh" --windows || exit 1

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$version" ] || { echo "no cross build in $build" >&2; exit 1; }
zip="$build/packages/Zentorra-$version-windows-x64.zip"
setup="$build/packages/Zentorra-$version-setup.exe"
if [ ! -f "$zip" ] || [ ! -f "$setup" ] || [ "$build/app/zentorra.exe" -nt "$zip" ]; then
    bash "$repo/tools/windows/package.sh" "$build" || exit 1
fi
linux_game="$linux_build/app/zentorra"
[ -x "$linux_game" ] || make -C "$repo" build BUILD="$linux_build" || exit 1

rm -rf "$work"
mkdir -p "$work"
started_pids=()
cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    [ -n "${WINEPREFIX:-}" ] && stop_wine
    stop_xvfb
    [ -n "${watchdog:-}" ] && kill "$watchdog" 2>/dev/null
}
trap cleanup EXIT
trap 'echo "FAIL: the Windows tests ran out of their time"; exit 1' TERM
# The watchdog holds none of the run's output open, so that nothing reading it waits for the
# watchdog's sleep once the run has ended.
(
    sleep "${ZENTORRA_WINDOWS_TEST_SECONDS:-1500}" &
    sleeper=$!
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    wait "$sleeper" && kill -TERM $$
) </dev/null >/dev/null 2>&1 &
watchdog=$!
run_start=$(now)

source "$here/packages.sh"
source "$here/game.sh"
source "$here/screens.sh"
source "$here/sound.sh"
source "$here/phones.sh"

check_zip_contents
check_stripped_zip_is_found
check_sources_archive

checking "a Wine prefix of a Japanese Windows whose user is $windows_user"
start_xvfb 1280x1024x24 || { fail "no virtual display"; exit 1; }
t0=$(now)
if setup_wine; then
    pass "made in $(elapsed "$t0" "$(now)") s; the profile is $(windows_path "$profile")"
else
    fail "Wine could not make its prefix: $(tail -n 3 "$work/wineboot.log")"
    exit 1
fi
unpack_zip
check_version_resources
take_linux_boards

check_silent_install
check_installer_refuses_data_folder
check_refused_folder_says_why
play_installed_game
play_zipped_game
check_sounds_heard
check_qt_translations
check_started_inside_zip
check_long_path
check_course_tool
check_report_tool
check_phones_on_zip_game
measure_start_up
check_upgrade_and_uninstall
check_installer_upgrades
stop_wine
stop_xvfb
check_two_monitors

printf '\nThe Windows tests took %s s.\n' "$(elapsed "$run_start" "$(now)")"
if [ "$failures" -gt 0 ]; then
    printf '%d check(s) failed:\n' "$failures"
    printf '  %s\n' "${failed_checks[@]}"
    exit 1
fi
echo "Every Windows check passed."
