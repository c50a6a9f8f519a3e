#!/bin/bash
# A phone whose link drops (its interface down for a few seconds, as when it leaves the Wi-Fi)
# comes back by itself to the same team, under the same number, and its presses count again. A
# phone the quiz master removes stays out: connecting and joining again, it is not listed as
# joined and its presses never reach the judgement.
#   PhonesComeBack.sh JUDGE NODE_FOLDER
set -u
judge=$1
node_folder=$2
source "$(dirname "$0")/Namespaces.sh"
netns_begin "ztc$$"
links_add_phone 1 20 5 || fail "the link could not be made"
judge_start "$judge"

team=2
mkfifo "$work/phone.in"
in_phone 1 timeout 120 node "$node_folder/StayingPhone.mjs" "$join" "$team" "staying-phone-1" \
    <"$work/phone.in" >"$work/phone.log" 2>&1 &
exec 8>"$work/phone.in"
phone_says() { grep -c "^$1\$" "$work/phone.log"; }
fail_phone() { echo "--- the phone's output:" >&2; cat "$work/phone.log" >&2; fail "$1"; }

# The listing of the phones, fresh from the judge: "ID TEAM connected|away" per phone.
listing() {
    local before
    before=$(judge_lines "^end" | wc -l)
    judge_say phones
    wait_for 5 '[ "$(judge_lines "^end" | wc -l)" -gt "$before" ]' || return 1
    # The last listing only: the phone lines before the last "end".
    awk '/^phone / { buffer = buffer $2 " " $3 " " $4 "\n" }
         /^end$/ { last = buffer; buffer = "" }
         END { printf "%s", last }' "$work/judge.log"
}
presses_of() { judge_lines "^press $team " | wc -l; }

wait_for 20 '[ "$(phone_says connected)" -ge 1 ]' || fail_phone "the phone never connected"
wait_for 10 'listing | grep -q " $team connected"' || fail "the phone is not listed as joined"
id=$(listing | awk '{ print $1 }')
echo "joined as phone $id of team $team"
echo press >&8
wait_for 5 '[ "$(presses_of)" -eq 1 ]' || fail_phone "the first press never reached the judge"

# The link drops for four seconds: the phone notices the silence and connects again once the
# link is back, with the same phone id; the game lists it under the same number and team.
links_set_phone_up 1 down
wait_for 10 '[ "$(phone_says closed)" -ge 1 ]' || fail_phone "the phone did not notice the link gone"
sleep 4  # the link stays down a while, as it does when a phone leaves the hall's Wi-Fi
links_set_phone_up 1 up
wait_for 20 '[ "$(phone_says connected)" -ge 2 ]' || fail_phone "the phone did not come back"
wait_for 10 '[ "$(listing)" = "$id $team connected" ]' ||
    fail "after coming back the phones are listed as: $(listing)"
echo press >&8
wait_for 5 '[ "$(presses_of)" -eq 2 ]' || fail_phone "a press after coming back did not count"
judge_lines "^press $team " | tail -n 1 | grep -q " $id\$" ||
    fail "the press after coming back is not the same phone's"
echo "came back as phone $id of team $team, and its press counted"

# Removed by the quiz master: the phone is told so and closed; joining again changes nothing.
judge_say "remove $id"
wait_for 10 '[ "$(phone_says removed)" -ge 1 ]' || fail_phone "the removed phone was not told"
wait_for 10 '! listing | grep -q " connected$"' || fail "the removed phone is still listed joined"
echo rejoin >&8
sleep 2  # time for the phone to connect, join and be refused
echo press >&8
sleep 1  # and for its press to arrive, were it let in
[ "$(presses_of)" -eq 2 ] || fail_phone "a press of the removed phone reached the judge"
listing | grep -q " connected$" && fail "the removed phone is listed joined again: $(listing)"
echo "the removed phone stayed out"
echo quit >&8
judge_say quit
