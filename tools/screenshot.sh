#!/usr/bin/env bash
# Takes screenshots of a game in progress from the real program under a virtual display, for the
# README: the game restores a backup of question 24 and team C buzzes in. The first picture is
# the board in its window, the second the board full screen (F11) on a 1920 x 1080 projector.
# Then the same game on a laptop with a projector: the console on the laptop's screen and the
# stage on the projector, while team A's die spins. Last, the results on the stage: an evening's
# game restored one question before its end, the four teams finishing in turn.
#   bash tools/screenshot.sh [build folder] [window png] [full-screen png] [console png] [stage png]
#                            [results png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/board.png}
fullscreen_out=${3:-docs/board-fullscreen.png}
console_out=${4:-docs/console.png}
stage_out=${5:-docs/stage.png}
results_out=${6:-docs/results.png}
bash tools/install-deps.sh --screenshot
[ -x "$build/app/zentorra" ] || make build BUILD="$build"

source tests/xvfb/XvfbSession.sh
work=$(mktemp -d)
trap 'kill "${game:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT

# The backup of question 24.
question_24() {
    printf '23\r\n57,0,3,1\r\n61,1,0,0\r\n44,0,1,2\r\n58,0,0,3\r\n' > "$work/_ztbak.tmp"
}
# The record, backup and team names of a game one stop from its end.
race_end() {
    python3 tools/demo_record.py "$work"
}

# Starts the game on what the first argument writes into its folder, under a virtual display with
# the screens given after it.
start_game() {
    local setup=$1
    shift
    kill "${game:-}" 2>/dev/null || true
    stop_xvfb
    rm -rf "${work:?}"/*
    cp data/icdata.csv data/carddata.csv "$work"/
    "$setup"
    start_xvfb -- "$@"
    # Settings of its own, so that the pictures show the board at its designed size.
    export XDG_CONFIG_HOME="$work/config"
    (cd "$work" && exec "$OLDPWD/$build/app/zentorra" --no-sound) >/dev/null 2>&1 &
    game=$!
}

window_named() {
    for _ in $(seq 50); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.2
    done
    echo "no window named $1" >&2
    exit 1
}

# Restores the game and has team C buzz in.
restore_and_buzz() {
    window_named "バックアップファイル" >/dev/null
    xdotool key Return  # Yes, restore the game
    board=$(window_named "Zentorra Ver1.99")
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$board")"
    # Team C's button: panel C at 3360 twips from the top, the button in its corner.
    xdotool mousemove $((X + 16)) $((Y + 224 + 16)) click 1
    sleep 0.3
}

start_game question_24 -screen 0 1920x1080x24
restore_and_buzz
import -window "$board" "$out"
echo "wrote $out"
xdotool key F11
sleep 0.8
import -window root "$fullscreen_out"
echo "wrote $fullscreen_out"

start_game question_24 -screen 0 1280x1024x24 -screen 1 1920x1080x24
restore_and_buzz
xdotool key a       # team A buzzes in instead, whose die spins (team C's turtle shows its one face)
sleep 0.3
xdotool key Return  # a correct answer: the die spins on the console and on the stage
sleep 0.8
# From the screen, not the window, so that the die over the console is in the picture.
eval "$(xdotool getwindowgeometry --shell "$board")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$console_out"
echo "wrote $console_out"
import -display "$DISPLAY.1" -window root "$stage_out"
echo "wrote $stage_out"

start_game race_end -screen 0 1280x1024x24 -screen 1 1920x1080x24
window_named "バックアップファイル" >/dev/null
xdotool key Return  # Yes, restore the game; it continues its record
board=$(window_named "Zentorra Ver1.99")
sleep 0.5
for team in c a d b; do
    # Without a window manager the keyboard stays with no window once a message has closed.
    xdotool windowfocus --sync "$board"
    xdotool key "$team"
    sleep 0.3
    xdotool key Return  # a correct answer: the die spins
    sleep 0.6
    xdotool key space   # STOP
    sleep 0.6
    xdotool key space   # OK: any face takes the bus to the goal
    sleep 1.5
    xdotool key Return  # the goal's message, once it has the keyboard
    sleep 1
done
sleep 1  # the last goal has opened the results
import -display "$DISPLAY.1" -window root "$results_out"
echo "wrote $results_out"
