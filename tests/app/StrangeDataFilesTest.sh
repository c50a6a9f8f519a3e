#!/bin/bash
# The real game started on data files that are no files: a pipe and a link to the zero device
# in place of the course, and a card file far too large. Each is refused with a message naming
# it (printed as well as shown), and the game neither hangs nor grows; the time to the message
# is printed.
# Usage: StrangeDataFilesTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
source "$(dirname "$0")/GameInFolder.sh"

# check NAME FILE MESSAGE SETUP...: runs SETUP in a fresh folder and starts the game there.
check() {
    local name=$1 file=$2 message=$3
    shift 3
    local game_folder="$folder/$name" errors="$folder/$name.err"
    copy_course "$data" "$game_folder"
    rm -f "$game_folder/$file"
    (cd "$game_folder" && "$@") || fail "$name: could not prepare $file"
    local start=$(date +%s%N)
    start_game_in "$game_folder" "$errors" "$game"
    wait_for 10 'grep -q "$file.*$message" "$errors" || ! kill -0 "$pid" 2>/dev/null'
    local elapsed=$((($(date +%s%N) - start) / 1000000))
    grep -q "$file.*$message" "$errors" ||
        fail "$name: no message naming $file: $(cat "$errors")"
    local rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -lt 512000 ] || fail "$name: the game grew to $rss kB"
    [ -e "$game_folder/_ztbak.tmp" ] && fail "$name: a backup was written for a game that did not start"
    stop_game
    echo "$name: refused after $elapsed ms, $rss kB"
}

check CoursePipe icdata.csv "通常のファイルではない" mkfifo icdata.csv
check CourseZeroDevice icdata.csv "通常のファイルではない" ln -s /dev/zero icdata.csv
check CardsOversized carddata.csv "大きすぎる" \
    sh -c 'head -c 2097152 /dev/zero | tr "\0" "0" > carddata.csv'
echo "PASS"
