# wait_for SECONDS CONDITION: waits up to SECONDS for a shell condition, checking it ten times a
# second; false when it never held. Sourced by the shell tests' set-ups (tests/app/GameInFolder.sh,
# tests/windows/session.sh).
wait_for() {
    local seconds=$1 condition=$2 i
    for ((i = 0; i < seconds * 10; i++)); do
        eval "$condition" && return 0
        sleep 0.1
    done
    return 1
}
