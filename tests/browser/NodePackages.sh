#!/bin/bash
# Installs the phones' tests' Node packages from the lock file, in the given folder of the build
# tree, exactly as pinned. No browser is downloaded: the tests use Debian's Chromium.
set -eu
command -v npm >/dev/null || { echo "npm is missing: apt-get install npm" >&2; exit 1; }
cd "$1"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
