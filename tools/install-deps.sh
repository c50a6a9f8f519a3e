#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, and only those that are
# missing: when everything is there, apt is not called at all.
set -euo pipefail

packages=(
    cmake ninja-build g++ make dpkg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl-dev qt6-translations-l10n qt6-l10n-tools help2man qt6-multimedia-dev
    qt6-base-private-dev
    # The phones' buzzer server: Qt WebSockets and Qt HTTP Server.
    qt6-websockets-dev qt6-httpserver-dev
    # The QR code of the phones' join address.
    libqrcodegencpp-dev
    fonts-ipafont-gothic
    xvfb xdotool
    # pdftotext and pdfinfo read back the results' PDF report in its tests.
    poppler-utils
)
case "${1:-}" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --screenshot) packages+=(xauth imagemagick) ;;
    # The phones' tests: a phone's browser, delayed links between network namespaces (vde2's
    # wirefilter), Node for the test phones and their packages, and grabs of the game's window.
    --phone-tests) packages+=(chromium vde2 iproute2 nodejs imagemagick) ;;
    # The Debian package built from debian/ as a packager builds it, and the checks it passes.
    # blhc checks the build's log for the hardening flags.
    --package) packages+=(build-essential debhelper devscripts blhc lintian appstream autopkgtest
        desktop-file-utils) ;;
    # Making the icon files from their drawing (tools/make_icons.sh); a build does not need them.
    --icons) packages+=(librsvg2-bin icoutils) ;;
    # The Windows build: MinGW-w64, GoogleTest's source, Wine to run the tests, NSIS for the
    # installer, and the host's Qt tools that building Qt for Windows needs.
    --windows)
        # The cross build, its tests under Wine, the packages (whose licence texts come from the
        # copyright files of Debian's Qt and MinGW packages) and the packaged programs' tests.
        packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 nsis xauth imagemagick
            qt6-shadertools-dev qt6-shader-baker xz-utils python3 locales
            binutils-mingw-w64-x86-64 gcc-mingw-w64-base mingw-w64-common
            libqt6core6 libqt6multimedia6 libqt6websockets6 libqt6httpserver6
            # The game's sounds heard under Wine: a sound server with a null sink and its
            # recorder, GStreamer's base plugins for Wine's Media Foundation (the resampler), and
            # Xlib for the listener of the display's bell.
            pulseaudio pulseaudio-utils gstreamer1.0-plugins-base libx11-dev gcc
            # A phone of the buzzer tests: a WebSocket client for Debian's own Python.
            python3-websocket)
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
