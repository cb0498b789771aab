#!/usr/bin/env python3
"""Writes the small BMP files the imaging tests read: run-length encoded ones
(RLE8, RLE4) and ones with the 12-byte core header, none of which the
installed test data has. Every file shows the same picture: the palette index
of pixel (x, y) is (x // 2 + y) % 6, rows stored bottom-up.

Run from anywhere: python3 make_test_bmps.py  (writes into ./data next to it)."""

import os
import struct

WIDTH, HEIGHT = 8, 5
PALETTE = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 255, 255)]
PPM = 3780  # pixels per metre, 96.012 dpi


def index(x, y):
    return (x // 2 + y) % len(PALETTE)


def rows_bottom_up():
    return [[index(x, y) for x in range(WIDTH)] for y in reversed(range(HEIGHT))]


def file_header(total, bits_offset):
    return struct.pack("<2sIHHI", b"BM", total, 0, 0, bits_offset)


def info_header(bit_count, compression, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bit_count, compression, image_size, PPM, PPM,
                       colours, 0)


def quad_palette():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def triple_palette(entries):
    padded = PALETTE + [(0, 0, 0)] * (entries - len(PALETTE))
    return b"".join(struct.pack("<BBB", b, g, r) for (r, g, b) in padded)


def runs(row):
    out, start = [], 0
    while start < len(row):
        end = start
        while end < len(row) and row[end] == row[start]:
            end += 1
        out.append((end - start, row[start]))
        start = end
    return out


def rle8():
    data = bytearray()
    for n, row in enumerate(rows_bottom_up()):
        if n == 1:
            # One row in absolute mode (a count of 3 or more literal bytes, padded to a word).
            data += bytes([0, len(row)]) + bytes(row)
            if len(row) % 2:
                data += b"\0"
        else:
            for count, value in runs(row):
                data += bytes([count, value])
        data += b"\0\0"  # end of line
    data += b"\0\1"  # end of bitmap
    return data


def rle4():
    data = bytearray()
    for n, row in enumerate(rows_bottom_up()):
        if n == 2:
            # Absolute mode: the count is in pixels, two per byte, padded to a word.
            packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0) for i in range(0, len(row), 2))
            data += bytes([0, len(row)]) + packed
            if len(packed) % 2:
                data += b"\0"
        else:
            for count, value in runs(row):
                data += bytes([count, (value << 4) | value])
        data += b"\0\0"
    data += b"\0\1"
    return data


def write_rle(path, bit_count, compression, bits):
    palette = quad_palette()
    offset = 14 + 40 + len(palette)
    body = info_header(bit_count, compression, len(bits), len(PALETTE)) + palette + bits
    with open(path, "wb") as f:
        f.write(file_header(offset + len(bits), offset) + body)


def write_core(path, bit_count):
    entries = 1 << bit_count if bit_count <= 8 else 0
    palette = triple_palette(entries) if entries else b""
    rows = bytearray()
    for row in rows_bottom_up():
        if bit_count == 8:
            raw = bytes(row)
        elif bit_count == 4:
            raw = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        else:  # 24
            raw = b"".join(struct.pack("<BBB", *reversed(PALETTE[v])) for v in row)
        rows += raw + b"\0" * ((-len(raw)) % 4)
    offset = 14 + 12 + len(palette)
    header = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bit_count)
    with open(path, "wb") as f:
        f.write(file_header(offset + len(rows), offset) + header + palette + rows)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    os.makedirs(out, exist_ok=True)
    write_rle(os.path.join(out, "rle8.bmp"), 8, 1, rle8())
    write_rle(os.path.join(out, "rle4.bmp"), 4, 2, rle4())
    write_core(os.path.join(out, "core8.bmp"), 8)
    write_core(os.path.join(out, "core4.bmp"), 4)
    write_core(os.path.join(out, "core24.bmp"), 24)


if __name__ == "__main__":
    main()
