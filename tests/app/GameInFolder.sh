# Shell set-up for the tests that start the real game in a folder of their own, sourced by them
# after `set -u` (or `set -euo pipefail`). Sourcing it makes the folder and arranges that every
# game started through it is killed and the folder removed when the test ends.
#   $folder                          the test's temporary folder; start_game uses game/ as the
#                                    game's working folder, home/ as its HOME, err for what it
#                                    writes to standard error
#   $pids, $pid                      the games still running, and the last one started
#   fail MESSAGE                     prints the failure and ends the test
#   wait_for SECONDS CONDITION       waits up to SECONDS for a shell condition, checking it ten
#                                    times a second; fails (status 1) when it never holds
#   copy_course DATA_DIR FOLDER      copies the shipped course and cards from DATA_DIR into
#                                    FOLDER, which is made when missing
#   start_game_in FOLDER ERR_FILE [VAR=VALUE ...] GAME [ARGUMENT ...]
#                                    starts the game in FOLDER in the background with the
#                                    variables given, its standard error written to ERR_FILE
#   start_game DATA_DIR [VAR=VALUE ...] GAME [ARGUMENT ...]
#                                    copies the course into game/ and starts the game there, with
#                                    a HOME and settings (XDG_CONFIG_HOME) of its own
#   stop_game [PID]                  kills a game (by default the last one) and waits for it
folder=$(mktemp -d)
pids=()
pid=
cleanup() {
    local running
    for running in "${pids[@]}"; do kill -9 "$running" 2>/dev/null; done
    rm -rf "$folder"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../WaitFor.sh"

copy_course() {
    mkdir -p "$2"
    cp "$1/icdata.csv" "$1/carddata.csv" "$2/"
}

start_game_in() {
    local where=$1 errors=$2
    shift 2
    # env replaces itself with the game, so that $pid is the game's own process.
    (cd "$where" && exec env "$@" 2>"$errors") &
    pid=$!
    pids+=("$pid")
}

start_game() {
    local data=$1
    shift
    mkdir "$folder/home"
    copy_course "$data" "$folder/game"
    start_game_in "$folder/game" "$folder/err" HOME="$folder/home" \
        XDG_CONFIG_HOME="$folder/home/.config" "$@"
}

stop_game() {
    local ended=${1:-$pid} running kept=()
    kill -9 "$ended" 2>/dev/null || true
    wait "$ended" 2>/dev/null || true
    for running in "${pids[@]}"; do
        [ "$running" = "$ended" ] || kept+=("$running")
    done
    pids=("${kept[@]}")
    [ "$ended" = "$pid" ] && pid=
    return 0
}
