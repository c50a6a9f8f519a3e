"""Compares a screenshot of the Windows program's board with the Linux program's board in the
same state, except where the two may rightly differ: the text, whose font and rasteriser are the
system's, and the buttons, which the system's widget style draws.

Where those lie is measured on the Linux program itself, not guessed: it is shot a second time
with another font (fontconfig given other fonts only) and a third time with another widget style.
Every pixel that changes with the font, grown by a margin for the other rasteriser's glyph
extents, is text; every pixel that changes with the style, grown by one pixel, is the style's.
Everywhere else the two boards must show the same colour. The window's face colour, which comes
from the system's palette, counts as the same colour on both; it is read from each board's
top-left corner, which is the window's face on every board.

    compare_boards.py LINUX LINUX_OTHER_FONT LINUX_OTHER_STYLE WINDOWS DIFFERENCE.png

Prints the figures; exit status 0 when the boards match, 1 when they do not.
"""
import subprocess
import sys

TEXT_MARGIN = 2  # pixels around the ink of either font
STYLE_MARGIN = 1
CHANNEL_TOLERANCE = 8  # a colour within this of the other in every channel is the same
MISMATCH_LIMIT = 0.001  # the share of compared pixels that may differ (stray antialiasing)
MASK_LIMIT = 0.5  # a mask of more than this would leave too little to compare


def load(path):
    """Width, height and RGB bytes of a picture, read through ImageMagick."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]


def differing(first, second, count):
    return bytearray(first[3 * i:3 * i + 3] != second[3 * i:3 * i + 3] for i in range(count))


def grown(mask, width, height, margin):
    """The mask grown by margin pixels in every direction (a square neighbourhood)."""
    rows = bytearray(len(mask))
    for y in range(height):
        line = mask[y * width:(y + 1) * width]
        for x in (x for x in range(width) if line[x]):
            for nx in range(max(0, x - margin), min(width, x + margin + 1)):
                rows[y * width + nx] = 1
    result = bytearray(len(mask))
    for index in (i for i in range(len(rows)) if rows[i]):
        y, x = divmod(index, width)
        for ny in range(max(0, y - margin), min(height, y + margin + 1)):
            result[ny * width + x] = 1
    return result


def same(a, b):
    return all(abs(p - q) <= CHANNEL_TOLERANCE for p, q in zip(a, b))


def main():
    linux_path, font_path, style_path, windows_path, difference_path = sys.argv[1:6]
    width, height, linux = load(linux_path)
    pictures = {name: load(path) for name, path in
                (("other font", font_path), ("other style", style_path), ("Windows", windows_path))}
    for name, (w, h, _) in pictures.items():
        if (w, h) != (width, height):
            print(f"the {name} board is {w} x {h}, the Linux board {width} x {height}")
            return 1
    count = width * height
    text = grown(differing(linux, pictures["other font"][2], count), width, height, TEXT_MARGIN)
    style = grown(differing(linux, pictures["other style"][2], count), width, height,
                  STYLE_MARGIN)
    windows = pictures["Windows"][2]
    linux_face, windows_face = linux[0:3], windows[0:3]

    masked = mismatched = 0
    marks = bytearray()
    for i in range(count):
        here, there = linux[3 * i:3 * i + 3], windows[3 * i:3 * i + 3]
        if text[i] or style[i]:
            masked += 1
            marks += bytes((0, 0, 160)) if text[i] else bytes((0, 120, 0))
        elif same(here, there) or (here == linux_face and there == windows_face):
            marks += bytes(c // 3 + 170 for c in here)
        else:
            mismatched += 1
            marks += bytes((255, 0, 0))
    with subprocess.Popen(["convert", "ppm:-", difference_path], stdin=subprocess.PIPE) as out:
        out.communicate(b"P6\n%d %d\n255\n" % (width, height) + bytes(marks))

    compared = count - masked
    share_masked, share_mismatched = masked / count, mismatched / max(compared, 1)
    print(f"board {width} x {height}: {100 * share_masked:.1f} % text or style "
          f"({100 * sum(text) / count:.1f} % text), {compared} pixels compared, "
          f"{mismatched} differ ({100 * share_mismatched:.3f} %); faces "
          f"{tuple(linux_face)} on Linux, {tuple(windows_face)} on Windows; see {difference_path}")
    if share_masked > MASK_LIMIT:
        print("the text and style masks cover too much of the board to compare it")
        return 1
    return 0 if share_mismatched <= MISMATCH_LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
