#!/usr/bin/env python3
"""Copies of generated metafiles with one size, count or checksum patched, and
the header forms libuemf does not write (88- and 100-byte EMF headers).

usage: make_damaged_copies.py FOLDER   (reads FOLDER/libuemf, writes FOLDER/damaged)
"""
import os
import struct
import sys


def records(data):
    """(offset, type, size) of every EMF record after the header."""
    offset = struct.unpack_from('<I', data, 4)[0]
    out = []
    while offset + 8 <= len(data):
        rtype, size = struct.unpack_from('<II', data, offset)
        out.append((offset, rtype, size))
        if size < 8 or rtype == 14:
            break
        offset += size
    return out


def shorter_header(data, size):
    """The same metafile with its header cut to size bytes (no description)."""
    old = struct.unpack_from('<I', data, 4)[0]
    header = bytearray(data[:size])
    struct.pack_into('<I', header, 4, size)
    struct.pack_into('<III', header, 60, 0, 0, 0)  # nDescription, offDescription, nPalEntries
    out = header + data[old:]
    struct.pack_into('<I', out, 48, len(out))  # nBytes
    return bytes(out)


def patched(data, offset, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, offset, value)
    return bytes(out)


def hostile_megabyte():
    """A megabyte of 32-byte EMR_POLYLINE16 records, each claiming every point the
    rest of the file could hold."""
    with_header = bytearray(shorter_header(EMF_SHAPES, 108))
    body_at = struct.unpack_from('<I', with_header, 4)[0]
    out = bytearray(with_header[:body_at])
    count = (1 << 20) // 32
    for i in range(count):
        out += struct.pack('<II4iI2h', 87, 32, 0, 0, 10, 10, (count - i) * 8, 1, 1)
    out += struct.pack('<5I', 14, 20, 0, 0, 20)
    struct.pack_into('<I', out, 48, len(out))
    return bytes(out)


def plus_records(data):
    """(offset, type, size) of every EMF+ record inside the comments."""
    out = []
    for offset, rtype, size in records(data):
        if rtype != 70 or size < 16:
            continue
        count, ident = struct.unpack_from('<iI', data, offset + 8)
        if ident != 0x2B464D45:
            continue
        at, end = offset + 16, offset + 12 + count
        while at + 12 <= end:
            ptype, _, psize = struct.unpack_from('<HHI', data, at)
            out.append((at, ptype, psize))
            if psize < 12:
                break
            at += psize
    return out


def plus_copies(source):
    """EMF+ files with one comment or record field patched."""
    with open(os.path.join(source, 'emfplus_fillrects.emf'), 'rb') as f:
        rects = f.read()
    with open(os.path.join(source, 'emfplus_curves.emf'), 'rb') as f:
        curves = f.read()
    with open(os.path.join(source, 'emfplus_paths.emf'), 'rb') as f:
        paths = f.read()
    fill = next(r for r in plus_records(rects) if r[1] == 0x400A)
    curve = next(r for r in plus_records(curves) if r[1] == 0x4018)
    path = next(r for r in plus_records(paths) if r[1] == 0x4008 and r[0] > 0)
    comment = fill[0] - 16
    return {
        # the comment's data size past the end of the file: played to the end
        'emfplus_comment_past_end.emf': patched(rects, comment + 8, '<i', 0x7FFFFFF0),
        # a record of size 7 ends its comment
        'emfplus_record_size7.emf': patched(rects, fill[0] + 4, '<I', 7),
        # a record claiming more than its comment: read up to the comment's end
        'emfplus_record_past_comment.emf': patched(rects, fill[0] + 4, '<I', 0x10000),
        # FillRects with a count no record can hold: the playback fails
        'emfplus_fillrects_count.emf': patched(rects, fill[0] + 16, '<I', 0x40000000),
        # DrawCurve offset 0xFFFFFFFF: skipped, never the point before the array
        'emfplus_drawcurve_offset.emf': patched(curves, curve[0] + 16, '<I', 0xFFFFFFFF),
        # an object whose data size claims 2^31 bytes more than it carries
        'emfplus_object_datasize.emf': patched(paths, path[0] + 8, '<I', 0x80000000),
    }


def main():
    folder = sys.argv[1]
    source = os.path.join(folder, 'libuemf')
    target = os.path.join(folder, 'damaged')
    os.makedirs(target, exist_ok=True)
    global EMF_SHAPES
    with open(os.path.join(source, 'libuemf_shapes.emf'), 'rb') as f:
        EMF_SHAPES = f.read()
    with open(os.path.join(source, 'libuemf_placeable.wmf'), 'rb') as f:
        placeable = f.read()
    recs = records(EMF_SHAPES)
    second = recs[1][0]
    first = recs[0][0]
    copies = {
        # header forms, played normally
        'header88.emf': shorter_header(EMF_SHAPES, 88),
        'header100.emf': shorter_header(EMF_SHAPES, 100),
        # the record loop stops quietly at these
        'second_record_size4.emf': patched(EMF_SHAPES, second + 4, '<I', 4),
        'second_record_type0.emf': patched(EMF_SHAPES, second, '<I', 0),
        'first_record_past_end.emf': patched(EMF_SHAPES, first + 4, '<I', 0x7FFFFFF0),
        # a polygon count past its record: the playback fails
        'polypolygon_count_past_record.emf': patched(EMF_SHAPES, first + 8 + 16 + 8, '<I', 1000),
        'hostile_megabyte.emf': hostile_megabyte(),
        # construction fails
        'header_size87.emf': patched(EMF_SHAPES, 4, '<I', 87),
        'header_past_end.emf': patched(EMF_SHAPES, 4, '<I', len(EMF_SHAPES) + 4),
        'placeable_checksum.wmf': patched(placeable, 20, '<H', struct.unpack_from('<H', placeable, 20)[0] ^ 1),
    }
    copies.update(plus_copies(source))
    for name, data in copies.items():
        with open(os.path.join(target, name), 'wb') as f:
            f.write(data)


EMF_SHAPES = b''
if __name__ == '__main__':
    main()
