#!/usr/bin/env python3
"""Draws the presence lamp pictures of the realtime page.

    python3 controls/button/res/make-lamp-images.py [output folder]   (default: its own folder)

Writes LampGreen.png (no presence) and LampRed.png (presence): 356 x 344
pixels, 8-bit RGBA, a round lamp of one flat colour with a darker rim and a
soft edge, on a fully transparent surround. Only the standard library is used,
so the pictures can be drawn again on any machine; the output is the same
bytes every time.
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 356, 344
RADIUS = 160.0   # outer edge of the lamp
RIM = 14.0       # width of the darker rim inside the edge

LAMPS = {
    "LampGreen.png": ((40, 200, 70), (20, 110, 38)),   # (centre, rim)
    "LampRed.png": ((225, 45, 40), (125, 22, 20)),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def coverage(distance, edge):
    """Share of a pixel whose centre lies `distance` from the middle that falls inside radius `edge`."""
    return max(0.0, min(1.0, edge - distance + 0.5))


def lamp_pixels(centre, rim):
    cx, cy = (WIDTH - 1) / 2.0, (HEIGHT - 1) / 2.0
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter type: none
        for x in range(WIDTH):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            alpha = coverage(d, RADIUS)
            if alpha == 0.0:
                rows += b"\0\0\0\0"
                continue
            inner = coverage(d, RADIUS - RIM)   # 1 inside the flat centre
            colour = [round(c * inner + r * (1.0 - inner)) for c, r in zip(centre, rim)]
            rows += bytes(colour) + bytes([round(255 * alpha)])
    return bytes(rows)


def png(pixels):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)   # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, (centre, rim) in LAMPS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(lamp_pixels(centre, rim)))


if __name__ == "__main__":
    main()
