#!/usr/bin/env python3
"""The header values of every metafile under a folder, read with struct and
computed by the format's rules, as the table the header tests compare with.

usage: dump_metafile_headers.py FOLDER OUT.tsv

Columns: path (from FOLDER), kind (1 WMF, 2 placeable WMF, 3 EMF, 4 EMF+ only,
5 EMF+ dual, or 'error'), header end, the bounds (x y w h), dpi x and y (six
decimals), and the WMF object count or the EMF header fields (device, mm, um).
"""
import os
import struct
import sys

FIELDS = ['path', 'kind', 'header_end', 'x', 'y', 'w', 'h', 'dpi_x', 'dpi_y', 'objects',
          'device_w', 'device_h', 'mm_w', 'mm_h', 'um_w', 'um_h']


def wrap32(v):
    return (v + 2**31) % 2**32 - 2**31


def sat32(v):
    return max(-2**31, min(2**31 - 1, v))


def round_sat(v):
    if v != v:
        return 0
    if v in (float('inf'), float('-inf')):
        return sat32(2**40 if v > 0 else -2**40)
    return sat32(round(v))  # Python rounds halves to even


def emf_row(data):
    (size,) = struct.unpack_from('<I', data, 4)
    if size < 88 or size > len(data):
        raise ValueError('header size')
    bounds = struct.unpack_from('<4i', data, 8)
    fl, ft, fr, fb = struct.unpack_from('<4i', data, 24)
    dw, dh, mw, mh = struct.unpack_from('<4i', data, 72)
    if size >= 108:
        uw, uh = struct.unpack_from('<2i', data, 100)
    else:
        uw, uh = sat32(mw * 1000), sat32(mh * 1000)

    def div(a, b):
        if b == 0:
            return float('nan') if a == 0 else float('inf') * (1 if a > 0 else -1)
        return a / b

    sx, sy = div(dw, mw), div(dh, mh)

    def scaled(s, v):
        p = v / 100.0
        if s != s or (s in (float('inf'), float('-inf')) and p == 0):
            return float('nan')
        return s * p

    left, top = round_sat(scaled(sx, fl)), round_sat(scaled(sy, ft))
    right, bottom = round_sat(scaled(sx, fr)), round_sat(scaled(sy, fb))
    x, y = min(left, right), min(top, bottom)
    w, h = sat32(max(left, right) + 1 - x), sat32(max(top, bottom) + 1 - y)
    if (x, y, w, h) == (0, 0, 0, 0):
        x, y, w, h = 0, 0, 1, 1
    # the record after the header decides between EMF and the two EMF+ kinds
    kind = 3
    rtype = struct.unpack_from('<I', data, size)[0]
    if rtype == 70 and struct.unpack_from('<I', data, size + 12)[0] == 0x2B464D45 \
            and struct.unpack_from('<H', data, size + 16)[0] == 0x4001:
        kind = 5 if struct.unpack_from('<H', data, size + 18)[0] & 1 else 4
    return {'kind': kind, 'header_end': size, 'x': x, 'y': y, 'w': w, 'h': h,
            'dpi_x': div(dw, mw) * 25.4, 'dpi_y': div(dh, mh) * 25.4, 'objects': '',
            'device_w': dw, 'device_h': dh, 'mm_w': mw, 'mm_h': mh, 'um_w': uw, 'um_h': uh}


def wmf_row(data, placeable):
    row = {k: '' for k in FIELDS}
    at = 0
    if placeable:
        words = struct.unpack_from('<11H', data, 0)
        check = 0
        for w in words[:10]:
            check ^= w
        if check != words[10]:
            raise ValueError('checksum')
        left, top, right, bottom, inch = struct.unpack_from('<5h', data, 6)
        if right - left > 0 and bottom - top > 0:
            row.update(x=left, y=top, w=right - left, h=bottom - top)
        else:
            row.update(x=0, y=0, w=1280, h=1024)
        row.update(dpi_x=float(inch), dpi_y=float(inch))
        at = 22
    else:
        row.update(x='', y='', w='', h='', dpi_x=96.0, dpi_y=96.0)
    row['objects'] = struct.unpack_from('<H', data, at + 10)[0]
    row.update(kind=2 if placeable else 1, header_end=at + 18)
    return row


def row_of(data):
    if len(data) >= 6 and struct.unpack_from('<IH', data, 0) == (0x9AC6CDD7, 0):
        return wmf_row(data, True)
    if len(data) >= 18 and struct.unpack_from('<H', data, 0)[0] in (0, 1) \
            and struct.unpack_from('<H', data, 2)[0] == 9 and struct.unpack_from('<H', data, 16)[0] == 0:
        return wmf_row(data, False)
    if len(data) >= 44 and struct.unpack_from('<I', data, 0)[0] == 1 \
            and struct.unpack_from('<I', data, 40)[0] == 0x464D4520:
        return emf_row(data)
    raise ValueError('not a metafile')


def main():
    folder, out = sys.argv[1], sys.argv[2]
    rows = []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(('.emf', '.wmf')):
                continue
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                data = f.read()
            try:
                row = row_of(data)
            except (ValueError, struct.error):
                row = {k: '' for k in FIELDS}
                row['kind'] = 'error'
            row['path'] = os.path.relpath(path, folder)
            for key in ('dpi_x', 'dpi_y'):
                if isinstance(row[key], float):
                    row[key] = '%.6f' % row[key]
            rows.append(row)
    rows.sort(key=lambda r: r['path'])
    with open(out, 'w') as f:
        f.write('\t'.join(FIELDS) + '\n')
        for row in rows:
            f.write('\t'.join(str(row[k]) for k in FIELDS) + '\n')


if __name__ == '__main__':
    main()
