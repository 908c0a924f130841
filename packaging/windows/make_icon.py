#!/usr/bin/env python3
"""Draws the program's icon, an hourglass with its sand running, and writes
it as a Windows .ico of 16, 24, 32, 48 and 256 pixels (PNG images inside).

Usage: make_icon.py OUTPUT.ico

The drawing is this script: shapes in a unit square, sampled a few times a
pixel so the edges are smooth. It uses nothing but Python's standard library
and writes the same bytes every time.
"""

import struct
import sys
import zlib

SIZES = [16, 24, 32, 48, 256]
SAMPLES = 4  # per pixel and axis

WOOD = (112, 66, 32, 255)
GLASS = (200, 228, 246, 200)
SAND = (232, 176, 48, 255)
CLEAR = (0, 0, 0, 0)

TOP, BOTTOM = 0.10, 0.90  # the wooden bars
BAR = 0.08                # their height
LEFT, RIGHT = 0.20, 0.80  # the glass at its widest
NECK = 0.5
NECK_HALF_WIDTH = 0.035


def glass_half_width(y):
    """Half the width of the glass at height y: widest at the bars, narrow
    at the neck."""
    top, bottom = TOP + BAR, BOTTOM - BAR
    full = (RIGHT - LEFT) / 2
    if y < top or y > bottom:
        return -1.0
    distance = abs(y - NECK) / (NECK - top)
    return NECK_HALF_WIDTH + (full - NECK_HALF_WIDTH) * distance


def colour_at(x, y):
    if (TOP <= y < TOP + BAR or BOTTOM - BAR < y <= BOTTOM) and \
            0.12 <= x <= 0.88:
        return WOOD
    half = glass_half_width(y)
    offset = abs(x - 0.5)
    if offset > half:
        return CLEAR
    running = offset < 0.012 and NECK <= y <= 0.70
    top_sand = 0.36 <= y <= NECK
    bottom_sand = y >= 0.70 and offset <= (y - 0.66) * 1.6
    if running or top_sand or bottom_sand:
        return SAND
    return GLASS


def pixels(size):
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter: none
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size
                    y = (row + (sy + 0.5) / SAMPLES) / size
                    r, g, b, a = colour_at(x, y)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3]
            if alpha == 0:
                line += bytes(4)
                continue
            line += bytes([total[0] // alpha, total[1] // alpha,
                           total[2] // alpha, alpha // SAMPLES ** 2])
        rows.append(bytes(line))
    return b"".join(rows)


def png(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + \
            struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels(size), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = [png(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        side = 0 if size == 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32,
                               len(image), offset)
        offset += len(image)
    with open(sys.argv[1], "wb") as out:
        out.write(directory + entries + b"".join(images))


if __name__ == "__main__":
    main()
