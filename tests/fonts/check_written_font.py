#!/usr/bin/python3
"""Reads a font file the library wrote, as fontTools sees it, beside the face
it was written from, and prints one "key value..." per line for the tests.

usage: check_written_font.py WRITTEN SOURCE INDEX [GLYPHS] [--bare]

WRITTEN is an sfnt file, or with --bare bare CFF data. GLYPHS is a comma list
of the source's glyph indexes that a CFF subset kept. Run with Debian's
/usr/bin/python3 (python3-fonttools).
"""
import io
import sys

from fontTools.cffLib import CFFFontSet
from fontTools.ttLib import TTFont
from fontTools.ttLib.sfnt import calcChecksum


def raw_charstrings(cff):
    top = cff.topDictIndex[0]
    strings = top.CharStrings
    out = []
    for name in top.charset:
        cs = strings[name]
        cs.compile()
        out.append(cs.bytecode)
    return out


def report_cff(out, written, source, kept):
    a, b = raw_charstrings(written), raw_charstrings(source)
    out.append("cff.glyphs %d %d" % (len(a), len(b)))
    same = sum(1 for i in kept if i < len(a) and a[i] == b[i])
    empty = sum(1 for i in range(len(a)) if i not in kept and a[i] == b"\x0e")
    out.append("cff.kept_same %d" % same)
    out.append("cff.others_empty %d" % empty)
    for name in ("ROS", "FontName", "FontBBox", "FontMatrix", "UniqueID", "CIDCount"):
        va = getattr(written.topDictIndex[0], name, None)
        vb = getattr(source.topDictIndex[0], name, None)
        out.append("cff.top.%s %s" % (name, "same" if va == vb else "diff %r %r" % (va, vb)))


def main():
    args = [a for a in sys.argv[1:] if a != "--bare"]
    bare = "--bare" in sys.argv
    written_path, source_path, index = args[0], args[1], int(args[2])
    kept = set(int(g) for g in args[3].split(",") if g) if len(args) > 3 else set()
    source = TTFont(source_path, fontNumber=index)
    out = []
    if bare:
        data = open(written_path, "rb").read()
        cff = CFFFontSet()
        cff.decompile(io.BytesIO(data), None)
        out.append("bare.header %s" % ("same" if data[:4] == source.reader["CFF "][:4] else "diff"))
        report_cff(out, cff, source["CFF "].cff, kept)
        print("\n".join(out))
        return
    font = TTFont(written_path)
    tags = sorted(font.reader.keys())
    out.append("tables " + " ".join(t.replace(" ", "_") for t in tags))
    out.append("numGlyphs %d" % font["maxp"].numGlyphs)
    out.append("numberOfHMetrics %d" % font["hhea"].numberOfHMetrics)
    for tag in tags:
        data = font.reader[tag]
        if tag == "head":
            data = data[:8] + b"\0\0\0\0" + data[12:]
        ok = calcChecksum(data) == font.reader.tables[tag].checkSum
        out.append("checksum %s %s" % (tag.replace(" ", "_"), "ok" if ok else "bad"))
        if tag in source.reader:
            out.append("same %s %s" % (tag.replace(" ", "_"), "yes" if font.reader[tag] == source.reader[tag] else "no"))
    # Every table decompiles.
    for tag in tags:
        font[tag]
    if "glyf" in font:
        glyf = font["glyf"]
        for name in font.getGlyphOrder():
            glyf[name].getCoordinates(glyf)
        out.append("glyf.count %d" % len(glyf.glyphOrder))
    if "CFF " in font:
        report_cff(out, font["CFF "].cff, source["CFF "].cff, kept)
    best = font.getBestCmap() or {}
    out.append("cmap.count %d" % len(best))
    print("\n".join(out))


if __name__ == "__main__":
    main()
