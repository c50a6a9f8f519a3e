#!/bin/bash
# The real game, twice in one folder: the second copy says that a game is running there and
# touches no file; after the first is killed, its stale lock does not block the next start, which
# removes the leftover temporary file of the backup.
# Usage: OneGamePerFolderTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
folder=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$folder" "${errors:-}"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits up to ten seconds for a shell condition.
wait_for() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}
listing() { (cd "$folder" && stat -c "%n %s %y" . && ls -lA --time-style=full-iso && md5sum -- *); }

cp "$data/icdata.csv" "$data/carddata.csv" "$folder/"
errors=$(mktemp -d)
start_copy() {
    (cd "$folder" && exec "$game" 2>"$errors/$1.err") &
    pids+=($!)
    last=$!
}

start_copy first
first=$last
wait_for '[ -f "$folder/_ztbak.tmp" ] && [ -f "$folder/_ztbak.lock" ] && ls "$folder"/zentorra-*.csv' \
    >/dev/null || fail "the first copy did not start"
touch "$folder/_ztbak.tmp.aB3dE9"
# The first copy may still be writing its start (slowly, under a sanitizer): the folder is taken
# as it stands once it has stayed the same for half a second.
settled() {
    local now
    now=$(listing)
    sleep 0.5
    [ "$(listing)" = "$now" ]
}
wait_for settled || fail "the first copy kept changing the folder"
before=$(listing)

start_copy second
second=$last
wait_for 'grep -q "このフォルダーではすでにゲームが実行中です。" "$errors/second.err"' ||
    fail "the second copy did not say that a game is running: $(cat "$errors/second.err")"
sleep 0.5
[ "$(listing)" = "$before" ] || fail "the second copy touched the folder"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
kill -9 "$second"

kill -9 "$first"
wait "$first" 2>/dev/null
[ -f "$folder/_ztbak.lock" ] || fail "the killed copy left no lock to test with"

start_copy third
wait_for '[ ! -e "$folder/_ztbak.tmp.aB3dE9" ]' ||
    fail "the next start did not take over the stale lock: $(cat "$errors/third.err")"
grep -q "実行中" "$errors/third.err" && fail "the stale lock was taken for a running game"
[ -f "$folder/_ztbak.tmp" ] || fail "the backup of the killed game is gone"
rm -rf "$errors"
echo "PASS"
