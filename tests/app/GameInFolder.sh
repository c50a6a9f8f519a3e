# Shell set-up for the tests that start the real game in a folder of their own, sourced by them
# after `set -u`. Sourcing it makes the folder and arranges that the game is killed and the folder
# removed when the test ends.
#   $folder                          the test's temporary folder: game/ is the game's working
#                                    folder, home/ its HOME, err what it writes to standard error
#   fail MESSAGE                     prints the failure and ends the test
#   start_game DATA_DIR [VAR=VALUE ...] GAME [ARGUMENT ...]
#                                    copies the shipped course and cards from DATA_DIR into
#                                    game/ and starts the game there in the background, with
#                                    settings of its own (XDG_CONFIG_HOME) and the variables
#                                    given; $pid is the game
folder=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_game() {
    local data=$1
    shift
    mkdir "$folder/game" "$folder/home"
    cp "$data/icdata.csv" "$data/carddata.csv" "$folder/game/"
    # env replaces itself with the game, so that $pid is the game's own process.
    (cd "$folder/game" && HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" \
        exec env "$@" 2>"$folder/err") &
    pid=$!
}
