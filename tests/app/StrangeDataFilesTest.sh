#!/bin/bash
# The real game started on data files that are no files: a pipe and a link to the zero device
# in place of the course, and a card file far too large. Each is refused with a message naming
# it (printed as well as shown), and the game neither hangs nor grows; the time to the message
# is printed.
# Usage: StrangeDataFilesTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# check NAME FILE MESSAGE SETUP...: runs SETUP in a fresh folder and starts the game there.
check() {
    local name=$1 file=$2 message=$3
    shift 3
    local folder="$work/$name"
    mkdir -p "$folder"
    cp "$data/icdata.csv" "$data/carddata.csv" "$folder/"
    rm -f "$folder/$file"
    (cd "$folder" && "$@") || fail "$name: could not prepare $file"
    local start=$(date +%s%N)
    (cd "$folder" && exec "$game" 2>"$work/$name.err") &
    pid=$!
    for _ in $(seq 200); do
        grep -q "$file.*$message" "$work/$name.err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    local elapsed=$((($(date +%s%N) - start) / 1000000))
    grep -q "$file.*$message" "$work/$name.err" ||
        fail "$name: no message naming $file: $(cat "$work/$name.err")"
    local rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -lt 512000 ] || fail "$name: the game grew to $rss kB"
    [ -e "$folder/_ztbak.tmp" ] && fail "$name: a backup was written for a game that did not start"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    echo "$name: refused after $elapsed ms, $rss kB"
}

check CoursePipe icdata.csv "通常のファイルではない" mkfifo icdata.csv
check CourseZeroDevice icdata.csv "通常のファイルではない" ln -s /dev/zero icdata.csv
check CardsOversized carddata.csv "大きすぎる" \
    sh -c 'head -c 2097152 /dev/zero | tr "\0" "0" > carddata.csv'
echo "PASS"
