# What the screens show, sourced by run.sh: the Linux program's boards to compare with, the
# comparison of the Windows board with them, the start-up times of both builds, and the stage on
# a second monitor as Wine presents it.

# Starts the Linux program in a fresh folder of the shipped data, with settings of its own, and
# waits for its idle board: start_linux_game LABEL [ENVIRONMENT...] [-- ARGUMENT...]; sets
# game_pid, game_folder and board.
start_linux_game() {
    local label=$1 environment=() arguments=()
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do environment+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    arguments=("$@")
    game_folder="$work/linux-$label"
    rm -rf "$game_folder"
    mkdir -p "$game_folder/config"
    cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$game_folder/"
    (cd "$game_folder" && exec env XDG_CONFIG_HOME="$game_folder/config" QT_QPA_PLATFORM=xcb \
        "${environment[@]}" "$linux_game" "${arguments[@]}" \
        >"$work/linux-$label.log" 2>&1) &
    game_pid=$!
    started_pids+=("$game_pid")
    wait_for 60 'board=$(window_named "$board_name") && [ -f "$game_folder/_ztbak.tmp" ]'
}

# The Linux board three times: as it is, with fonts of no Japanese glyphs (so every text is drawn
# otherwise), and with another widget style. compare_boards.py finds the text and the style's
# parts from the differences.
take_linux_boards() {
    checking "the Linux program's board, with its own font, another font and another widget style"
    local fonts="$work/other-fonts.conf" dejavu=/usr/share/fonts/truetype/dejavu
    cat >"$fonts" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$dejavu</dir><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
EOF
    local label environment ok=1
    for label in board other-font other-style; do
        case $label in
            board) set -- -- --no-sound ;;
            other-font) set -- "FONTCONFIG_FILE=$fonts" -- --no-sound ;;
            other-style) set -- -- --no-sound -style windows ;;
        esac
        # A second try, for a display that refused a connection while Wine's services started.
        local attempt taken=0
        for attempt in 1 2; do
            if start_linux_game "$label" "$@" && wait_painted "$board" "$work/linux-$label.png"; then
                taken=1
            fi
            end_game "$game_pid"
            [ "$taken" -eq 1 ] && break
            note "the Linux program's $label board failed: $(head -n 2 "$work/linux-$label.log" | tr '\n' ' ')"
        done
        [ "$taken" -eq 1 ] || ok=0
    done
    [ "$ok" -eq 1 ] && pass "three boards of the Linux program" || fail "the Linux program's boards could not be taken"
}

compare_with_linux_board() {
    local windows_start=$1 windows_after=$2 folder=$3 result position
    checking "the Windows board matches the Linux board but for the text and the buttons"
    if result=$(python3 "$here/compare_boards.py" "$work/linux-board.png" "$work/linux-other-font.png" \
        "$work/linux-other-style.png" "$windows_start" "$work/board-difference.png"); then
        pass "$result"
    else
        fail "the boards differ: $result"
    fi
    # The comparison sees what matters: the board after a question, whose bus has moved, is
    # not the Linux board at the start. A card may have sent the bus back to the start (a swap of
    # places, back to a service area): then that board is the start's but for its texts.
    position=$(sed -n 2p "$folder/_ztbak.tmp" | cut -d, -f1)
    if [ "$position" = 0 ]; then
        note "team A's bus is back at the start after its question: no board of a moved bus to tell"
    elif result=$(python3 "$here/compare_boards.py" "$work/linux-board.png" "$work/linux-other-font.png" \
        "$work/linux-other-style.png" "$windows_after" "$work/board-difference-after.png"); then
        fail "the comparison found no difference after a bus moved: $result"
    else
        pass "the comparison tells a board whose bus moved from the start: $result"
    fi
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The time from the start of the process to the idle board (the window shown and the backup
# written), three times each, in fresh folders on the same display.
measure_start_up() {
    checking "start-up to the idle board, the Linux program and zentorra.exe under Wine on the same display"
    local linux_times=() windows_times=() round t0 folder board
    for round in 1 2 3; do
        t0=$(now)
        if start_linux_game "time-$round"; then
            linux_times+=("$(elapsed "$t0" "$(now)")")
        fi
        end_game "$game_pid"
        folder="$work/windows-time-$round"
        mkdir -p "$folder"
        cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
        t0=$(now)
        start_windows_game "time-$round" "$zip_program_folder/zentorra.exe" "$folder"
        if wait_for "$start_seconds" 'board=$(window_named "$board_name") && [ -f "$folder/_ztbak.tmp" ]'; then
            windows_times+=("$(elapsed "$t0" "$(now)")")
        fi
        end_game "$game_pid"
    done
    if [ "${#linux_times[@]}" -eq 3 ] && [ "${#windows_times[@]}" -eq 3 ]; then
        pass "Linux: median $(printf '%s\n' "${linux_times[@]}" | median) s (${linux_times[*]}); Windows under Wine: median $(printf '%s\n' "${windows_times[@]}" | median) s (${windows_times[*]})"
    else
        fail "not every start reached the idle board (Linux: ${linux_times[*]}; Windows: ${windows_times[*]})"
    fi
}

# Xvfb's Xinerama with the RandR extension off is the layout that Wine presents as two monitors
# (Wine's own probe of the monitors, monitors.exe, says which). Xvfb puts both X screens at the
# origin, so the two monitors overlap there: the stage, full screen on the second, covers the
# console on the primary, and the display's root shows the stage.
check_two_monitors() {
    checking "the stage on the second monitor that Wine presents"
    start_xvfb -- -screen 0 1280x1024x24 -screen 1 1920x1080x24 +xinerama -extension RANDR ||
        { fail "no virtual display of two screens"; return; }
    local probe="$work/monitors.exe" monitors
    x86_64-w64-mingw32-gcc-posix -std=c11 -O2 -o "$probe" "$here/monitors.c" ||
        { fail "the monitor probe does not build"; return; }
    monitors=$(timeout 120 wine "$probe" 2>/dev/null | tr -d '\r')
    note "Wine presents: $(tr '\n' ';' <<<"$monitors")"
    if [ "$(grep -c . <<<"$monitors")" -lt 2 ]; then
        skip "Wine presents one monitor on this display: no stage to test"
        stop_wine
        stop_xvfb
        return
    fi
    local second stage_area folder="$profile/Documents/二つの画面" stage console
    second=$(grep -v primary <<<"$monitors" | head -n 1)
    stage_area="$(cut -d' ' -f1,2 <<<"$second" | tr ' ' ,) $(cut -d' ' -f3,4 <<<"$second" | tr ' ' x)"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
    start_windows_game two-monitors "$zip_program_folder/zentorra.exe" "$folder" --no-sound
    if wait_for "$start_seconds" 'stage=$(window_named "Zentorra ステージ") && console=$(window_named "$board_name")'; then
        local placed
        placed="$(window_position "$stage") $(window_size "$stage")"
        [ "$placed" = "$stage_area" ] && pass "the stage fills the second monitor ($placed)" ||
            fail "the stage is at $placed, not on the second monitor's $stage_area"
        # Where the console opened: on the primary monitor. How far it reaches is not judged here:
        # the overlapping monitors also hold all of it on the second, which Windows then counts as
        # its monitor (the one with the largest share of the window).
        local primary console_at
        primary=$(grep primary <<<"$monitors" | head -n 1)
        console_at="$(window_position "$console") $(window_size "$console")"
        if python3 - "$primary" "$console_at" <<'EOF'
import re, sys
left, top, width, height = map(int, sys.argv[1].split()[:4])
x, y, w, h = map(int, re.split(r"[ ,x]", sys.argv[2]))
sys.exit(0 if left <= x < left + width and top <= y < top + height else 1)
EOF
        then
            pass "the console opened on the primary monitor ($console_at)"
        else
            fail "the console ($console_at) did not open on the primary monitor ($primary)"
        fi
        sleep 1
        import -window root "$work/two-monitors.png" 2>/dev/null
        local grey
        grey=$(python3 - "$work/two-monitors.png" "$second" <<'EOF'
import subprocess, sys
left, top, width, height = map(int, sys.argv[2].split()[:4])
raw = subprocess.run(["convert", sys.argv[1], "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                      "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout
pixels = [raw[i:i + 3] for i in range(0, len(raw), 3)]
print(f"{100 * sum(p == bytes((128, 128, 128)) for p in pixels) / max(len(pixels), 1):.0f}")
EOF
)
        # The board's panels are grey (128, 128, 128): they fill much of a stage showing the board.
        [ "${grey:-0}" -ge 30 ] && pass "the stage shows the board: $grey % of it is the panels' grey" ||
            fail "the stage does not show the board ($grey % panel grey)"
        # A correct answer for team A from the console's keys: the die spins on the stage too.
        press "$console" a
        sleep 0.3
        press "$console" Return
        if wait_for "$window_seconds" 'window_named サイコロ >/dev/null'; then
            sleep 1
            import -window root "$work/two-monitors-die.png" 2>/dev/null
            local changed
            changed=$(compare -metric AE -fuzz 5% "$work/two-monitors.png" "$work/two-monitors-die.png" null: 2>&1)
            [ "${changed%%.*}" -gt 20000 ] 2>/dev/null &&
                pass "the die opened from the console's keys shows on the stage ($changed pixels changed)" ||
                fail "the stage did not change when the die opened ($changed pixels changed)"
        else
            fail "A and Enter on the console opened no dice window"
        fi
    else
        fail "no stage opened: $(head -c 300 "$work/two-monitors.err")"
    fi
    end_game "$game_pid"
    stop_wine
    stop_xvfb
}
