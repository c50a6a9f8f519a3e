#!/bin/bash
# The whole game's CPU use while the die spins, on a virtual X display: (a) one X screen of
# 1280 x 1024 with the board full screen, (b) two X screens of 1280 x 1024 and 1920 x 1080 with
# the stage open on the second. The game's own CPU time (every thread, from /proc/PID/stat) and
# the X server's are taken over a stretch of spinning and printed as a share of one core. The
# figures are printed, never checked: the probe fails only when the game cannot be driven.
#   XvfbCpuProbe.sh ZENTORRA DATA_DIR [SECONDS]
set -u
game=$(realpath "$1")
data=$(realpath "$2")
seconds=${3:-10}
source "$(dirname "$0")/../tests/xvfb/XvfbSession.sh"

work=$(mktemp -d)
game_pid=
trap 'end_run; rm -rf "$work"' EXIT

# Waits up to twenty seconds for a viewable window of that exact name and prints its id.
window_named() {
    local _ id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# The CPU time of a process so far, in clock ticks: user and system time of all its threads.
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
now_ns() { date +%s%N; }

# measure CASE LABEL FULLSCREEN STAGE SIZE...: one run of the game on a display of those X
# screens, in a folder of its own with settings of its own.
measure() {
    local folder="$work/$1" label=$2 fullscreen=$3 stage=$4
    shift 4
    start_xvfb "$@" || return 1
    mkdir -p "$folder/config/Zentorra" "$folder/runtime"
    chmod 700 "$folder/runtime"
    cp "$data/icdata.csv" "$data/carddata.csv" "$folder/"
    printf '[display]\nfullScreen=%s\n' "$fullscreen" >"$folder/config/Zentorra/Zentorra.conf"
    # The game's output is shown when its board does not open.
    (cd "$folder" && XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
        QT_QPA_PLATFORM=xcb exec "$game" --no-sound) >"$folder/game.log" 2>&1 &
    game_pid=$!
    local console
    console=$(window_named "Zentorra Ver1.99") || {
        echo "$label: the board did not open: $(cat "$folder/game.log")" >&2
        return 1
    }
    if [ "$stage" = yes ] && ! window_named "Zentorra ステージ" >/dev/null; then
        echo "$label: the stage did not open" >&2
        return 1
    fi
    # No window manager runs here: the console is given the keyboard, as one would give it.
    xdotool windowfocus --sync "$console" && xdotool key a && xdotool key Return
    window_named "サイコロ" >/dev/null || { echo "$label: the die did not open" >&2; return 1; }
    sleep 1  # let the first frames of the full-screen windows pass
    local game_before server_before start end game_after server_after
    game_before=$(ticks "$game_pid")
    server_before=$(ticks "$xvfb_pid")
    start=$(now_ns)
    sleep "$seconds"
    game_after=$(ticks "$game_pid")
    server_after=$(ticks "$xvfb_pid")
    end=$(now_ns)
    window_named "サイコロ" >/dev/null || { echo "$label: the die closed while measured" >&2; return 1; }
    awk -v label="$label" -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) \
        -v game=$((game_after - game_before)) -v server=$((server_after - server_before)) \
        'BEGIN { printf "%-58s %5.1f %% of one core (X server: %.1f %%)\n", label, \
                 100 * game / hz / (ns / 1e9), 100 * server / hz / (ns / 1e9) }'
}

# Ends the game and its display, however its run went.
end_run() {
    if [ -n "$game_pid" ]; then
        kill -9 "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
        game_pid=
    fi
    stop_xvfb
}

echo "CPU of the whole game while the die spins, over ${seconds} s under Xvfb:"
status=0
measure a "(a) one screen 1280x1024, the board full screen" true no 1280x1024x24 || status=1
end_run
measure b "(b) two X screens, the stage full screen at 1920x1080" false yes \
    1280x1024x24 1920x1080x24 || status=1
end_run
exit $status
