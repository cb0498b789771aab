#!/usr/bin/env python3
"""Writes the legibility page: plain lines of English in 24 px DejaVu Sans as
an SVG (text.svg) and its words, one line of text a line (text.txt).

The lines are fixed, so every build converts the same page; LibreOffice turns
the SVG into the EMF and WMF that the loader then renders."""
import sys
from pathlib import Path
from xml.sax.saxutils import escape

LINES = [
    "The quick brown fox jumps over the lazy dog",
    "Pack my box with five dozen liquor jugs",
    "A metafile keeps its drawing as a list of records",
    "Every record says what to draw and with which pen",
    "The loader plays them into a picture of pixels",
    "and the reader should find each word again",
    "Seven bright lanterns hung above the harbour",
    "while fishing boats returned before the storm",
    "Numbers such as 2048 and 96 read as they are",
    "Clear letters make for a fair and simple test",
]

SIZE = 24
LEFT = 40
STEP = 40
WIDTH = 760
HEIGHT = LEFT + STEP * len(LINES) + 20


def main(folder: str) -> None:
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    rows = []
    for i, line in enumerate(LINES):
        y = LEFT + STEP * i + SIZE
        rows.append(f'  <text x="{LEFT}" y="{y}" font-family="DejaVu Sans" font-size="{SIZE}" '
                    f'fill="black">{escape(line)}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}">\n'
           f'  <rect x="0" y="0" width="{WIDTH}" height="{HEIGHT}" fill="white"/>\n'
           + "\n".join(rows) + "\n</svg>\n")
    (out / "text.svg").write_text(svg, encoding="utf-8")
    (out / "text.txt").write_text("\n".join(LINES) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1])
