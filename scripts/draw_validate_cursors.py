#!/usr/bin/env python3
"""Draws the two cursors of the command validation agent into
ZelAssemblyUIBase/resources: a pointer arrow whose tip is the cursor's point
(the top-left pixel), with a green tick badge below it; the pressed variant
fills the badge and turns the tick white, as a button held down.

Run again after changing the drawing; the PNG files are committed."""
import os
import struct
import zlib

SIZE = 32
BLACK, WHITE = (0, 0, 0, 255), (255, 255, 255, 255)
GREEN, DARK_GREEN = (40, 160, 60, 255), (20, 100, 35, 255)


def inside_polygon(x, y, poly):
    # Even-odd rule at the pixel's centre.
    px, py, hit = x + 0.5, y + 0.5, False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def fill_outlined(img, inside, fill, line):
    # Pixels of the shape; those with a neighbour outside it are its outline.
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(x, y):
                edge = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                img[y][x] = line if edge else fill


def arrow(img):
    # A pointer with its tip on the top-left pixel, and a short tail.
    poly = [(0, 0), (0, 17), (4, 13), (7, 19), (10, 18), (7, 12), (12, 12)]
    fill_outlined(img, lambda x, y: inside_polygon(x, y, poly), WHITE, BLACK)


def badge(img, pressed):
    cx, cy, r = 22.5, 22.5, 9
    fill_outlined(img, lambda x, y: (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r,
                  DARK_GREEN if pressed else WHITE, DARK_GREEN)
    # The tick: a short stroke down to the right, then a long one up.
    tick = WHITE if pressed else GREEN
    points = [(17 + i, 21 + i) for i in range(4)] + [(20 + i, 24 - i) for i in range(7)]
    for x, y in points:
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            img[y + dy][x + dx] = tick


def write_png(path, img):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ZelAssemblyUIBase", "resources")
os.makedirs(folder, exist_ok=True)
for name, pressed in (("I_ZelAsm_Mouse_Validate.png", False), ("I_ZelAsm_Mouse_ValidatePressed.png", True)):
    image = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    arrow(image)
    badge(image, pressed)
    write_png(os.path.join(folder, name), image)
