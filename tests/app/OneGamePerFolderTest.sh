#!/bin/bash
# The real game, twice in one folder: the second copy says that a game is running there and
# touches no file; after the first is killed, its stale lock does not block the next start, which
# removes the leftover temporary file of the backup.
# Usage: OneGamePerFolderTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
source "$(dirname "$0")/GameInFolder.sh"

game_folder="$folder/game"
listing() { (cd "$game_folder" && stat -c "%n %s %y" . && ls -lA --time-style=full-iso && md5sum -- *); }

copy_course "$data" "$game_folder"
start_copy() { start_game_in "$game_folder" "$folder/$1.err" "$game"; }

start_copy first
first=$pid
wait_for 10 '[ -f "$game_folder/_ztbak.tmp" ] && [ -f "$game_folder/_ztbak.lock" ] && ls "$game_folder"/zentorra-*.csv' \
    >/dev/null || fail "the first copy did not start"
touch "$game_folder/_ztbak.tmp.aB3dE9"
# The first copy may still be writing its start (slowly, under a sanitizer): the folder is taken
# as it stands once it has stayed the same for half a second.
settled() {
    local now
    now=$(listing)
    sleep 0.5
    [ "$(listing)" = "$now" ]
}
wait_for 10 settled || fail "the first copy kept changing the folder"
before=$(listing)

start_copy second
second=$pid
wait_for 10 'grep -q "このフォルダーではすでにゲームが実行中です。" "$folder/second.err"' ||
    fail "the second copy did not say that a game is running: $(cat "$folder/second.err")"
sleep 0.5
[ "$(listing)" = "$before" ] || fail "the second copy touched the folder"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
stop_game "$second"

stop_game "$first"
[ -f "$game_folder/_ztbak.lock" ] || fail "the killed copy left no lock to test with"

start_copy third
wait_for 10 '[ ! -e "$game_folder/_ztbak.tmp.aB3dE9" ]' ||
    fail "the next start did not take over the stale lock: $(cat "$folder/third.err")"
grep -q "実行中" "$folder/third.err" && fail "the stale lock was taken for a running game"
[ -f "$game_folder/_ztbak.tmp" ] || fail "the backup of the killed game is gone"
echo "PASS"
