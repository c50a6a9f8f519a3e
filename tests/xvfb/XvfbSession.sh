# Shell functions for a virtual X display of one's own, sourced by the Xvfb test's runner, by the
# CPU probe of the figures, by the Windows tests and by the README's screenshots.
#   start_xvfb [WxHxD ...] [-- XVFB_ARGUMENT ...]
#                                  starts Xvfb on a free display number and exports DISPLAY:
#                                  one X screen per size given, then Xvfb's own arguments after
#                                  `--` as they stand (`start_xvfb -- -screen 0 1280x1024x24
#                                  +xinerama`); $xvfb_pid is the server
#   stop_xvfb                      ends that server

# Xvfb picks the display number itself (-displayfd) and writes it once the server accepts
# clients, so two runs at the same time never race for one number and nobody sleeps blindly.
start_xvfb() {
    local arguments=() screen=0 numberfile
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        arguments+=(-screen "$screen" "$1")
        screen=$((screen + 1))
        shift
    done
    if [ $# -gt 0 ]; then
        shift
        arguments+=("$@")
    fi
    numberfile=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp "${arguments[@]}" 3>"$numberfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 200); do
        if grep -q '^[0-9]' "$numberfile" 2>/dev/null; then
            export DISPLAY=":$(head -n 1 "$numberfile")"
            rm -f "$numberfile"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberfile"
    echo "Xvfb did not start" >&2
    stop_xvfb
    return 1
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        # Quietly, and never failing a caller under `set -e`: the server may have ended already.
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
