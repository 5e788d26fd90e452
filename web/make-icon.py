#!/usr/bin/env python3
"""Draws the page's icon (a yellow tank seen from above on the battlefield's dark ground) as PNG files
icon-192.png and icon-512.png in the folder given."""
import pathlib
import struct
import sys
import zlib

GROUND = (20, 22, 28)
TREAD = (58, 52, 34)
TREAD_LINE = (32, 29, 20)
BODY = (226, 188, 58)
BODY_DARK = (168, 132, 30)
TURRET = (246, 214, 96)


def pixel(u, v):
    """The colour at (u, v), both 0..1 from the top-left corner."""
    x, y = u - 0.5, v - 0.5
    # Two treads with cross lines, the hull between them, a round turret and the barrel pointing up.
    if 0.24 <= abs(x) <= 0.36 and -0.28 <= y <= 0.34:
        return TREAD_LINE if int((y + 0.28) * 40) % 3 == 0 else TREAD
    if x * x + (y - 0.06) ** 2 <= 0.13 ** 2:
        return TURRET
    if abs(x) <= 0.035 and -0.44 <= y < -0.05:
        return BODY_DARK
    if abs(x) < 0.24 and -0.22 <= y <= 0.3:
        return BODY_DARK if abs(x) > 0.2 or y > 0.26 or y < -0.18 else BODY
    return GROUND


def png(size):
    rows = bytearray()
    for row in range(size):
        rows.append(0)
        for column in range(size):
            rows.extend(pixel((column + 0.5) / size, (row + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


folder = pathlib.Path(sys.argv[1])
for size in (192, 512):
    (folder / f"icon-{size}.png").write_bytes(png(size))
