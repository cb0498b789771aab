#!/usr/bin/env python3
"""An SVG of many small shapes in a fixed pseudo-random arrangement, from
which LibreOffice writes the large EMF of the record benchmark.

usage: make_big_svg.py COUNT OUT.svg
"""
import sys


def main():
    count, out = int(sys.argv[1]), sys.argv[2]
    state = 12345
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="2000" viewBox="0 0 2000 2000">']
    for i in range(count):
        state = (state * 1103515245 + 12345) % 2**31
        x, y = state % 1990, (state // 1990) % 1990
        colour = '#%06x' % (state % 0xFFFFFF)
        if i % 3 == 0:
            parts.append('<rect x="%d" y="%d" width="7" height="5" fill="%s"/>' % (x, y, colour))
        elif i % 3 == 1:
            parts.append('<polyline points="%d,%d %d,%d %d,%d" fill="none" stroke="%s"/>'
                         % (x, y, x + 4, y + 6, x + 8, y + 1, colour))
        else:
            parts.append('<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x, y, colour))
    parts.append('</svg>')
    with open(out, 'w') as f:
        f.write('\n'.join(parts))


if __name__ == '__main__':
    main()
