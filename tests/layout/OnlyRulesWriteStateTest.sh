#!/bin/bash
# Only the rules write the game's state: outside the libraries of the rules (rules/, and below them
# state/, files/ and record/, which read a state from its files) every window, view and tool
# holds it as a const view. The one exception is the constructor of GameOnBoard (app/), no window,
# which makes the rules and hands them the state. A non-const GameState reference or pointer anywhere else, or a const_cast,
# fails this test with the line that has it.
set -u
root=$1
# What makes the rules and the board's window and wires them (no window): its constructor alone
# takes the state, to hand it to the rules.
owner=GameOnBoard

status=0
checked=0
while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    awk -v owner="$owner" -v name="${file#"$root"/}" '
        {
            rest = $0
            gsub(/const[[:space:]]+GameState[[:space:]]*[&*]/, "", rest)
            if (rest !~ /(^|[^[:alnum:]_])GameState[[:space:]]*[&*]/ && rest !~ /const_cast/) next
            if ($0 ~ ("^[[:space:]]*(" owner "::)?" owner "\\(GameState& state,")) next
            printf "%s:%d: the state is written outside the rules: %s\n", name, FNR, $0
            found = 1
        }
        END { exit found }' "$file" || status=1
done < <(find "$root" \( -path "$root/rules" -o -path "$root/state" -o -path "$root/files" \
                         -o -path "$root/record" -o -path "$root/tests" -o -path "$root/bench" \
                         -o -path "$root/tools" -o -path "$root/.*" -o -path "$root/build*" \) \
              -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if [[ $checked -eq 0 ]]; then
    echo "no source files found under $root"
    exit 1
fi
if [[ $status -eq 0 ]]; then
    echo "only the rules write the state: $checked files checked"
fi
exit $status
