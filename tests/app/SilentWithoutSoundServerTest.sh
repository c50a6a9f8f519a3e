#!/bin/bash
# The real game with its sounds on, where no sound server answers: it loads its sound module and
# Qt Multimedia, reaches the idle board, and writes nothing about the missing server to standard
# error. PULSE_SERVER names a socket that does not exist, so that a machine with a sound server
# runs the case too.
# Usage: SilentWithoutSoundServerTest.sh ZENTORRA DATA_DIR
set -u
game=$1
data=$2
source "$(dirname "$0")/GameInFolder.sh"

start_game "$data" PULSE_SERVER="unix:$folder/no-sound-server" "$game"

# The module loads right after the board's first paint; Qt Multimedia then asks for the outputs.
for _ in $(seq 100); do
    grep -q zentorra_sounds "/proc/$pid/maps" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$folder/err")"
    sleep 0.1
done
grep -q zentorra_sounds "/proc/$pid/maps" || fail "the sound module was not loaded"
grep -q libQt6Multimedia "/proc/$pid/maps" || fail "Qt Multimedia was not loaded"
[ -s "$folder/game/_ztbak.tmp" ] || fail "the game did not reach the idle board"
# Time for the sound server's connection to fail and be reported.
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$folder/err")"
if grep -q "PulseAudio" "$folder/err"; then
    fail "standard error tells of the missing sound server: $(cat "$folder/err")"
fi
echo "silent without a sound server: ok"
