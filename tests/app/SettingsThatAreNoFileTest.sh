#!/bin/bash
# The real game started with settings that are no regular file: a named pipe, which would block
# the start for ever with the folder's lock taken, and a file far too large. The game notes on
# the standard error that it ignores them, never opens them, starts on its course, and leaves
# them as they were.
# Usage: SettingsThatAreNoFileTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
source "$(dirname "$0")/GameInFolder.sh"

# check NAME SETUP...: runs SETUP in a fresh configuration folder's Zentorra/ and starts the game.
check() {
    local name=$1
    shift
    local config="$folder/$name/config" game_folder="$folder/$name/game" errors="$folder/$name.err"
    mkdir -p "$config/Zentorra"
    copy_course "$data" "$game_folder"
    (cd "$config/Zentorra" && "$@") || fail "$name: could not prepare the settings"
    local before=$(stat -c '%F %s' "$config/Zentorra/Zentorra.conf")
    start_game_in "$game_folder" "$errors" XDG_CONFIG_HOME="$config" "$game"
    wait_for 10 'grep -q "Zentorra.conf.*最初の設定で始めます" "$errors" || ! kill -0 "$pid" 2>/dev/null'
    grep -q "Zentorra.conf.*最初の設定で始めます" "$errors" ||
        fail "$name: no note on the settings file: $(cat "$errors")"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended: $(cat "$errors")"
    # Once, though the sounds, loaded from their module by now, read the settings too.
    [ "$(grep -c "Zentorra.conf.*最初の設定で始めます" "$errors")" -eq 1 ] ||
        fail "$name: the note on the settings file is not written once: $(cat "$errors")"
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "Zentorra.conf" &&
        fail "$name: the game holds the settings file open"
    [ -e "$game_folder/_ztbak.tmp" ] || fail "$name: the game did not start on its course"
    stop_game
    [ "$(stat -c '%F %s' "$config/Zentorra/Zentorra.conf")" = "$before" ] ||
        fail "$name: the settings file was changed"
    echo "$name: ignored, the game started"
}

check SettingsPipe mkfifo Zentorra.conf
check SettingsOversized sh -c \
    'printf "[display]\nscale=2\n" > Zentorra.conf; head -c 2097152 /dev/zero | tr "\0" "x" >> Zentorra.conf'
echo "PASS"
