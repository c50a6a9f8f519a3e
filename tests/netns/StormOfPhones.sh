#!/bin/bash
# A hundred phones joined on the loopback address while presses storm in, ten from each phone:
# every press reaches the judgement once, none lost and none doubled, each phone's under its own
# number; the server's memory stays bounded; and it still answers a command from its own side
# (as the game still takes a key) while the storm goes on.
#   StormOfPhones.sh JUDGE NODE_FOLDER
set -u
judge=$1
node_folder=$2
phones=100
presses_each=10
# The server's memory may grow by this much from the phones joined to the storm's end.
most_growth_kib=$((32 * 1024))
source "$(dirname "$0")/../WaitFor.sh"
# Under AddressSanitizer freed blocks wait in a quarantine of 256 MB before reuse, which would
# count as growth here: none for this test, whose bound is on memory held, not on errors.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

work=$(mktemp -d)
judge_pid= storm_pid=
end() {
    exec 7>&- 8>&-
    [ -n "$storm_pid" ] && kill "$storm_pid" 2>/dev/null && wait "$storm_pid" 2>/dev/null
    [ -n "$judge_pid" ] && kill "$judge_pid" 2>/dev/null && wait "$judge_pid" 2>/dev/null
    rm -rf "$work"
}
trap end EXIT
fail() {
    echo "FAIL: $1" >&2
    echo "--- the storm's output:" >&2
    cat "$work/storm.log" >&2 2>/dev/null
    echo "--- the judge's last lines:" >&2
    tail -n 20 "$work/judge.log" >&2 2>/dev/null
    exit 1
}
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$judge_pid/status"; }

mkfifo "$work/judge.in" "$work/storm.in"
"$judge" 8040 <"$work/judge.in" >"$work/judge.log" 2>&1 &
judge_pid=$!
exec 7>"$work/judge.in"
wait_for 20 'grep -q "^join " "$work/judge.log"' || fail "the judge did not start listening"
join=$(sed -n 's/^join //p' "$work/judge.log" | head -n 1)
# Only the loopback address: whichever address the server chose to print.
join="http://127.0.0.1:${join#http://*:}"

timeout 120 node "$node_folder/Storm.mjs" "$join" "$phones" "$presses_each" \
    <"$work/storm.in" >"$work/storm.log" 2>&1 &
storm_pid=$!
exec 8>"$work/storm.in"
wait_for 30 'grep -q "^joined " "$work/storm.log"' || fail "the phones did not all join"
joined_kib=$(rss_kib)

# While the storm goes on, the judge's own side is answered.
echo ping >&7
wait_for 2 'grep -q "^pong" "$work/judge.log"' || fail "the server did not answer during the storm"
grep -q "^sent all" "$work/storm.log" && echo "(the storm had ended before the answer)"

wait_for 60 'grep -q "^sent all" "$work/storm.log"' || fail "the storm did not end"
sent=$(sed -n 's/^sent all //p' "$work/storm.log")
count_presses() { grep -c "^press " "$work/judge.log"; }
wait_for 10 '[ "$(count_presses)" -ge "$sent" ]'
sleep 1  # a doubled press would come just after the last one
stormed_kib=$(rss_kib)

status=0
[ "$(count_presses)" -eq "$sent" ] ||
    { echo "presses sent: $sent, reached the judgement: $(count_presses)"; status=1; }
for team in 0 1 2 3; do
    sent_team=$(sed -n "s/^sent $team //p" "$work/storm.log")
    got_team=$(grep -c "^press $team " "$work/judge.log")
    [ "$sent_team" -eq "$got_team" ] ||
        { echo "team $team: sent $sent_team presses, the judge got $got_team"; status=1; }
done
# Each phone's presses under its own number: $phones numbers, $presses_each presses each.
per_phone=$(awk '/^press / { count[$4]++ } END { for (id in count) print count[id] }' \
    "$work/judge.log" | sort -n | uniq -c)
[ "$per_phone" = "$(printf '%7d %d' "$phones" "$presses_each")" ] ||
    { echo "presses per phone number (how many numbers, presses):"; echo "$per_phone"; status=1; }
# Every batch was decided, and none held a press twice.
decided=$(awk '/^decided / { n += NF - 1 } END { print n + 0 }' "$work/judge.log")
[ "$decided" -eq "$sent" ] || { echo "presses decided: $decided of $sent"; status=1; }

growth=$((stormed_kib - joined_kib))
echo "server memory: $((joined_kib / 1024)) MiB with $phones phones joined," \
    "$((stormed_kib / 1024)) MiB after $sent presses (growth $growth KiB)"
[ "$growth" -le "$most_growth_kib" ] ||
    { echo "the server's memory grew by $growth KiB in the storm"; status=1; }
[ "$status" -eq 0 ] || fail "the storm was not handled press for press"
echo quit >&8
echo quit >&7
echo "$sent presses from $phones phones: each reached the judgement once"
