#!/usr/bin/env bash
# The desktop launcher makes the user's game folder on first use with copies of the default
# course and cards, starts the game in it, and never overwrites a file the user has edited.
#   bash LauncherTest.sh LAUNCHER DATA_FOLDER
set -euo pipefail
launcher=$1
data=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/installed prefix"  # a space, to prove the paths are quoted
mkdir -p "$prefix/bin" "$prefix/share/zentorra" "$root/home of user"
cp "$launcher" "$prefix/bin/zentorra-launch"
cp "$data/icdata.csv" "$data/carddata.csv" "$prefix/share/zentorra/"
# A stand-in for the game that records where it was started.
cat > "$prefix/bin/zentorra" <<'GAME'
#!/bin/sh
pwd > "$HOME/started-in"
GAME
chmod +x "$prefix/bin/zentorra-launch" "$prefix/bin/zentorra"
export HOME="$root/home of user"
folder="$HOME/Zentorra"

"$prefix/bin/zentorra-launch"
[ -d "$folder" ] || fail "the game folder was not made"
cmp -s "$folder/icdata.csv" "$data/icdata.csv" || fail "icdata.csv is not a copy of the default"
cmp -s "$folder/carddata.csv" "$data/carddata.csv" || fail "carddata.csv is not a copy of the default"
[ "$(cat "$HOME/started-in")" = "$folder" ] || fail "the game did not start in its folder"

printf 'my own course\r\n' > "$folder/icdata.csv"
rm "$folder/carddata.csv"
"$prefix/bin/zentorra-launch"
[ "$(cat "$folder/icdata.csv")" = "$(printf 'my own course\r')" ] || fail "an edited file was overwritten"
cmp -s "$folder/carddata.csv" "$data/carddata.csv" || fail "a missing file was not copied again"

# Started through a link, as a menu may do, it still finds its defaults.
ln -s "$prefix/bin/zentorra-launch" "$root/link"
rm "$folder/carddata.csv"
"$root/link"
cmp -s "$folder/carddata.csv" "$data/carddata.csv" || fail "started through a link, the defaults were not found"
echo "launcher: ok"
