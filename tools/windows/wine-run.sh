#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: wine-run.sh WINEPREFIX DLL_FOLDER PROGRAM [ARG]...
# The Wine prefix (for tests only) lives in the build folder and is made on first use (once, even when several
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
        wineboot -i >/dev/null 2>&1 9>&- || true
        # The tests open no window: Wine's null display driver spares every program the search
        # for a display and the desktop process that fails without one.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 9>&-
        wineserver -w
        touch "$WINEPREFIX/.zentorra-ready"
    fi
    # The programs Wine starts for a new session (services.exe and its kin) inherit the standard
    # output of the program that made them need a session, and CTest would wait for them to end
    # before it sees the test end. So the session is started here, with no output to hold, and
    # kept for a while after the last test.
    # Nothing started here may hold the lock either.
    if wineserver -p20 </dev/null >/dev/null 2>&1 9>&-; then
        wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX.lock"
# Wine shows the Linux file system as drive Z:.
export WINEPATH="Z:${dlls//\//\\}"
wine "$@" | sed -u 's/\r$//'
