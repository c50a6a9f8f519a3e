#!/usr/bin/env bash
# The desktop launcher makes the user's game folder on first use with copies of the default
# course and cards, starts the game in it, and never overwrites a file the user has edited. Asked
# for the game's help or version it makes no folder, and without HOME it says what is missing.
#   bash LauncherTest.sh LAUNCHER DATA_FOLDER GAME
set -euo pipefail
launcher=$1
data=$2
game=$3
source "$(dirname "$0")/../app/GameInFolder.sh"

root=$folder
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
game_folder="$HOME/Zentorra"

"$prefix/bin/zentorra-launch"
[ -d "$game_folder" ] || fail "the game folder was not made"
cmp -s "$game_folder/icdata.csv" "$data/icdata.csv" || fail "icdata.csv is not a copy of the default"
cmp -s "$game_folder/carddata.csv" "$data/carddata.csv" || fail "carddata.csv is not a copy of the default"
[ "$(cat "$HOME/started-in")" = "$game_folder" ] || fail "the game did not start in its folder"

printf 'my own course\r\n' > "$game_folder/icdata.csv"
rm "$game_folder/carddata.csv"
"$prefix/bin/zentorra-launch"
[ "$(cat "$game_folder/icdata.csv")" = "$(printf 'my own course\r')" ] || fail "an edited file was overwritten"
cmp -s "$game_folder/carddata.csv" "$data/carddata.csv" || fail "a missing file was not copied again"

# Started through a link, as a menu may do, it still finds its defaults.
ln -s "$prefix/bin/zentorra-launch" "$root/link"
rm "$game_folder/carddata.csv"
"$root/link"
cmp -s "$game_folder/carddata.csv" "$data/carddata.csv" || fail "started through a link, the defaults were not found"

# The real game answers --version and --help through the launcher, and no folder is made for it,
# with HOME set or not set at all.
mkdir -p "$root/real/bin" "$root/real/share/zentorra" "$root/fresh home"
cp "$launcher" "$root/real/bin/zentorra-launch"
chmod +x "$root/real/bin/zentorra-launch"
ln -s "$(readlink -f "$game")" "$root/real/bin/zentorra"
for option in --version -v --help; do
    HOME="$root/fresh home" "$root/real/bin/zentorra-launch" "$option" > "$root/out" 2> "$root/err" ||
        fail "zentorra-launch $option failed: $(cat "$root/err")"
    grep -q "Zentorra\|zentorra" "$root/out" || fail "zentorra-launch $option printed nothing of the game"
    [ ! -e "$root/fresh home/Zentorra" ] || fail "zentorra-launch $option made the game folder"
    env -u HOME "$root/real/bin/zentorra-launch" "$option" > "$root/out" 2> "$root/err" ||
        fail "zentorra-launch $option without HOME failed: $(cat "$root/err")"
    cmp -s "$root/out" /dev/null && fail "zentorra-launch $option without HOME printed nothing"
done

# Without HOME, or with an empty one, a start says so instead of failing in the shell, and makes
# no folder anywhere (not in the folder it was started from either).
mkdir "$root/started here"
for how in unset empty; do
    status=0
    if [ "$how" = unset ]; then
        (cd "$root/started here" && env -u HOME "$prefix/bin/zentorra-launch") 2> "$root/err" || status=$?
    else
        (cd "$root/started here" && HOME= "$prefix/bin/zentorra-launch") 2> "$root/err" || status=$?
    fi
    [ "$status" -ne 0 ] || fail "with HOME $how the launcher reported success"
    grep -q "HOME is not set" "$root/err" || fail "with HOME $how the message does not name HOME: $(cat "$root/err")"
    grep -q "parameter not set\|unbound variable" "$root/err" && fail "with HOME $how the shell failed: $(cat "$root/err")"
    [ -z "$(ls -A "$root/started here")" ] || fail "with HOME $how something was made where it started"
done
# In a Japanese locale the message is Japanese, as the game's are; LC_ALL wins over LANG.
(env -u HOME LANG=ja_JP.UTF-8 "$prefix/bin/zentorra-launch") 2> "$root/err" || true
grep -q "環境変数 HOME が設定されていない" "$root/err" || fail "the Japanese message is missing: $(cat "$root/err")"
(env -u HOME LANG=ja_JP.UTF-8 LC_ALL=C "$prefix/bin/zentorra-launch") 2> "$root/err" || true
grep -q "HOME is not set" "$root/err" || fail "LC_ALL=C did not give English: $(cat "$root/err")"
echo "launcher: ok"
