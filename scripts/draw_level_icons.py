#!/usr/bin/env python3
"""Draws the level selector's two default icons (a body, a face of a body) as
PNG files, 16 pixels square and 32 under large/, into the folder given."""
import struct
import sys
import zlib


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw(size, face_only):
    """A cube seen from above-right: three faces in shades of green; for a
    face, the top alone is lit in orange and the others are outlines."""
    s = size / 16.0
    pixels = bytearray(4 * size * size)
    faces = [  # (polygon in 16-pixel units, colour of the body, colour of the face icon)
        ([(2, 5), (8, 2), (14, 5), (8, 8)], (120, 200, 120), (250, 160, 40)),    # top
        ([(2, 5), (8, 8), (8, 15), (2, 12)], (60, 150, 70), (235, 235, 235)),    # left
        ([(8, 8), (14, 5), (14, 12), (8, 15)], (30, 110, 50), (200, 200, 200)),  # right
    ]

    def inside(poly, x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    for y in range(size):
        for x in range(size):
            px, py = (x + 0.5) / s, (y + 0.5) / s
            for poly, body, face in faces:
                if inside(poly, px, py):
                    r, g, b = face if face_only else body
                    pixels[4 * (y * size + x):4 * (y * size + x) + 4] = bytes((r, g, b, 255))
                    break
    return png(size, size, pixels)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, face_only in (("I_AsmLevelSelector_ModelForRep", False), ("I_AsmLevelSelector_ModelForSubElt", True)):
        for sub, size in (("", 16), ("large/", 32)):
            with open(f"{folder}/{sub}{name}.png", "wb") as f:
                f.write(draw(size, face_only))
