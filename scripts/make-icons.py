#!/usr/bin/env python3
"""Draws the game's icon (a hull under a yard crane on the sea) as web/icon.svg and the PNG
sizes the web app manifest lists. Run again only when the drawing changes; the results are
committed so the build needs no image tools."""
import struct
import sys
import zlib
from pathlib import Path

TOP = (0x1C, 0x6B, 0xB8)
BOTTOM = (0x0B, 0x2F, 0x52)
# (colour, polygon) in a 100 x 100 square, drawn in order.
SHAPES = [
    ((0x0E, 0x4F, 0x8A), [(0, 72), (100, 72), (100, 100), (0, 100)]),
    ((0xFF, 0xB4, 0x2E), [(63, 18), (68, 18), (68, 62), (63, 62)]),
    ((0xFF, 0xB4, 0x2E), [(34, 18), (84, 18), (84, 23), (34, 23)]),
    ((0x1A, 0x1F, 0x2B), [(41, 23), (43, 23), (43, 40), (41, 40)]),
    ((0xF4, 0xF1, 0xE8), [(28, 44), (50, 44), (50, 59), (28, 59)]),
    ((0x1C, 0x6B, 0xB8), [(32, 48), (38, 48), (38, 53), (32, 53)]),
    ((0x1C, 0x6B, 0xB8), [(41, 48), (47, 48), (47, 53), (41, 53)]),
    ((0xE8, 0x56, 0x3A), [(14, 59), (86, 59), (76, 77), (24, 77)]),
    ((0xF4, 0xF1, 0xE8), [(18, 63), (82, 63), (80.5, 66), (19.6, 66)]),
]
CORNER = 22.0  # radius of the rounded square, in the same units


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def in_rounded(x, y):
    cx = min(max(x, CORNER), 100 - CORNER)
    cy = min(max(y, CORNER), 100 - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def colour_at(x, y, rounded):
    """The colour at (x, y) in icon units, or None outside a rounded icon."""
    if rounded and not in_rounded(x, y):
        return None
    t = y / 100.0
    c = tuple(TOP[k] + (BOTTOM[k] - TOP[k]) * t for k in range(3))
    for colour, poly in SHAPES:
        if inside(poly, x, y):
            c = colour
    return c


def png(size, rounded, inset):
    """RGBA PNG bytes; `inset` shrinks the drawing into the middle (maskable icons)."""
    samples = 3
    rows = []
    scale = 100.0 / size
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (px + (sx + 0.5) / samples) * scale
                    v = (py + (sy + 0.5) / samples) * scale
                    if inset:
                        u = 50 + (u - 50) / inset
                        v = 50 + (v - 50) / inset
                        if not (0 <= u <= 100 and 0 <= v <= 100):
                            c = BOTTOM if v > 50 else TOP
                            acc = [acc[0] + c[0], acc[1] + c[1], acc[2] + c[2], acc[3] + 255]
                            continue
                    c = colour_at(u, v, rounded)
                    if c is not None:
                        acc = [acc[0] + c[0], acc[1] + c[1], acc[2] + c[2], acc[3] + 255]
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                cover = acc[3] / 255.0
                row += bytes([round(acc[0] / cover), round(acc[1] / cover), round(acc[2] / cover),
                              round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">',
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#1c6bb8"/><stop offset="1" stop-color="#0b2f52"/>'
        '</linearGradient><clipPath id="c"><rect width="100" height="100" rx="22"/></clipPath>'
        '</defs>',
        '<g clip-path="url(#c)"><rect width="100" height="100" fill="url(#g)"/>',
    ]
    for colour, poly in SHAPES:
        points = " ".join(f"{x:g},{y:g}" for x, y in poly)
        parts.append(f'<polygon fill="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}" '
                     f'points="{points}"/>')
    parts.append("</g></svg>")
    return "\n".join(parts) + "\n"


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "web")
    (out / "icon.svg").write_text(svg())
    (out / "icon-192.png").write_bytes(png(192, True, 0))
    (out / "icon-512.png").write_bytes(png(512, True, 0))
    (out / "icon-maskable-512.png").write_bytes(png(512, False, 0.8))


if __name__ == "__main__":
    main()
