# The phones as buzzers on Windows, sourced by run.sh: the zip's zentorra.exe started with
# --phones under Wine serves the buzzer page, and a phone of team B (tests/windows/phone_client.py,
# a Linux WebSocket client) joins over the loopback address, keeps its clock tied to the game's,
# presses, and is told it was first; the board shows it, and the question goes to team B.

# The join address the game printed on standard output, or nothing yet.
printed_join_address() {
    grep -ao 'http://[0-9.]*:[0-9]*/[A-Za-z0-9_-]*' "$work/$1.out" 2>/dev/null | head -n 1
}

# The status of an HTTP request for ADDRESS (a refusal page has its own).
http_status() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import sys, urllib.error, urllib.request
try:
    with urllib.request.urlopen(sys.argv[1], timeout=20) as reply:
        print(reply.status)
except urllib.error.HTTPError as error:
    print(error.code)
except OSError:
    print("none")
PYTHON
}

check_phones_on_zip_game() {
    checking "zentorra.exe from the zip, with --phones, serves the buzzer page on 127.0.0.1; a phone of team B joins and presses first"
    local folder="$profile/Desktop/電話 早押し" game board= printed= port code
    rm -rf "$folder"
    unzip_into "$zip" "$folder"
    start_windows_game phones "$folder/zentorra.exe" "$folder" --phones
    game=$game_pid
    if ! wait_for "$start_seconds" 'board=$(window_named "$board_name")'; then
        fail "no board within $start_seconds s: $(head -c 300 "$work/phones.err")"
        end_game "$game"
        return
    fi
    if ! wait_for "$window_seconds" 'printed=$(printed_join_address phones); [ -n "$printed" ]'; then
        fail "the game printed no join address: $(head -c 300 "$work/phones.out")"
        end_game "$game"
        return
    fi
    pass "it printed the join address $printed"
    # The game listens on every IPv4 address of the PC; the test's phone uses the loopback one.
    port=$(sed 's|http://[^:]*:\([0-9]*\)/.*|\1|' <<<"$printed")
    code=${printed##*/}
    local address="http://127.0.0.1:$port/$code" refused
    refused=$(http_status "http://127.0.0.1:$port/wrong-code")
    if [ "$refused" != 200 ] && [ "$refused" != none ]; then
        pass "without the join code the page is refused (HTTP $refused)"
    else
        fail "a request without the join code got ${refused}"
    fi
    wait_painted "$board" "$work/phones-before.png"
    /usr/bin/python3 "$here/phone_client.py" "$address" 1 >"$work/phone-b.log" 2>&1
    local status=$?
    if [ "$status" -eq 0 ] && grep -q '^page 200 [0-9]* csp' "$work/phone-b.log" &&
        grep -q '^page/page.js 200 [0-9]* csp' "$work/phone-b.log" &&
        grep -q '^joined 1' "$work/phone-b.log" && grep -q '^state first' "$work/phone-b.log"; then
        pass "the phone got the page, joined team B and was told 一番 (first): $(tr '\n' ';' <"$work/phone-b.log")"
    else
        fail "the phone of team B: $(tr '\n' ';' <"$work/phone-b.log")"
        end_game "$game"
        return
    fi
    # The board shows that a team is chosen: its row of buttons at the bottom (サイコロ, 誤答 and
    # CANCEL) is no longer the idle board's.
    local changed picture
    sleep 1
    grab "$board" "$work/phones-after.png"
    for picture in phones-before phones-after; do
        convert "$work/$picture.png" -gravity south -crop 100%x10%+0+0 +repage \
            "$work/$picture-buttons.png" 2>/dev/null
    done
    changed=$(compare -metric AE "$work/phones-before-buttons.png" "$work/phones-after-buttons.png" \
        null: 2>&1)
    if [ "${changed%% *}" -gt 0 ] 2>/dev/null; then
        pass "the board's buttons turned to a chosen team's after the phone's press ($changed pixels)"
    else
        fail "the board's buttons look as before the phone's press (${changed:-no picture})"
    fi
    play_question_of_team_b "$folder" "$board"
    end_game "$game"
}

# Enter takes the team the phone chose; every window that opens is taken with Enter until the
# backup counts the question: team B has moved and team A has not.
play_question_of_team_b() {
    local folder=$1 board=$2 window
    press "$board" Return
    if ! wait_for "$window_seconds" 'window_named サイコロ >/dev/null'; then
        fail "Enter after the phone's press opened no dice window"
        return
    fi
    local deadline=$((SECONDS + 60))
    while [ "$(first_backup_line "$folder")" != 1 ] && [ "$SECONDS" -lt "$deadline" ]; do
        window=$(other_windows | head -n 1)
        [ -n "$window" ] && press "$window" Return
        sleep 0.7
    done
    local team_a team_b
    team_a=$(sed -n 2p "$folder/_ztbak.tmp" 2>/dev/null | tr -d '\r')
    team_b=$(sed -n 3p "$folder/_ztbak.tmp" 2>/dev/null | tr -d '\r')
    if [ "$(first_backup_line "$folder")" = 1 ] && [ "${team_b%%,*}" != 0 ] &&
        [ "${team_a%%,*}" = 0 ]; then
        pass "the question went to team B: the backup has team B at $team_b, team A at $team_a"
    else
        fail "the question did not go to team B: the backup counts $(first_backup_line "$folder") questions, A $team_a, B $team_b"
    fi
}
