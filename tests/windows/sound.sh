# What the hall hears from the zip's zentorra.exe under Wine, sourced by run.sh: a sound server
# of the test's own whose only output is a null sink, recorded from the sink's monitor while
# team A buzzes in, and while the set-end message opens with its own sound. The message's system
# beep is a bell on the X display under Wine (MessageBeep rings XBell), heard by bells.c.

# Starts PulseAudio with one null sink, "hall", in a folder of the test's own; its clients find it
# through PULSE_SERVER. Sets sound_server_pid.
start_sound_server() {
    local dir="$work/sound-server"
    mkdir -p "$dir/runtime" "$dir/state"
    XDG_RUNTIME_DIR="$dir/runtime" PULSE_STATE_PATH="$dir/state" HOME="$dir" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        --disable-shm=yes -F /dev/null \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        --load="module-null-sink sink_name=hall rate=48000 channels=2" \
        >"$dir/server.log" 2>&1 &
    sound_server_pid=$!
    started_pids+=("$sound_server_pid")
    export PULSE_SERVER="unix:$dir/native"
    wait_for 20 'pactl info >/dev/null 2>&1' || return 1
    pactl set-default-sink hall
}

stop_sound_server() {
    [ -n "${sound_server_pid:-}" ] && end_game "$sound_server_pid"
    unset PULSE_SERVER
    sound_server_pid=
}

# Records the sink's monitor into FILE (16-bit mono at 22,050 Hz) until stop_recording.
start_recording() {
    parec -d hall.monitor --latency-msec=50 --format=s16le --rate=22050 --channels=1 --raw >"$1" 2>>"$work/parec.log" &
    recorder=$!
    started_pids+=("$recorder")
    # The stream is connected once the first samples arrive.
    wait_for 10 '[ -s "$1" ]'
}

# parec writes out what it holds when asked to stop.
stop_recording() {
    kill -TERM "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
}

# The loudest sample of a recording, as a share of full scale.
loudest() {
    python3 - "$1" <<'EOF'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
print(f"{max((abs(s) for s in samples), default=0) / 32768:.3f}")
EOF
}

# The bells rung between two moments: bells_between FROM TO.
bells_between() {
    awk -v from="$1" -v to="$2" '$1 == "bell" && $2 >= from && $2 < to { n++ } END { print n + 0 }' \
        "$work/bells.out"
}

at_least() { python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) else 1)' "$1" "$2"; }

check_sounds_heard() {
    checking "the zip's zentorra.exe heard through a sound server with a null sink"
    if ! start_sound_server; then
        fail "the sound server did not start: $(tail -n 3 "$work/sound-server/server.log")"
        return 1
    fi
    pass "PulseAudio runs with the null sink \"hall\" as its default output"
    cc -O2 -o "$work/bells" "$here/bells.c" -lX11 || { fail "bells.c did not compile"; return 1; }
    "$work/bells" >"$work/bells.out" 2>&1 &
    local bells_pid=$!
    started_pids+=("$bells_pid")
    wait_for 10 'grep -q listening "$work/bells.out"' || fail "no listener of the display's bell"

    local folder="$profile/Documents/音の確認" board
    mkdir -p "$folder"
    cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
    local started
    started=$(now)
    start_windows_game sound "$zip_program_folder/zentorra.exe" "$folder"
    if ! wait_for "$start_seconds" 'board=$(window_named "$board_name") && [ -f "$folder/_ztbak.tmp" ]'; then
        fail "the board did not open: $(head -c 400 "$work/sound.err")"
        stop_sound_server
        return 1
    fi
    wait_painted "$board" "$work/sound-start.png"
    # The sounds are loaded after the board's first paint.
    sleep 3
    local idle_at
    idle_at=$(now)
    start_recording "$work/idle.raw"
    sleep 1.5
    stop_recording
    start_recording "$work/buzz.raw"
    press "$board" a
    sleep 2
    stop_recording
    # A wrong answer closes question 1; THRU closes questions 2 to 10, and the tenth ends the set.
    press "$board" BackSpace
    sleep 1.5
    local i
    for ((i = 2; i < 10; i++)); do
        press "$board" t
        sleep 0.4
    done
    local set_end_at dialog
    set_end_at=$(now)
    start_recording "$work/set-end.raw"
    press "$board" t
    if wait_for "$window_seconds" 'dialog=$(other_windows | head -n 1) && [ -n "$dialog" ]'; then
        pass "the set-end message opened after question 10"
    else
        fail "no message opened after question 10"
    fi
    sleep 2.5
    stop_recording
    [ -n "$dialog" ] && press "$dialog" Return
    local heard_until
    heard_until=$(now)
    end_game "$bells_pid"
    end_game "$game_pid"

    local idle buzz set_end
    idle=$(loudest "$work/idle.raw")
    buzz=$(loudest "$work/buzz.raw")
    set_end=$(loudest "$work/set-end.raw")
    note "loudest sample: ${idle} on the idle board, ${buzz} after A, ${set_end} at the set's end"
    grep -q "Failed to set up resampler" "$work/sound.err" &&
        fail "Qt Multimedia says: $(grep -m 1 "resampler" "$work/sound.err")"
    at_least 0.01 "${idle%% *}" && pass "the idle board is silent" ||
        fail "the idle board is not silent (${idle})"
    at_least "${buzz%% *}" 0.1 && pass "team A's buzz is heard" || fail "team A's buzz is not heard (${buzz})"
    at_least "${set_end%% *}" 0.1 && pass "the set-end message's sound is heard" ||
        fail "the set-end message's sound is not heard (${set_end})"
    local early_bells idle_bells message_bells
    early_bells=$(bells_between "$started" "$idle_at")
    idle_bells=$(bells_between "$idle_at" "$set_end_at")
    message_bells=$(bells_between "$set_end_at" "$heard_until")
    note "$early_bells bell(s) while Wine started the game"
    [ "$idle_bells" -eq 0 ] && pass "no system beep while the teams buzz and the questions close" ||
        fail "$idle_bells system beep(s) before the message"
    [ "$message_bells" -eq 1 ] && pass "the message sounds the system beep once, with its own sound" ||
        fail "the message sounded the system beep $message_bells times"
    stop_sound_server
}
