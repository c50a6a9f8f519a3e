#!/bin/bash
# Runs a figure program on a virtual X display of two X screens, 1280 x 1024 and 1920 x 1080,
# through Qt's xcb platform, as the game runs on a laptop driving a projector.
#   OnXvfb.sh PROGRAM [ARGUMENT...]
set -u
source "$(dirname "$0")/../tests/xvfb/XvfbSession.sh"
trap stop_xvfb EXIT
start_xvfb 1280x1024x24 1920x1080x24 || exit 1
runtime=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "$@"
