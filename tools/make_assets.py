#!/usr/bin/env python3
"""Draws the game's pictures: four bus pictures and four map markers.

The pictures are written as indexed PNG files into assets/, from where they are compiled into the
program as Qt resources. Run it again after changing a drawing: python3 tools/make_assets.py
(The program's icon is drawn in assets/icon.svg and made by tools/make_icons.sh.)
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

TEAMS = {"a": (255, 0, 0), "b": (255, 255, 0), "c": (0, 255, 0), "d": (0, 0, 255)}
BLACK, GREY, CYAN, SILVER, WHITE = (0, 0, 0), (128, 128, 128), (0, 255, 255), (192, 192, 192), (255, 255, 255)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def indexed_png(pixels, palette, transparent=None):
    """pixels: rows of palette indices; 8 bits per pixel, with an optional transparent index."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    data += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if transparent is not None:
        data += png_chunk(b"tRNS", bytes(255 if i != transparent else 0 for i in range(len(palette))))
    data += png_chunk(b"IDAT", zlib.compress(raw, 9))
    data += png_chunk(b"IEND", b"")
    return data


def write_indexed_png(path, pixels, palette, transparent=None):
    with open(path, "wb") as f:
        f.write(indexed_png(pixels, palette, transparent))


def bus(team_colour):
    """96 x 32, facing right: body with outline, five windows, a tall front window, two wheels."""
    palette = [BLACK, GREY, team_colour, CYAN, SILVER, WHITE, BLACK, BLACK]
    w, h = 96, 32
    px = [[1] * w for _ in range(h)]
    top, bottom, left, right = 3, 25, 2, 93
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            # round off the front top corner
            if x > right - 3 and y < top + 3 and (x - (right - 3)) + (top + 3 - y) > 3:
                continue
            edge = y in (top, bottom) or x in (left, right) or (
                x > right - 3 and y < top + 3 and (x - (right - 3)) + (top + 3 - y) == 3)
            px[y][x] = 0 if edge else 2
    for i in range(5):
        x0 = 7 + i * 14
        for y in range(6, 13):
            for x in range(x0, x0 + 10):
                px[y][x] = 0 if y in (6, 12) or x in (x0, x0 + 9) else 3
    for y in range(6, 16):
        for x in range(79, 91):
            px[y][x] = 0 if y in (6, 15) or x in (79, 90) else 3
    for cx in (20, 74):
        cy = 25
        for y in range(h):
            for x in range(w):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if d2 <= 36:
                    px[y][x] = 4 if d2 <= 4 else 0
    return px, palette


def marker(team_colour):
    """16 x 16: a 14 x 14 square in the team colour inside a one-pixel silver frame."""
    px = [[1 if 0 < x < 15 and 0 < y < 15 else 0 for x in range(16)] for y in range(16)]
    return px, [SILVER, team_colour]


def main():
    for name, colour in TEAMS.items():
        write_indexed_png(os.path.join(ASSETS, f"bus_{name}.png"), *bus(colour), transparent=1)
        write_indexed_png(os.path.join(ASSETS, f"marker_{name}.png"), *marker(colour))


if __name__ == "__main__":
    main()
