#!/usr/bin/env python3
"""Writes the small Windows bitmaps the picture rendering tests read.

Run from this folder; the output is committed, so this only needs running
again when a fixture changes.
"""
import random
import struct


def bitmap(rows):
    """A 24-bit uncompressed bitmap; rows top to bottom of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    pixels = b""
    for row in reversed(rows):  # stored bottom-up
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# One pixel per case of the threshold table, then the four edge values.
write("thresholds.bmp", bitmap([[
    (0, 0, 0), (200, 0, 0), (0, 200, 0), (200, 200, 0),
    (0, 0, 200), (200, 0, 200), (0, 200, 200), (200, 200, 200),
    (99, 99, 99), (99, 98, 0), (0, 0, 255), (255, 0, 255),
]]))

# Red beside green: shrunk to one pixel the AND is black (off), where
# sampling would give red or green and averaging yellow.
write("red_green.bmp", bitmap([[(255, 0, 0), (0, 255, 0)]]))

# A 2 x 2 picture of four colours, for enlarging.
write("quad.bmp", bitmap([[(255, 0, 0), (0, 255, 0)], [(224, 192, 0), (0, 0, 0)]]))

whole = bitmap([[(255, 0, 0)] * 8 for _ in range(8)])
write("truncated.bmp", whole[: len(whole) // 2])

random.seed(7)
write("garbage.bmp", bytes(random.randrange(256) for _ in range(300)))

# Headers that claim a picture far larger than the file.
write("huge_header.bmp", whole[:18] + struct.pack("<ii", 0x7FFFFFFF, 0x7FFFFFFF) + whole[26:])
