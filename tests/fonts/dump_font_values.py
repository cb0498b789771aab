#!/usr/bin/python3
"""Prints table values of one face as fontTools reads them, one "key value..."
per line, for the font tests to compare with the library's reader.

usage: dump_font_values.py FILE INDEX

Run with Debian's /usr/bin/python3 (python3-fonttools). The character map is
the subtable the library prefers: (3,10,12) > (3,0,4) > (3,1,4) > (0,*,4).
GPOS pair values follow the library's rule that a glyph no class range or
value covers has no class (not class 0) and so gets no adjustment.
"""
import sys

from fontTools.ttLib import TTFont


def main():
    path, index = sys.argv[1], int(sys.argv[2])
    font = TTFont(path, fontNumber=index, lazy=True)
    out = []
    head = font["head"]
    for field in ("unitsPerEm", "xMin", "yMin", "xMax", "yMax", "macStyle", "indexToLocFormat", "flags"):
        out.append("head.%s %d" % (field, getattr(head, field)))
    hhea = font["hhea"]
    for field in ("ascent", "descent", "lineGap", "caretSlopeRise", "caretSlopeRun", "numberOfHMetrics"):
        out.append("hhea.%s %d" % (field, getattr(hhea, field)))
    out.append("maxp.numGlyphs %d" % font["maxp"].numGlyphs)
    os2 = font["OS/2"]
    for field in ("version", "xAvgCharWidth", "usWeightClass", "fsType", "fsSelection", "sTypoAscender",
                  "sTypoDescender", "sTypoLineGap", "yStrikeoutSize", "yStrikeoutPosition", "sFamilyClass"):
        out.append("os2.%s %d" % (field, getattr(os2, field)))
    # usWinAscent/Descent are kept as signed 16-bit values.
    out.append("os2.usWinAscent %d" % (os2.usWinAscent - 65536 if os2.usWinAscent > 32767 else os2.usWinAscent))
    out.append("os2.usWinDescent %d" % (os2.usWinDescent - 65536 if os2.usWinDescent > 32767 else os2.usWinDescent))
    out.append("os2.ulUnicodeRange1 %d" % os2.ulUnicodeRange1)
    out.append("os2.ulUnicodeRange2 %d" % os2.ulUnicodeRange2)
    if os2.version >= 1:
        out.append("os2.ulCodePageRange1 %d" % os2.ulCodePageRange1)
    if os2.version >= 2:
        out.append("os2.sCapHeight %d" % os2.sCapHeight)
    post = font["post"]
    out.append("post.formatType %s" % post.formatType)
    out.append("post.underlinePosition %d" % post.underlinePosition)
    out.append("post.underlineThickness %d" % post.underlineThickness)
    names = font["name"]

    def name(nid):
        for plat, lang in ((3, 0x409), (3, None), (1, 0), (1, None), (0, None)):
            for rec in names.names:
                if rec.nameID == nid and rec.platformID == plat and (lang is None or rec.langID == lang):
                    if plat == 1 and rec.platEncID not in (0, 1, 2, 3, 25):
                        continue
                    if plat == 3 and rec.platEncID not in (0, 1, 10):
                        continue
                    text = rec.toBytes().decode("utf-16-be") if plat != 1 else rec.toBytes().decode("cp1252", "replace")
                    if text:
                        return text
        return None

    for nid in (1, 2, 4, 6):
        text = name(nid)
        if text is not None:
            out.append("name.%d %s" % (nid, text.encode("utf-8").hex()))
    cmap = None
    for pred in (lambda t: (t.platformID, t.platEncID, t.format) == (3, 10, 12),
                 lambda t: (t.platformID, t.platEncID, t.format) == (3, 0, 4),
                 lambda t: (t.platformID, t.platEncID, t.format) == (3, 1, 4),
                 lambda t: t.platformID == 0 and t.format == 4):
        cmap = next((t for t in font["cmap"].tables if pred(t)), None)
        if cmap is not None:
            break
    out.append("cmap.subtable %d %d %d" % (cmap.platformID, cmap.platEncID, cmap.format))
    order = font.getGlyphOrder()
    ids = {n: i for i, n in enumerate(order)}
    mapping = sorted(cmap.cmap.items())
    # Codes that name glyph 0 are kept by the library and dropped by fontTools.
    out.append("cmap.count %d" % len([c for c, g in mapping if c != 0xFFFF and ids[g] != 0]))
    for code, glyph in mapping[:: max(1, len(mapping) // 400)]:
        if code != 0xFFFF:
            out.append("cmap %d %d" % (code, ids[glyph]))
    hmtx = font["hmtx"]
    for i in range(0, len(order), max(1, len(order) // 200)):
        adv, lsb = hmtx[order[i]]
        out.append("hmtx %d %d %d" % (i, adv, lsb))
    if "loca" in font:
        loca = font["loca"]
        for i in range(0, len(loca), max(1, len(loca) // 100)):
            out.append("loca %d %d" % (i, loca[i]))
    if "CFF " in font:
        cff = font["CFF "].cff
        top = cff.topDictIndex[0]
        out.append("cff.cid %d" % (1 if hasattr(top, "ROS") else 0))
        out.append("cff.charstrings %d" % len(top.CharStrings))
        # Top DICT operands by operator (12 x as 1200 + x), integer-valued ones.
        operators = {"charset": 15, "Encoding": 16, "CharStrings": 17, "Private": 18, "FontBBox": 5,
                     "UnderlinePosition": 1203, "UnderlineThickness": 1204, "CIDCount": 1234,
                     "FDArray": 1236, "FDSelect": 1237}
        for key, operator in sorted(operators.items()):
            value = top.rawDict.get(key)
            if value is None:
                continue
            values = value if isinstance(value, (list, tuple)) else [value]
            if all(float(v).is_integer() for v in values):
                out.append("cff.top %d %s" % (operator, " ".join(str(int(v)) for v in values)))
        if hasattr(top, "ROS"):
            out.append("cff.fdcount %d" % len(top.FDArray))
            for i in range(0, len(order), max(1, len(order) // 200)):
                out.append("cff.cid_of %d %d" % (i, int(order[i][3:]) if order[i].startswith("cid") else 0))
    if "GPOS" in font:
        out.extend(gpos_pairs(font, ids))
    print("\n".join(out))


def class_of(classdef, glyph):
    # fontTools gives class 0 to every glyph a ClassDef does not list.
    if classdef is None:
        return -1
    return classdef.classDefs.get(glyph, -1)


def gpos_pairs(font, ids):
    table = font["GPOS"].table
    subtables = []
    for lookup in table.LookupList.Lookup:
        for sub in lookup.SubTable:
            if lookup.LookupType == 9:
                if sub.ExtensionLookupType != 2:
                    continue
                sub = sub.ExtSubTable
            elif lookup.LookupType != 2:
                continue
            subtables.append(sub)
    if not subtables:
        return []
    firsts = []
    for sub in subtables:
        firsts.extend(sub.Coverage.glyphs[:8])
    seconds = sorted({g for sub in subtables if sub.Format == 1 for ps in sub.PairSet[:8] for r in ps.PairValueRecord[:4]
                      for g in [r.SecondGlyph]} |
                     {g for sub in subtables if sub.Format == 2 for g in list(sub.ClassDef2.classDefs)[:8]})
    out = []
    for first in sorted(set(firsts))[:40]:
        for second in seconds[:40]:
            out.append("gpos %d %d %d" % (ids[first], ids[second], adjustment(subtables, first, second)))
    return out


def x_advance(record):
    return getattr(record, "XAdvance", 0) or 0 if record is not None else None


def adjustment(subtables, first, second):
    for sub in subtables:
        if first not in sub.Coverage.glyphs:
            continue
        value = 0
        if sub.Format == 1:
            pairset = sub.PairSet[sub.Coverage.glyphs.index(first)]
            for rec in pairset.PairValueRecord:
                if rec.SecondGlyph == second:
                    value = x_advance(getattr(rec, "Value1", None)) or 0
                    break
        else:
            c1, c2 = class_of(sub.ClassDef1, first), class_of(sub.ClassDef2, second)
            if c1 < 0 or c2 < 0:
                continue
            rec = sub.Class1Record[c1].Class2Record[c2]
            v1 = x_advance(getattr(rec, "Value1", None)) if sub.ValueFormat1 else None
            v2 = x_advance(getattr(rec, "Value2", None)) if sub.ValueFormat2 else None
            value = v1 if v1 is not None else (v2 if v2 is not None else 0)
        if value:
            return value
    return 0


if __name__ == "__main__":
    main()
