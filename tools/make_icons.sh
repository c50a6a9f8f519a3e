#!/usr/bin/env bash
# Makes the program's icon files from its drawing, assets/icon.svg: the PNG sizes of the desktop's
# icon set and of the window icon in assets/icons/, and the Windows .ico in assets/zentorra.ico.
# The results are committed, so that a build needs neither tool; run this again after changing the
# drawing: bash tools/make_icons.sh (rsvg-convert from librsvg2-bin, icotool from icoutils;
# bash tools/install-deps.sh --icons installs them).
set -euo pipefail

assets="$(cd "$(dirname "$0")/../assets" && pwd)"
drawing="$assets/icon.svg"
png_sizes=(16 24 32 48 64 128 256)
# The sizes Windows shows, from a title bar's to a large Explorer view's.
ico_sizes=(16 24 32 48 64)

for tool in rsvg-convert icotool; do
    command -v "$tool" > /dev/null || {
        echo "make_icons.sh needs $tool: bash tools/install-deps.sh --icons" >&2
        exit 1
    }
done

mkdir -p "$assets/icons"
for size in "${png_sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" --output "$assets/icons/zentorra-$size.png" \
        "$drawing"
done

# 32-bit bitmaps with their alpha up to 64 pixels, and the 256-pixel picture kept as a PNG,
# which Windows reads at that size.
small=()
for size in "${ico_sizes[@]}"; do
    small+=("$assets/icons/zentorra-$size.png")
done
icotool --create --bit-depth=32 --output="$assets/zentorra.ico" "${small[@]}" \
    --raw="$assets/icons/zentorra-256.png"
