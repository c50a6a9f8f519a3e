#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: wine-run.sh WINEPREFIX DLL_FOLDER PROGRAM [ARG]...
# The Wine prefix lives in the build folder and is made on first use (once, even when several
# tests start at the same time); DLL_FOLDER (Qt's and the MinGW runtime's DLLs) is put on the
# program's PATH. The program's standard output loses the CR that Windows puts before each LF, so
# that what CTest reads is what the Linux build prints; the exit status is the program's.
set -euo pipefail
export WINEPREFIX=$1
dlls=$2
shift 2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.zentorra-ready" ]; then
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        touch "$WINEPREFIX/.zentorra-ready"
    fi
) 9>"$WINEPREFIX.lock"
# Wine shows the Linux file system as drive Z:.
export WINEPATH="Z:${dlls//\//\\}"
wine "$@" | sed -u 's/\r$//'
