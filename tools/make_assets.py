#!/usr/bin/env python3
"""Draws the game's pictures: four bus pictures, four map markers and the icon.

The pictures are written as indexed PNG files (and the icon also as a Windows .ico, at the
sizes Windows uses) into
assets/, from where they are compiled into the program as Qt resources. Run it again after
changing a drawing: python3 tools/make_assets.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

TEAMS = {"a": (255, 0, 0), "b": (255, 255, 0), "c": (0, 255, 0), "d": (0, 0, 255)}
BLACK, GREY, CYAN, SILVER, WHITE, RED = (0, 0, 0), (128, 128, 128), (0, 255, 255), (192, 192, 192), (255, 255, 255), (255, 0, 0)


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


def rgba_png(pixels, palette, transparent):
    """The same picture as 32-bit RGBA, the PNG kind every Windows reads inside an icon."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(
        b"\x00" + b"".join(bytes(palette[i]) + (b"\x00" if i == transparent else b"\xff") for i in row)
        for row in pixels)
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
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


def yin_yang(size):
    """Black half with a white dot on the left, white half with a red dot on the right."""
    palette = [BLACK, WHITE, RED, GREY] + [BLACK] * 12  # 16 colours, 3 is transparent
    c = (size - 1) / 2
    r = size / 2
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            if dx * dx + dy * dy > r * r:
                row.append(3)
                continue
            if dx * dx + dy * dy > (r - 1.2) ** 2:
                row.append(0)  # outline, so that the white half stands out on a light title bar
                continue
            left = (x - (c - r / 2)) ** 2 + dy * dy
            right = (x - (c + r / 2)) ** 2 + dy * dy
            if left <= (r / 6) ** 2:
                colour = 1
            elif right <= (r / 6) ** 2:
                colour = 2
            elif left <= (r / 2) ** 2:
                colour = 0
            elif right <= (r / 2) ** 2:
                colour = 1
            else:
                colour = 0 if dy < 0 else 1
            row.append(colour)
        px.append(row)
    return px, palette


def ico_image(px, palette, transparent):
    """One 4-bit BMP image of an .ico: header, 16-colour palette, XOR bitmap, AND mask."""
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    xor = b""
    mask = b""
    for row in reversed(px):
        nibbles = [0 if i == transparent else i for i in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        xor += line + b"\x00" * ((4 - len(line) % 4) % 4)
        bits = "".join("1" if i == transparent else "0" for i in row)
        mline = bytes(int(bits[i:i + 8], 2) for i in range(0, size, 8))
        mask += mline + b"\x00" * ((4 - len(mline) % 4) % 4)
    return header + colours + xor + mask


def write_ico(path, images):
    """images: (size, blob, is_png). A size of 256 is written as 0, as the format wants."""
    entries = b""
    blobs = b""
    offset = 6 + 16 * len(images)
    for size, blob, is_png in images:
        colours, bits = (0, 32) if is_png else (16, 4)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def main():
    os.makedirs(os.path.join(ASSETS, "icons"), exist_ok=True)
    for name, colour in TEAMS.items():
        write_indexed_png(os.path.join(ASSETS, f"bus_{name}.png"), *bus(colour), transparent=1)
        write_indexed_png(os.path.join(ASSETS, f"marker_{name}.png"), *marker(colour))
    for size in (32, 16):
        px, palette = yin_yang(size)
        write_indexed_png(os.path.join(ASSETS, f"icon_{size}.png"), px, palette, transparent=3)
    # The icon of the Windows programs, at the sizes Windows shows: 16-colour bitmaps up to 64
    # pixels, and the 256-pixel picture as an RGBA PNG, which Windows takes at that size.
    images = []
    for size in (256, 64, 48, 32, 24, 16):
        px, palette = yin_yang(size)
        if size == 256:
            images.append((size, rgba_png(px, palette, transparent=3), True))
        else:
            images.append((size, ico_image(px, palette, 3), False))
    write_ico(os.path.join(ASSETS, "zentorra.ico"), images)
    # The desktop's icon set: the same picture drawn at every installed size.
    for size in (16, 32, 48, 64, 128, 256):
        px, palette = yin_yang(size)
        write_indexed_png(os.path.join(ASSETS, "icons", f"zentorra-{size}.png"), px, palette, transparent=3)


if __name__ == "__main__":
    main()
