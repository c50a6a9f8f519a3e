#!/bin/bash
# Figures of the phones on the real game under Xvfb with its phones on, the phones small
# WebSocket clients on the loopback address:
# (b) a phone's press to the game's decision on the board, shown back to the phone, over many
#     presses (tests/browser/PressToBoard.mjs): median and 99th percentile;
# (c) the cost of phones that are joined and idle: a hundred joined, nobody pressing; the game's
#     CPU over a stretch (every thread, from /proc/PID/stat) as a share of one core, with no
#     phone and with the hundred, and its resident memory per phone.
# Printed, never checked: the probe fails only when the game cannot be driven.
#   PhoneFigures.sh ZENTORRA DATA_DIR NODE_FOLDER [SECONDS [TRIALS]]
set -u
game=$(realpath "$1")
data=$(realpath "$2")
node_folder=$(realpath "$3")
seconds=${4:-10}
trials=${5:-200}
phones=100
source "$(dirname "$0")/../tests/xvfb/XvfbSession.sh"
source "$(dirname "$0")/../tests/WaitFor.sh"

work=$(mktemp -d)
game_pid= storm_pid=
end_run() {
    exec 8>&-
    [ -n "$storm_pid" ] && kill "$storm_pid" 2>/dev/null && wait "$storm_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap end_run EXIT

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# The game's CPU over the stretch, as a share of one core.
cpu_share() {
    local before start end after
    before=$(ticks "$game_pid")
    start=$(date +%s%N)
    sleep "$seconds"
    after=$(ticks "$game_pid")
    end=$(date +%s%N)
    awk -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) -v t=$((after - before)) \
        'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }'
}

start_xvfb 1280x1024x24 || exit 1
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$data/icdata.csv" "$data/carddata.csv" "$work/"
(cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb exec "$game" --no-sound --phones) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for 20 'grep -q "http://" "$work/game.log"' ||
    { echo "the game printed no join address: $(cat "$work/game.log")" >&2; exit 1; }
printed=$(grep -o 'http://[^ ]*' "$work/game.log" | head -n 1)
join="http://127.0.0.1:${printed#http://*:}"
console=
for _ in $(seq 200); do
    console=$(xdotool search --onlyvisible --name '^Zentorra Ver1\.99' 2>/dev/null | head -n 1)
    [ -n "$console" ] && break
    sleep 0.1
done
[ -n "$console" ] || { echo "the console did not open" >&2; exit 1; }

echo "A phone's press to the game's decision on the board, back on the phone (loopback, $trials presses):"
node "$node_folder/PressToBoard.mjs" "$join" "$console" "$trials" >"$work/press.log" 2>&1 ||
    { echo "the presses could not be made: $(cat "$work/press.log")" >&2; exit 1; }
awk '{ printf "  %-8s %s%s\n", $1, $2, ($1 == "trials" ? "" : " ms") }' "$work/press.log"

sleep 2  # let the presses' work pass before measuring
idle_cpu=$(cpu_share)
alone_kib=$(rss_kib "$game_pid")

mkfifo "$work/storm.in"
timeout 300 node "$node_folder/Storm.mjs" "$join" "$phones" 0 <"$work/storm.in" \
    >"$work/storm.log" 2>&1 &
storm_pid=$!
exec 8>"$work/storm.in"
wait_for 60 'grep -q "^joined " "$work/storm.log"' ||
    { echo "the phones did not join: $(cat "$work/storm.log")" >&2; exit 1; }
sleep 2  # the joins' own work passes
joined_cpu=$(cpu_share)
joined_kib=$(rss_kib "$game_pid")
echo quit >&8

echo "The game's idle cost of phones, over ${seconds} s under Xvfb (no presses):"
printf '%-40s %6s %% of one core, %6.1f MiB resident\n' "no phone joined" "$idle_cpu" \
    "$(awk -v k="$alone_kib" 'BEGIN { print k / 1024 }')"
printf '%-40s %6s %% of one core, %6.1f MiB resident\n' "$phones phones joined, syncing" \
    "$joined_cpu" "$(awk -v k="$joined_kib" 'BEGIN { print k / 1024 }')"
awk -v a="$alone_kib" -v j="$joined_kib" -v n="$phones" \
    'BEGIN { printf "%-40s %6.1f KiB\n", "memory per joined phone", (j - a) / n }'
