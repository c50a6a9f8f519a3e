# What the tests over delayed links share, sourced after DelayedLinks.sh: the judge started in
# the game's namespace with its commands on a pipe, its output in a log, and everything ended
# however the test ends.
#   netns_begin PREFIX         skips the test (exit 77) when no namespaces can be made, else makes
#                              the game's namespace and a work folder ($work)
#   judge_start JUDGE          starts the judge in the game's namespace; $join is its address
#   judge_say COMMAND          sends the judge a command
#   judge_lines PATTERN        the judge's output lines that match (grep -E)
#   fail MESSAGE               says what went wrong, with the judge's log, and fails the test

source "$(dirname "${BASH_SOURCE[0]}")/../WaitFor.sh"
source "$(dirname "${BASH_SOURCE[0]}")/DelayedLinks.sh"

netns_begin() {
    local why
    why=$(links_supported) || { echo "SKIP: $why"; exit 77; }
    why=$(links_tools_missing)
    [ -z "$why" ] || { echo "FAIL: missing $why: tools/install-deps.sh --phone-tests" >&2; exit 1; }
    remove_stale_namespaces
    work=$(mktemp -d)
    judge_pid=
    trap netns_end EXIT
    links_start "$1" || fail "the namespaces could not be made"
}

# A run killed outright (a test's time-out) leaves its namespaces and their processes behind:
# those of these tests whose shell is gone are ended and removed.
remove_stale_namespaces() {
    local ns owner pid
    for ns in $(ip netns list | awk '{ print $1 }' | grep -E '^zt[fc][0-9]+[gmp][0-9]*$'); do
        owner=$(echo "$ns" | sed -E 's/^zt[fc]([0-9]+).*/\1/')
        kill -0 "$owner" 2>/dev/null && continue
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill "$pid" 2>/dev/null
        done
        ip netns del "$ns" 2>/dev/null
    done
}

netns_end() {
    exec 7>&-
    links_stop
    [ -n "$judge_pid" ] && wait "$judge_pid" 2>/dev/null
    rm -rf "$work"
}

fail() {
    echo "FAIL: $1" >&2
    echo "--- the judge's output:" >&2
    cat "$work/judge.log" >&2 2>/dev/null
    exit 1
}

judge_start() {
    mkfifo "$work/judge.in"
    in_game "$1" 8040 <"$work/judge.in" >"$work/judge.log" 2>&1 &
    judge_pid=$!
    exec 7>"$work/judge.in"
    wait_for 20 'grep -q "^join " "$work/judge.log"' || fail "the judge did not start listening"
    join=$(sed -n 's/^join //p' "$work/judge.log" | head -n 1)
    # The phones reach the game at its namespace's address, whatever the server chose to print.
    join="http://$game_address:${join#http://*:}"
}

judge_say() { echo "$1" >&7; }
judge_lines() { grep -E "$1" "$work/judge.log"; }
