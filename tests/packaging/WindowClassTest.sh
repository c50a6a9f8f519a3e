#!/bin/bash
# The desktop entry's StartupWMClass is the class of the game's board window on X11, so that a
# task bar puts the running game under its menu entry. Runs on an X display (RunUnderXvfb.sh).
#   bash WindowClassTest.sh DESKTOP_ENTRY ZENTORRA DATA_DIR
set -u
entry=$1
game=$2
data=$3
source "$(dirname "$0")/../app/GameInFolder.sh"

class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || fail "the desktop entry has no StartupWMClass"
start_game "$data" QT_QPA_PLATFORM=xcb "$game" --no-sound

board=
for _ in $(seq 100); do
    for window in $(xdotool search --class "^$class\$" 2>/dev/null); do
        case "$(xdotool getwindowname "$window" 2>/dev/null)" in
        "Zentorra Ver"*) board=$window ;;
        esac
    done
    [ -n "$board" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$folder/err")"
    sleep 0.1
done
[ -n "$board" ] || fail "no board window of the class $class: $(xdotool search --name Zentorra 2>/dev/null)"
echo "the board window's class is $class: ok"
