#!/bin/bash
# Two phones on links of very different delay, 10 ± 3 ms and 120 ± 30 ms each way, in network
# namespaces of their own, press a few tens of milliseconds apart: the earlier press wins, even
# when it is the one that arrives later. A last round, the fast phone pressing first, shows that
# the judgement does not simply favour the slow link.
#   FairnessOverDelayedLinks.sh JUDGE NODE_FOLDER
set -u
judge=$1
node_folder=$2
source "$(dirname "$0")/Namespaces.sh"
netns_begin "ztf$$"
links_add_phone 1 10 3 || fail "the fast link could not be made"
links_add_phone 2 120 30 || fail "the slow link could not be made"
judge_start "$judge"

fast_team=0
slow_team=1
# Gaps between the two presses, in ms; negative: the fast phone presses first.
gaps=(40 30 50 40 60 -40)
# Six seconds of clock exchanges first, then a round every two seconds.
start=$(($(date +%s%3N) + 6000))
slow_moments=() fast_moments=()
for i in "${!gaps[@]}"; do
    round=$((start + 2000 * i))
    gap=${gaps[i]}
    if [ "$gap" -ge 0 ]; then
        slow_moments+=("$round") fast_moments+=("$((round + gap))")
    else
        fast_moments+=("$round") slow_moments+=("$((round - gap))")
    fi
done
in_phone 1 timeout 60 node "$node_folder/PressAt.mjs" "$join" "$fast_team" "${fast_moments[@]}" \
    >"$work/fast.log" 2>&1 &
fast_pid=$!
in_phone 2 timeout 60 node "$node_folder/PressAt.mjs" "$join" "$slow_team" "${slow_moments[@]}" \
    >"$work/slow.log" 2>&1 &
slow_pid=$!
wait "$fast_pid" || fail "the fast phone failed: $(cat "$work/fast.log")"
wait "$slow_pid" || fail "the slow phone failed: $(cat "$work/slow.log")"
wait_for 5 '[ "$(judge_lines "^decided" | wc -l)" -ge "${#gaps[@]}" ]' ||
    fail "the judge decided $(judge_lines "^decided" | wc -l) of ${#gaps[@]} rounds"

judge_say phones
wait_for 5 'judge_lines "^end" >/dev/null'
echo "the phones' links as the game measured them (id team state rtt one-way spread):"
judge_lines "^phone "

# How far the game's measure of a gap may be off: the clock sync's error on the jittered link.
gap_tolerance=25
status=0
mapfile -t decisions < <(judge_lines "^decided")
# One batch a round; only the last round, where the fast phone presses first, may leave the slow
# press to a batch of its own after the window. Any other extra batch would shift the rounds.
extra=$((${#decisions[@]} - ${#gaps[@]}))
last=${decisions[-1]#decided }
if [ "$extra" -gt 1 ] || { [ "$extra" -eq 1 ] && ! [[ "$last" =~ ^$slow_team@[0-9]+$ ]]; }; then
    fail "the judge made ${#decisions[@]} batches of ${#gaps[@]} rounds: $(printf '%s; ' "${decisions[@]}")"
fi
for i in "${!gaps[@]}"; do
    gap=${gaps[i]}
    expected=$([ "$gap" -ge 0 ] && echo "$slow_team" || echo "$fast_team")
    read -r -a presses <<<"${decisions[i]#decided }"
    first=${presses[0]%@*}
    if [ "$first" != "$expected" ]; then
        echo "round $i (gap $gap ms): team $first won, but team $expected pressed first: ${decisions[i]}"
        status=1
        continue
    fi
    # A slow press after a fast one may come after the window: the fast one won all the same.
    if [ "${#presses[@]}" -lt 2 ]; then
        echo "round $i (gap $gap ms): team $first won, as it pressed first (alone in the window)"
        continue
    fi
    # The game's measure of the gap, from the two press times on its clock.
    measured=$((${presses[1]#*@} - ${presses[0]#*@}))
    off=$((measured - ${gap#-}))
    if [ "${off#-}" -gt "$gap_tolerance" ]; then
        echo "round $i (gap $gap ms): the game measured a gap of $measured ms: ${decisions[i]}"
        status=1
    else
        echo "round $i (gap $gap ms): team $first won, as it pressed first, by $measured ms"
    fi
done
[ "$status" -eq 0 ] || fail "the earlier press did not win every round"
judge_say quit
echo "every round went to the phone that pressed first"
