#!/usr/bin/python3
"""Writes the small font fixtures of the font tests into fixtures/.

Run with Debian's /usr/bin/python3 (python3-fonttools) from any folder; the
output is committed, so the tests do not need fontTools. Each fixture holds
what no installed font has: odd 'kern' coverages, 'hdmx', layout lookups of
every kind the reader treats specially, and damaged structures.
"""
import io
import os
import struct

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables.DefaultTable import DefaultTable

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
GLYPHS = [".notdef", "space", "A", "B", "C", "D"]


def u16(*values):
    return b"".join(struct.pack(">H", v & 0xFFFF) for v in values)


def u32(*values):
    return b"".join(struct.pack(">I", v & 0xFFFFFFFF) for v in values)


def rect(pen, x0, y0, x1, y1):
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def truetype_glyphs():
    glyphs = {}
    for name, box in ((".notdef", (50, 0, 450, 700)), ("space", None), ("A", (100, 0, 500, 700))):
        pen = TTGlyphPen(None)
        if box:
            rect(pen, *box)
        glyphs[name] = pen.glyph()
    # B: A at half size, moved right; C: B and A, a composite holding a composite;
    # D: A mirrored (2.14 scale 0xC000 is -1).
    pen = TTGlyphPen(glyphs)
    pen.addComponent("A", (0.5, 0, 0, 0.5, 100, 0))
    glyphs["B"] = pen.glyph()
    pen = TTGlyphPen(glyphs)
    pen.addComponent("B", (1, 0, 0, 1, 0, 0))
    pen.addComponent("A", (1, 0, 0, 1, 600, 0))
    glyphs["C"] = pen.glyph()
    pen = TTGlyphPen(glyphs)
    pen.addComponent("A", (-1, 0, 0, 1, 1000, 0))
    glyphs["D"] = pen.glyph()
    return glyphs


def kern_table():
    # Subtables with coverage 0x0001 (read), 0x0003 (minimum values), 0x0101
    # (format 1) and 0x0005 (cross-stream): only the first is read, the later
    # ones are found through their length fields. The last read pair wins.
    def subtable(coverage, pairs):
        body = u16(len(pairs), 0, 0, 0) + b"".join(u16(l, r, v) for l, r, v in pairs)
        return u16(0, 6 + len(body), coverage) + body
    subs = [subtable(0x0001, [(2, 3, -40), (3, 2, 25)]), subtable(0x0003, [(2, 4, -99)]),
            subtable(0x0101, [(2, 5, -98)]), subtable(0x0005, [(3, 3, -97)]),
            subtable(0x0001, [(3, 2, 30), (4, 2, -10)])]
    return u16(0, len(subs)) + b"".join(subs)


def coverage1(*glyphs):
    return u16(1, len(glyphs), *glyphs)


def layout_table(lookups, minor=0):
    """Header, one script (DFLT) with a default LangSys, one feature naming
    every lookup, and the lookups given as (type, flag, [subtable bytes])."""
    script_list = u16(1) + u32(0x44464C54) + u16(8) + u16(4, 0) + u16(0, 0xFFFF, 1, 0)
    feature_list = u16(1) + u32(0x6B65726E) + u16(8) + u16(0, len(lookups), *range(len(lookups)))
    header_size = 10 if minor == 0 else 14
    lookup_blobs = []
    for kind, flag, subtables in lookups:
        head_size = 6 + 2 * len(subtables) + (2 if flag & 0x10 else 0)
        offsets, body, at = [], b"", head_size
        for s in subtables:
            offsets.append(at)
            body += s
            at += len(s)
        blob = u16(kind, flag, len(subtables), *offsets) + (u16(0) if flag & 0x10 else b"") + body
        lookup_blobs.append(blob)
    lookup_list_head = 2 + 2 * len(lookups)
    offsets, at = [], lookup_list_head
    for blob in lookup_blobs:
        offsets.append(at)
        at += len(blob)
    lookup_list = u16(len(lookups), *offsets) + b"".join(lookup_blobs)
    script_at = header_size
    feature_at = script_at + len(script_list)
    lookup_at = feature_at + len(feature_list)
    header = u16(1, minor, script_at, feature_at, lookup_at) + (u32(0) if minor else b"")
    return header + script_list + feature_list + lookup_list


def pair_format1(first, second, x_advance):
    # coverage at 12, pair set at 12 + 6
    return u16(1, 12, 0x0004, 0, 1, 18) + coverage1(first) + u16(1, second, x_advance)


def pair_format2(first_class_glyph, second_class_glyph, value):
    # ClassDef1: the glyph in class 1; ClassDef2: the glyph in class 1, glyph 1 in class 0.
    coverage = coverage1(first_class_glyph)
    class1 = u16(1, first_class_glyph, 1, 1)
    class2 = u16(2, 2) + u16(1, 1, 0) + u16(second_class_glyph, second_class_glyph, 1)
    records = u16(0, 7, 11, value)  # class1 0: [0, 7]; class1 1: [11, value]
    head = 16
    return (u16(2, head + len(records), 0x0004, 0, head + len(records) + len(coverage),
                head + len(records) + len(coverage) + len(class1), 2, 2) + records + coverage + class1 + class2)


def extension(kind, subtable):
    return u16(1, kind) + u32(8) + subtable


def gpos_main():
    return layout_table([
        (3, 0, [u16(1)]),                                    # cursive: a placeholder
        (9, 0, [extension(2, pair_format1(2, 3, -50))]),     # pair adjustment behind an extension
        (2, 0x10, [pair_format2(3, 4, -30)]),                # class pairs; a mark filtering set
        (2, 0, [u16(3, 0, 0, 0)]),                           # pair format 3: a placeholder
        (12, 0, [u16(1)]),                                   # an unknown type: a placeholder
    ], minor=1)


def gsub_main():
    ligature_set = u16(1, 4) + u16(5, 2, 3)                  # ligature glyph 5 from 2, 3
    ligature = u16(1, 8, 1, 14) + coverage1(2) + ligature_set
    return layout_table([
        (1, 0, [u16(1, 6, 1) + coverage1(2)]),               # single, delta 1
        (5, 0, [u16(3, 1, 0, 0)]),                           # contextual format 3: a placeholder
        (9, 0, [u16(1)]),                                    # an unknown type: a placeholder
        (7, 0, [extension(4, ligature)]),                    # a ligature behind an extension
    ])


def build_truetype(path, extra_tables=None, cmap=None, symbol=False):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(GLYPHS)
    fb.setupCharacterMap(cmap or {0x20: "space", 0x41: "A", 0x42: "B", 0x43: "C", 0x44: "D", 0x1F600: "C"})
    fb.setupGlyf(truetype_glyphs())
    fb.setupHorizontalMetrics({n: (600 if n != ".notdef" else 500, 50) for n in GLYPHS})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Fixture Sans", "styleName": "Bold Italic", "fullName": "Fixture Sans Bold Italic"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=900, usWinDescent=250, fsSelection=0)
    fb.setupPost(keepGlyphNames=True)
    font = fb.font
    font["head"].macStyle = 0
    if symbol:
        for table in font["cmap"].tables:
            table.platEncID = 0
        font["cmap"].tables = [t for t in font["cmap"].tables if t.format == 4]
    for tag, data in (extra_tables or {}).items():
        table = DefaultTable(tag)
        table.data = data
        font[tag] = table
    font.save(path)


def build_fanout(path, levels=6, fan=40):
    """Glyph L<i> names L<i-1> fan times, over an empty L0. The composites are
    written by hand: fontTools would walk all fan^levels components."""
    names = [".notdef", "space"] + ["L%d" % i for i in range(levels + 1)]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x20: "space", 0x41: "L%d" % levels})
    fb.setupGlyf({n: TTGlyphPen(None).glyph() for n in names})
    fb.setupHorizontalMetrics({n: (600, 0) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Fixture Fanout", "styleName": "Regular", "fullName": "Fixture Fanout"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=900, usWinDescent=250)
    fb.setupPost()
    buffer = io.BytesIO()
    fb.save(buffer)
    font = TTFont(io.BytesIO(buffer.getvalue()))
    more, words_xy = 0x0020, 0x0002  # MORE_COMPONENTS, ARGS_ARE_XY_VALUES
    glyphs = [b""] * 3
    for i in range(1, levels + 1):
        component = names.index("L%d" % (i - 1))
        records = b"".join(u16(words_xy | (more if k < fan - 1 else 0), component) + bytes([0, 0])
                           for k in range(fan))
        glyphs.append(u16(0xFFFF, 0, 0, 0, 0) + records)
    offsets, data = [], b""
    for g in glyphs:
        offsets.append(len(data))
        data += g + bytes(len(g) % 2)
    offsets.append(len(data))
    for tag, raw in (("glyf", data), ("loca", u32(*offsets))):
        table = DefaultTable(tag)
        table.data = raw
        font[tag] = table
    font["head"].indexToLocFormat = 1
    font.recalcBBoxes = False
    font.save(path)


def table_offsets(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        tables[tag.decode("latin-1")] = (offset, length)
    return tables


def patch(path, out, fix):
    data = bytearray(open(path, "rb").read())
    fix(data, table_offsets(data))
    open(os.path.join(HERE, out), "wb").write(bytes(data))


def glyph_offset(data, tables, index):
    head = tables["head"][0]
    short = struct.unpack(">h", data[head + 50: head + 52])[0] == 0
    loca = tables["loca"][0]
    if short:
        return tables["glyf"][0] + 2 * struct.unpack(">H", data[loca + 2 * index: loca + 2 * index + 2])[0]
    return tables["glyf"][0] + struct.unpack(">I", data[loca + 4 * index: loca + 4 * index + 4])[0]


def set_component(data, tables, glyph, component):
    at = glyph_offset(data, tables, glyph) + 10 + 2  # after the header and the first flags
    data[at: at + 2] = u16(component)


def build_cff(path):
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(GLYPHS[:4])
    fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x42: "B"})
    charstrings = {}
    for name in GLYPHS[:4]:
        pen = T2CharStringPen(600, None)
        if name != "space":
            rect(pen, 100, 0, 500, 700)
        charstrings[name] = pen.getCharString()
    fb.setupCFF("FixtureCff", {"FullName": "Fixture Cff"}, charstrings, {})
    fb.setupHorizontalMetrics({n: (600, 100) for n in GLYPHS[:4]})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Fixture Cff", "styleName": "Regular", "fullName": "Fixture Cff",
                      "psName": "FixtureCff"})
    fb.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(path)


def charstrings_index(data, tables):
    """The absolute offset of the CharStrings INDEX of the CFF table."""
    start = tables["CFF "][0]
    font = TTFont(io.BytesIO(bytes(data)))
    top = font["CFF "].cff.topDictIndex[0]
    return start + top.rawDict["CharStrings"]


def main():
    os.makedirs(HERE, exist_ok=True)
    basic = os.path.join(HERE, "basic.ttf")
    hdmx = u16(0, 1) + u32(8) + bytes([12, 7]) + bytes([6, 0, 7, 7, 3, 5])
    build_truetype(basic, {"kern": kern_table(), "GPOS": gpos_main(), "GSUB": gsub_main(), "hdmx": hdmx})
    build_truetype(os.path.join(HERE, "symbol.ttf"), cmap={0xF041: "A", 0xF020: "space"}, symbol=True)
    build_truetype(os.path.join(HERE, "gsub_reverse.ttf"), {"GSUB": layout_table([
        (1, 0, [u16(1, 6, 1) + coverage1(2)]), (8, 0, [u16(1)])])})
    build_truetype(os.path.join(HERE, "gsub_ext7.ttf"), {"GSUB": layout_table([(7, 0, [extension(7, u16(1))])])})
    build_truetype(os.path.join(HERE, "gpos_ext9.ttf"), {"GPOS": layout_table([
        (2, 0, [pair_format1(2, 3, -50)]), (9, 0, [extension(9, u16(1))])])})
    # 20000 lookups share one lookup whose five subtables share one large class-pair subtable.
    records = 16 + 50 * 100 * 2
    big = u16(2, records, 0x0004, 0, records + 6, records + 6, 50, 100) + bytes(50 * 100 * 2) + \
        coverage1(2) + u16(1, 2, 1, 1)
    shared_lookup = u16(2, 0, 5, *([16] * 5)) + big
    count = 20000
    lookup_list = u16(count, *([2 + 2 * count] * count)) + shared_lookup
    shared = u16(1, 0, 10, 12, 14) + u16(0) + u16(0) + lookup_list
    build_truetype(os.path.join(HERE, "gpos_shared.ttf"), {"GPOS": shared})
    # cmap format 12: overlapping groups (the last wins) and one group of 2^31 codes.
    groups = [(0x41, 0x44, 2), (0x42, 0x42, 5), (0x10000, 0x7FFFFFFF, 1), (0x43, 0x43, 70000)]
    sub12 = u16(12, 0) + u32(16 + 12 * len(groups), 0, len(groups)) + b"".join(u32(*g) for g in groups)
    cmap12 = u16(0, 1) + u16(3, 10) + u32(12) + sub12
    build_truetype(os.path.join(HERE, "cmap12_overlap.ttf"), {"cmap": cmap12})

    patch(basic, "composite_self.ttf", lambda d, t: set_component(d, t, 3, 3))
    patch(basic, "composite_past_loca.ttf", lambda d, t: set_component(d, t, 3, 0x7FFF))

    # Composites naming the glyph below 40 times, six levels over an empty
    # glyph: 40^6 component visits and not one point.
    build_fanout(os.path.join(HERE, "composite_fanout.ttf"))
    # cmap format 4 whose only mapped segment's range offset points just past
    # the subtable's (empty) glyph-index array, at two entries the table holds.
    seg_count = 2
    sub4 = u16(4, 14 + 8 * seg_count, 0, 2 * seg_count, 2, 0, 0) + u16(0x41, 0xFFFF) + u16(0) + \
        u16(0x41, 0xFFFF) + u16(0, 1) + u16(4, 0)
    cmap4 = u16(0, 1) + u16(3, 1) + u32(12) + sub4 + u16(2, 0)
    build_truetype(os.path.join(HERE, "cmap4_past_array.ttf"), {"cmap": cmap4})

    cff = os.path.join(HERE, "cff.otf")
    build_cff(cff)

    def zero_first(d, t):
        at = charstrings_index(d, t)
        off_size = d[at + 2]
        d[at + 3: at + 3 + off_size] = bytes(off_size)

    def decreasing(d, t):
        at = charstrings_index(d, t)
        off_size = d[at + 2]
        second = at + 3 + off_size
        d[second + off_size: second + 2 * off_size] = d[second: second + off_size]
        d[second: second + off_size] = bytes(off_size - 1) + bytes([200])

    patch(cff, "cff_index_zero.otf", zero_first)
    patch(cff, "cff_index_decreasing.otf", decreasing)


if __name__ == "__main__":
    main()
