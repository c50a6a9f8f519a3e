# Shell functions for the Windows tests, sourced by run.sh: the reporting of checks, bounded
# waits, a virtual X display, and a Wine prefix of the test's own whose user is "山田 太郎", so
# that every path a Windows program sees (its AppData, its Documents) holds Japanese characters
# and a space. Nothing here touches ~/.wine or the real home folder.

# ---- checks: each prints what it checks and its outcome; failures are counted, never hidden.
failures=0
failed_checks=()
# Each heading says how far into the run it starts, so that a slow step shows.
checking() { printf '\n== %s  [%s s]\n' "$*" "$(elapsed "${run_start:-$(now)}" "$(now)")"; }
pass() { printf '  ok: %s\n' "$*"; }
fail() {
    printf '  FAIL: %s\n' "$*"
    failures=$((failures + 1))
    failed_checks+=("$*")
}
skip() { printf '  SKIPPED: %s\n' "$*"; }
note() { printf '  %s\n' "$*"; }

source "$(dirname "${BASH_SOURCE[0]}")/../WaitFor.sh"

now() { date +%s.%N; }
elapsed() { python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.2f}')" "$1" "$2"; }

# ---- the virtual display: start_xvfb and stop_xvfb, of every test that needs one.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/XvfbSession.sh"

# ---- Wine: the prefix, the locale of a Japanese Windows, and Windows paths of unix files.
windows_user="山田 太郎"

# Makes the prefix and a Japanese locale of its own (a Japanese Windows has code page 932).
setup_wine() {
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
    export HOME="$work/home" USER="$windows_user" LOGNAME="$windows_user"
    mkdir -p "$HOME" "$work/locale"
    localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null ||
        [ -d "$work/locale/ja_JP.UTF-8" ] || return 1
    export LOCPATH="$work/locale"
    # This shell cannot take on a locale it did not start with and says so; its programs do.
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
    timeout 240 wine wineboot -i >"$work/wineboot.log" 2>&1 || return 1
    timeout 60 wineserver -w
    profile="$WINEPREFIX/drive_c/users/$windows_user"
    # Wine links Documents, Desktop and the like to the unix home; real folders keep every file
    # of the test inside the prefix.
    local folder
    for folder in Desktop Documents Downloads Music Pictures Videos; do
        if [ -L "$profile/$folder" ]; then
            rm "$profile/$folder" && mkdir "$profile/$folder"
        fi
    done
    [ -d "$profile/AppData/Local" ] && [ -d "$profile/Documents" ]
}

# Ends every Windows process of the prefix (each display needs a Wine of its own).
stop_wine() { timeout 30 wineserver -k 2>/dev/null; timeout 30 wineserver -w 2>/dev/null; true; }

windows_path() { timeout 30 winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# ---- windows on the display
# The id of the first visible window whose name is exactly NAME, or nothing.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        echo "$id"
        return 0
    done
    return 1
}

window_size() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'; }
window_position() {
    xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p'
}

# Gives the window the keyboard (no window manager runs here) and presses a key through XTEST.
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

grab() { import -window "$1" "$2" 2>/dev/null && [ -s "$2" ]; }
