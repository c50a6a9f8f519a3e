#!/bin/bash
# Runs a command on a virtual X display of its own, with one X screen per size given, and ends
# the display with it. The command's exit status is the script's.
#   RunUnderXvfb.sh WxHxD [WxHxD ...] -- COMMAND [ARGUMENT ...]
set -u
sizes=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    sizes+=("$1")
    shift
done
[ $# -gt 1 ] || { echo "usage: $0 WxHxD [WxHxD ...] -- COMMAND [ARGUMENT ...]" >&2; exit 2; }
shift
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done
source "$(dirname "$0")/XvfbSession.sh"
trap stop_xvfb EXIT
start_xvfb "${sizes[@]}" || exit 1
"$@"
