# The real zentorra.exe under Wine, sourced by run.sh: started from the installed setup and from
# the unpacked zip, its board's size, a question played from the keys, the backup's CR LF lines,
# a second copy in the same folder, a kill and the restore at the next start.

board_name="Zentorra Ver$version"
# Generous for a machine of two cores; every wait ends as soon as its condition holds.
start_seconds=90
window_seconds=20

# Starts zentorra.exe in a folder: start_windows_game LOG PROGRAM CWD [ARGUMENT...]; sets game_pid
# to the process of the Windows program itself (Wine's loader becomes it), so that killing it kills
# the game; run.sh ends every such process when it ends.
start_windows_game() {
    local log=$1 program=$2 cwd=$3
    shift 3
    (cd "$cwd" && exec wine "$program" "$@" >"$work/$log.out" 2>"$work/$log.err") &
    game_pid=$!
    started_pids+=("$game_pid")
}

end_game() {
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# The visible windows of the display other than the board and Wine's input-method windows.
other_windows() {
    local id name
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null)
        [ "$name" = "$board_name" ] || [ "$name" = "Default IME Window" ] || echo "$id"
    done
}

# Grabs the window until it shows a painted board (a fresh window is one colour until painted).
wait_painted() {
    local window=$1 picture=$2
    wait_for "$window_seconds" \
        'grab "$window" "$picture" && [ "$(identify -format %k "$picture" 2>/dev/null)" -gt 16 ]'
}

first_backup_line() { head -n 1 "$1/_ztbak.tmp" 2>/dev/null | tr -d '\r'; }

# Every line of the backup ends in CR LF, and none in a bare LF.
backup_has_crlf_lines() {
    python3 - "$1/_ztbak.tmp" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\n")
sys.exit(0 if data.endswith(b"\r\n") and all(l.endswith(b"\r") for l in lines[:-1]) else 1)
EOF
}

# Plays one question from the keys: team A buzzes in, Enter for a correct answer, then Enter on
# every window that opens (it stops the die or the card, then takes it) until the backup counts
# the question.
play_question() {
    local folder=$1 board=$2 window
    press "$board" a
    sleep 0.3
    press "$board" Return
    if ! wait_for "$window_seconds" 'window_named サイコロ >/dev/null'; then
        fail "A and Enter opened no dice window"
        return 1
    fi
    local deadline=$((SECONDS + 60))
    while [ "$(first_backup_line "$folder")" != 1 ] && [ "$SECONDS" -lt "$deadline" ]; do
        window=$(other_windows | head -n 1)
        [ -n "$window" ] && press "$window" Return
        sleep 0.7
    done
    if [ "$(first_backup_line "$folder")" = 1 ]; then
        pass "a whole question from the keys: the backup counts 1 question ($(sed -n 2p "$folder/_ztbak.tmp" | tr -d '\r') for team A)"
    else
        fail "the question did not close from the keys within a minute"
        return 1
    fi
    if wait_for "$window_seconds" '[ -z "$(other_windows)" ]'; then
        pass "no window is left open on the idle board"
    else
        fail "a window is left open: $(xdotool getwindowname "$(other_windows | head -n 1)")"
    fi
}

# The message of a second copy, which prints it in the system's code page (932) as well.
second_copy_said_running() {
    iconv -f CP932 -t UTF-8 "$work/$1.err" 2>/dev/null | grep -q "このフォルダーではすでにゲームが実行中です。"
}

check_second_copy() {
    local label=$1 folder=$2 cwd=$3 program=$4 first=$5 before second message
    shift 5
    before=$(fingerprint "$folder"; ls -A "$folder")
    start_windows_game "$label-second" "$program" "$cwd" "$@"
    second=$game_pid
    if wait_for "$start_seconds" 'second_copy_said_running "$label-second"'; then
        pass "a second copy in the same folder says 「このフォルダーではすでにゲームが実行中です。」"
    else
        fail "a second copy did not say that a game is running: $(head -c 300 "$work/$label-second.err")"
    fi
    # It shows the same in a message box and ends once that is closed.
    message=
    wait_for "$window_seconds" 'message=$(window_named Zentorra)'
    [ -n "$message" ] && press "$message" Return
    if wait_for "$window_seconds" '! kill -0 "$second" 2>/dev/null'; then
        wait "$second"
        local status=$?
        [ "$status" -ne 0 ] && pass "the second copy ended with status $status" ||
            fail "the second copy ended with status 0"
    else
        fail "the second copy did not end after its message"
        end_game "$second"
    fi
    [ "$(fingerprint "$folder"; ls -A "$folder")" = "$before" ] &&
        pass "the second copy touched no file" || fail "the second copy changed the folder"
    kill -0 "$first" 2>/dev/null && pass "the first copy plays on" || fail "the first copy ended"
}

# The whole round in one folder: play_game LABEL PROGRAM FOLDER CWD [ARGUMENT...], where FOLDER
# is where the game keeps its files and CWD where it is started.
play_game() {
    local label=$1 program=$2 folder=$3 cwd=$4 board t0
    shift 4
    t0=$(now)
    start_windows_game "$label" "$program" "$cwd" "$@"
    local first=$game_pid
    if ! wait_for "$start_seconds" 'board=$(window_named "$board_name") && [ -f "$folder/_ztbak.tmp" ]'; then
        fail "the board did not open: $(head -c 400 "$work/$label.err")"
        end_game "$first"
        return 1
    fi
    pass "the board opened after $(elapsed "$t0" "$(now)") s in $(windows_path "$folder")"
    local size
    size=$(window_size "$board")
    [ "$size" = 632x453 ] && pass "the board's client area is 632 x 453" ||
        fail "the board's client area is $size, not 632 x 453"
    wait_painted "$board" "$work/$label-start.png" ||
        fail "the board was not painted within $window_seconds s"

    play_question "$folder" "$board" || { end_game "$first"; return 1; }
    backup_has_crlf_lines "$folder" && pass "every line of the backup ends in CR LF" ||
        fail "the backup's lines do not all end in CR LF: $(od -c "$folder/_ztbak.tmp" | head -n 3)"
    sleep 0.5
    grab "$board" "$work/$label-after.png"
    local saved
    saved=$(cat "$folder/_ztbak.tmp")
    cp -p "$folder/_ztbak.tmp" "$work/$label-backup.tmp"

    check_second_copy "$label" "$folder" "$cwd" "$program" "$first" "$@"

    end_game "$first"
    [ -f "$folder/_ztbak.lock" ] && note "killed; its lock is left behind, as after a crash"
    start_windows_game "$label-restart" "$program" "$cwd" "$@"
    local restarted=$game_pid question
    game_board=
    if ! wait_for "$start_seconds" 'question=$(window_named バックアップファイル)'; then
        fail "the next start offered no restore: $(iconv -f CP932 -t UTF-8 "$work/$label-restart.err" | head -c 400)"
        end_game "$restarted"
        return 1
    fi
    grab "$question" "$work/$label-restore-question.png"
    press "$question" Return
    if wait_for "$window_seconds" 'board=$(window_named "$board_name")'; then
        sleep 1
        grab "$board" "$work/$label-restored.png"
        local differing
        differing=$(compare -metric AE "$work/$label-after.png" "$work/$label-restored.png" null: 2>&1)
        if [ "$differing" = 0 ] && [ "$(cat "$folder/_ztbak.tmp")" = "$saved" ]; then
            pass "after the kill, Yes restores the board pixel for pixel as it was"
        else
            fail "the restored board differs in $differing pixels from the board before the kill"
        fi
    else
        fail "no board after the restore"
    fi
    game_pid=$restarted
    game_board=$board
    check_record_goes_on "$folder"
}

# The game's record in the folder, as on Linux: one file, in UTF-8 with its byte order mark and
# CR LF lines, its 開始 line, a line closing the question played, and the 復元 line of the restore
# last, in the same file.
check_record_goes_on() {
    local folder=$1 records
    records=("$folder"/zentorra-*.csv)
    if [ "${#records[@]}" -ne 1 ] || [ ! -f "${records[0]}" ]; then
        fail "the folder holds ${#records[@]} records, not one: ${records[*]}"
        return
    fi
    local said
    if said=$(python3 - "${records[0]}" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
if not data.startswith(b"\xef\xbb\xbf") or lines[-1] != b"" or b"\n" in b"".join(lines):
    sys.exit("not UTF-8 with its byte order mark and CR LF lines")
events = [line.decode("utf-8").split(",")[2] for line in lines[1:-1]]
closing = {"正解", "誤答", "スルー"}
if events[0] != "開始" or events[-1] != "復元" or not closing & set(events):
    sys.exit("its events are " + " ".join(events))
print(" ".join(events))
EOF
    ); then
        pass "one record, its lines: $said"
    else
        fail "the record $(basename "${records[0]}"): $said"
    fi
}

# Zooms the board in and back, which the game keeps among its settings, and says where those
# went: check_settings_file INI_FILE.
check_settings_file() {
    local ini=$1
    if [ -n "${game_board:-}" ]; then
        press "$game_board" ctrl+plus
        sleep 1
        press "$game_board" ctrl+0
    fi
    if wait_for 10 '[ -f "$ini" ]'; then
        pass "the settings are kept in $(windows_path "$ini")"
    elif grep -q '^\[Software\\\\Zentorra' "$WINEPREFIX/user.reg"; then
        skip "the settings are kept in the registry (HKEY_CURRENT_USER\\Software\\Zentorra), not yet in $(windows_path "$ini")"
    else
        skip "no settings file $(windows_path "$ini") yet"
    fi
}

play_installed_game() {
    checking "the installed zentorra.exe, as its Start-menu entry starts it"
    local folder cwd program arguments=()
    program="$(install_folder)/zentorra.exe"
    if timeout 120 wine "$program" --help 2>&1 | grep -q -- --documents; then
        folder="$profile/Documents/Zentorra"
        cwd=$(install_folder)
        arguments=(--documents)
    else
        skip "zentorra.exe has no --documents yet: the game is started in a folder of its own instead"
        folder="$profile/Documents/クイズ 大会"
        mkdir -p "$folder"
        cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
        cwd=$folder
    fi
    play_game installed "$program" "$folder" "$cwd" "${arguments[@]}"
    if [ "${#arguments[@]}" -gt 0 ]; then
        cmp -s "$folder/icdata.csv" "$repo/data/icdata.csv" && cmp -s "$folder/carddata.csv" "$repo/data/carddata.csv" &&
            pass "--documents made Documents\\Zentorra with the shipped course and cards" ||
            fail "--documents did not copy the shipped course and cards into Documents\\Zentorra"
    fi
    check_settings_file "$profile/AppData/Roaming/Zentorra/Zentorra.ini"
    end_game "$game_pid"
}

play_zipped_game() {
    checking "zentorra.exe from the unpacked zip, double-clicked (started in its own folder)"
    play_game zip "$zip_program_folder/zentorra.exe" "$zip_program_folder" "$zip_program_folder"
    check_full_screen
    compare_with_linux_board "$work/zip-start.png" "$work/zip-after.png" "$zip_program_folder"
    check_settings_file "$zip_program_folder/Zentorra.ini"
    end_game "$game_pid"
    rm -f "$zip_program_folder"/_ztbak.*
}

# Explorer runs a program double-clicked inside a zip from a copy in a temporary folder named
# after the zip, without the files beside it: the game should say to extract the zip first.
check_started_inside_zip() {
    checking "zentorra.exe started from inside the zip, as Explorer does without extracting it"
    local temporary="$profile/AppData/Local/Temp/Temp1_$zip_folder_name.zip" message= board= status
    mkdir -p "$temporary"
    unzip_into "$zip" "$temporary"
    local program="$temporary/zentorra.exe"
    start_windows_game inside-zip "$program" "$temporary"
    local game=$game_pid
    if ! wait_for "$start_seconds" \
        'board=$(window_named "$board_name") || { message=$(other_windows | head -n 1); [ -n "$message" ]; }'; then
        fail "neither a board nor a message within $start_seconds s"
    elif [ -n "${board:-}" ]; then
        skip "the game does not yet tell that it runs inside a zip: it opened its board"
    else
        note "it says: $(xdotool getwindowname "$message")"
        grab "$message" "$work/inside-zip-message.png"
        press "$message" Return
        if wait_for "$window_seconds" '! kill -0 "$game" 2>/dev/null'; then
            wait "$game"
            status=$?
            [ "$status" -ne 0 ] && pass "a message box, then the program ends (status $status) without opening its board" ||
                fail "the program ended with status 0 after its message"
        else
            fail "the program did not end after its message"
        fi
        [ -e "$temporary/_ztbak.tmp" ] && fail "it started a game inside the zip's temporary folder"
    fi
    end_game "$game"
}

# Qt's own Japanese texts (the はい and いいえ of the restore question) come from the
# translations folder that qt.conf names: without that folder the same question looks otherwise.
check_qt_translations() {
    checking "Qt's Japanese translations are found through qt.conf"
    local program_copy="$profile/Desktop/訳なし" folder="$profile/Documents/訳なし" question= game
    local with="$work/zip-restore-question.png" without="$work/untranslated-restore-question.png"
    [ -f "$with" ] && [ -f "$work/zip-backup.tmp" ] || { fail "no restore question of the zip's game to compare with"; return; }
    rm -rf "$program_copy" "$folder"
    cp -r "$zip_program_folder" "$program_copy"
    rm -rf "$program_copy/translations" "$program_copy"/_ztbak.* "$program_copy/Zentorra.ini"
    mkdir -p "$folder"
    cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
    cp -p "$work/zip-backup.tmp" "$folder/_ztbak.tmp"
    start_windows_game untranslated "$program_copy/zentorra.exe" "$folder"
    game=$game_pid
    if wait_for "$start_seconds" 'question=$(window_named バックアップファイル)'; then
        sleep 0.5
        grab "$question" "$without"
        if [ "$(compare -metric AE "$with" "$without" null: 2>&1)" != 0 ]; then
            pass "the restore question's buttons change when the translations folder is taken away"
        else
            fail "the restore question looks the same without the translations folder"
        fi
    else
        fail "the copy without translations asked no restore question"
    fi
    end_game "$game"
}

# F11 fills the monitor with the board, and F11 again brings back the window at its size.
check_full_screen() {
    [ -n "${game_board:-}" ] || return
    press "$game_board" F11
    if wait_for "$window_seconds" '[ "$(window_size "$game_board")" = 1280x1024 ]'; then
        pass "F11 fills the 1280 x 1024 monitor with the board"
    else
        fail "after F11 the board is $(window_size "$game_board"), not the monitor's 1280x1024"
    fi
    press "$game_board" F11
    wait_for "$window_seconds" '[ "$(window_size "$game_board")" = 632x453 ]' &&
        pass "F11 again brings back the board's window at 632 x 453" ||
        fail "after F11 again the board is $(window_size "$game_board")"
}

# A game folder whose Windows path is just under the 260 characters that Windows (and Wine) allow
# a working folder, so that the backup's path and its temporary file's are longer than that.
check_long_path() {
    checking "a game whose backup's path is longer than 260 characters"
    local documents="$profile/Documents" folder board= relative
    relative=$(python3 - "C:\\users\\$windows_user\\Documents" <<'EOF'
import sys
length, parts = len(sys.argv[1]), []
while length + 1 + 40 < 250:
    parts.append(f"クイズ大会の記録を残しておくための長い名前のフォルダ その{len(parts) + 1}"[:40])
    length += 1 + len(parts[-1])
parts.append("記" * (250 - length - 1))
print("/".join(parts))
EOF
)
    rm -rf "$documents/${relative%%/*}"
    folder="$documents/$relative"
    mkdir -p "$folder"
    cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$folder/"
    # Counted here: winepath itself cuts paths at 260 bytes.
    local length
    length=$(python3 -c 'import os, sys; print(len("C:\\" + os.path.relpath(sys.argv[1], sys.argv[2]) + "\\_ztbak.tmp"))' \
        "$folder" "$WINEPREFIX/drive_c")
    note "the backup's Windows path has $length characters"
    start_windows_game long-path "$zip_program_folder/zentorra.exe" "$folder"
    if wait_for "$start_seconds" 'board=$(window_named "$board_name") && [ -f "$folder/_ztbak.tmp" ]'; then
        pass "the board opened there and the backup was written"
        wait_painted "$board" "$work/long-path-start.png"
        play_question "$folder" "$board"
    else
        fail "no board or no backup in the long folder: $(iconv -f CP932 -t UTF-8 "$work/long-path.err" | head -c 300)"
    fi
    end_game "$game_pid"
}
