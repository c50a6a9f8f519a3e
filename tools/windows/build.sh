#!/usr/bin/env bash
# Configures and builds the Windows cross build with its tests: build.sh [BUILD_DIR]
# (default build-windows). Installs what is missing and makes Qt for Windows first when this
# machine has none (tools/windows/qt.sh). Run the tests with `ctest` in BUILD_DIR.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build-windows}

bash "$repo/tools/install-deps.sh" --windows
qt=$(bash "$repo/tools/windows/qt.sh")
echo "Qt for Windows: $qt"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DZENTORRA_WINDOWS_QT="$qt" \
    -DZENTORRA_WERROR=ON -DZENTORRA_TESTS=ON
cmake --build "$build" -j "$(nproc)"
