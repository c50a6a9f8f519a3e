#!/bin/bash
# The real game started with settings that are no regular file: a named pipe, which would block
# the start for ever with the folder's lock taken, and a file far too large. The game notes on
# the standard error that it ignores them, never opens them, starts on its course, and leaves
# them as they were.
# Usage: SettingsThatAreNoFileTest.sh ZENTORRA DATA_DIR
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

# check NAME SETUP...: runs SETUP in a fresh configuration folder's Zentorra/ and starts the game.
check() {
    local name=$1
    shift
    local config="$work/$name/config" folder="$work/$name/game"
    mkdir -p "$config/Zentorra" "$folder"
    cp "$data/icdata.csv" "$data/carddata.csv" "$folder/"
    (cd "$config/Zentorra" && "$@") || fail "$name: could not prepare the settings"
    local before=$(stat -c '%F %s' "$config/Zentorra/Zentorra.conf")
    (cd "$folder" && XDG_CONFIG_HOME="$config" exec "$game" 2>"$work/$name.err") &
    pid=$!
    for _ in $(seq 200); do
        grep -q "Zentorra.conf.*最初の設定で始めます" "$work/$name.err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    grep -q "Zentorra.conf.*最初の設定で始めます" "$work/$name.err" ||
        fail "$name: no note on the settings file: $(cat "$work/$name.err")"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended: $(cat "$work/$name.err")"
    # Once, though the sounds, loaded from their module by now, read the settings too.
    [ "$(grep -c "Zentorra.conf.*最初の設定で始めます" "$work/$name.err")" -eq 1 ] ||
        fail "$name: the note on the settings file is not written once: $(cat "$work/$name.err")"
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "Zentorra.conf" &&
        fail "$name: the game holds the settings file open"
    [ -e "$folder/_ztbak.tmp" ] || fail "$name: the game did not start on its course"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    [ "$(stat -c '%F %s' "$config/Zentorra/Zentorra.conf")" = "$before" ] ||
        fail "$name: the settings file was changed"
    echo "$name: ignored, the game started"
}

check SettingsPipe mkfifo Zentorra.conf
check SettingsOversized sh -c \
    'printf "[display]\nscale=2\n" > Zentorra.conf; head -c 2097152 /dev/zero | tr "\0" "x" >> Zentorra.conf'
echo "PASS"
