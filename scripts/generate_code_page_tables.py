#!/usr/bin/env python3
"""Generates the code-page tables that ICU does not carry, and the best-fit
candidates, from the data on a Debian machine: Python's own codecs, glibc's
gconv modules (through iconv) and Perl's Encode tables (the Mac pages of East
Asia, Hebrew and Thai). Writes src/foundation/text/encoding/
code_page_tables.inc and best_fit_table.inc; both are committed, so the build
never runs this script.

    scripts/generate_code_page_tables.py [source-root]
"""
import codecs
import ctypes
import os
import sys
import unicodedata

# code page -> (source, codec name, shape). "single": one byte per character;
# "double": some bytes lead a two-byte sequence (Johab's Hangul, the
# non-spacing accents that prefix a letter in T.61 and ISO 6937, the Mac pages
# of East Asia).
SOURCES = {
    1361: ("python", "johab", "double"),
    10001: ("perl", "MacJapanese", "double"),
    10002: ("perl", "MacChineseTrad", "double"),
    10003: ("perl", "MacKorean", "double"),
    10004: ("python", "mac_arabic", "single"),
    10005: ("perl", "MacHebrew", "single"),
    10008: ("perl", "MacChineseSimp", "double"),
    10010: ("python", "mac_romanian", "single"),
    10017: ("glibc", "MAC-UK", "single"),
    10021: ("perl", "MacThai", "single"),
    10079: ("python", "mac_iceland", "single"),
    10082: ("python", "mac_croatian", "single"),
    20106: ("glibc", "ISO646-DE", "single"),
    20107: ("glibc", "ISO646-SE", "single"),
    20108: ("glibc", "ISO646-NO", "single"),
    20261: ("glibc", "T.61-8BIT", "double"),
    20269: ("glibc", "ISO_6937", "double"),
    20423: ("glibc", "IBM423", "single"),
    20880: ("glibc", "IBM880", "single"),
    20905: ("glibc", "IBM905", "single"),
}


class Iconv:
    """glibc's iconv through ctypes: one conversion descriptor per direction."""

    def __init__(self, charset):
        self.libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self.libc.iconv_open.restype = ctypes.c_void_p
        self.libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.libc.iconv.restype = ctypes.c_size_t
        self.libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                                    ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                                    ctypes.POINTER(ctypes.c_size_t)]
        self.decoder = self.libc.iconv_open(b"UTF-32LE", charset.encode())
        self.encoder = self.libc.iconv_open(charset.encode(), b"UTF-32LE")
        if self.decoder in (None, ctypes.c_void_p(-1).value) or self.encoder in (None, ctypes.c_void_p(-1).value):
            raise SystemExit(f"iconv has no {charset}")

    def _run(self, cd, data):
        self.libc.iconv(cd, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        in_ptr = ctypes.c_char_p(ctypes.addressof(source))
        in_left = ctypes.c_size_t(len(data))
        target = ctypes.create_string_buffer(64)
        out_ptr = ctypes.c_char_p(ctypes.addressof(target))
        out_left = ctypes.c_size_t(64)
        result = self.libc.iconv(cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                                 ctypes.byref(out_ptr), ctypes.byref(out_left))
        if result == ctypes.c_size_t(-1).value or in_left.value != 0:
            return None
        self.libc.iconv(cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left))
        return target.raw[:64 - out_left.value]

    def decode(self, data):
        out = self._run(self.decoder, data)
        if out is None:
            return None
        return "".join(chr(int.from_bytes(out[i:i + 4], "little")) for i in range(0, len(out), 4))

    def encode(self, text):
        return self._run(self.encoder, text.encode("utf-32-le"))


class PythonCodec:
    def __init__(self, name):
        self.name = name

    def decode(self, data):
        try:
            return data.decode(self.name)
        except UnicodeDecodeError:
            return None

    def encode(self, text):
        try:
            return text.encode(self.name)
        except UnicodeEncodeError:
            return None


# Perl's Encode, asked once per page for everything the generator needs: each
# byte alone, each byte pair after a byte that does not decode alone, and each
# BMP character. FB_QUIET stops at the first sequence that does not convert and
# leaves it in the input, so "converted whole" is an empty remainder. Lines:
# "D <hex bytes> <hex units>" and "E <hex unit> <hex bytes>".
PERL_DUMP = r"""
use strict; use Encode;
my $enc = find_encoding($ARGV[0]) or die "no $ARGV[0]";
sub units { join(",", map { sprintf "%X", ord } split //, $_[0]) }
sub dec { my $c = shift; my $o = $enc->decode($c, Encode::FB_QUIET); return length($c) ? undef : $o; }
my @alone;
for my $b (0..255) { $alone[$b] = dec(chr($b)); print "D ", sprintf("%02X", $b), " ", units($alone[$b]), "\n" if defined $alone[$b]; }
for my $l (0..255) { next if defined $alone[$l]; for my $t (0..255) {
  my $s = dec(chr($l).chr($t)); print "D ", sprintf("%02X%02X", $l, $t), " ", units($s), "\n" if defined $s; } }
for my $c (0..0xFFFF) { next if $c >= 0xD800 && $c <= 0xDFFF; my $t = chr($c);
  my $b = $enc->encode($t, Encode::FB_QUIET); print "E ", sprintf("%X", $c), " ", unpack("H*", $b), "\n" if length($t) == 0; }
"""


class PerlCodec:
    """One of Perl's Encode tables, dumped once and then read from memory."""

    def __init__(self, name):
        import subprocess
        out = subprocess.run(["perl", "-e", PERL_DUMP, name], check=True, capture_output=True, text=True).stdout
        self.decoded = {}
        self.encoded = {}
        for line in out.splitlines():
            kind, key, value = (line.split(" ") + [""])[:3]
            if kind == "D":
                self.decoded[bytes.fromhex(key)] = "".join(chr(int(u, 16)) for u in value.split(",") if u)
            else:
                self.encoded[chr(int(key, 16))] = bytes.fromhex(value)

    def decode(self, data):
        return self.decoded.get(bytes(data))

    def encode(self, text):
        return self.encoded.get(text)


def utf16_units(text):
    encoded = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(encoded[i:i + 2], "little") for i in range(0, len(encoded), 2)]


def bmp():
    return (c for c in range(0x10000) if not 0xD800 <= c <= 0xDFFF)


def build(code_page, source, name, shape):
    codec = {"python": PythonCodec, "glibc": Iconv, "perl": PerlCodec}[source](name)
    single = [0xFFFF] * 256
    leads = []
    # Byte sequences that decode to more than one UTF-16 unit (Apple's pages
    # spell some characters as a base and a hint from the private use area):
    # (length, bytes, units), kept apart from the one-unit tables.
    sequences = []
    for b in range(256):
        text = codec.decode(bytes([b]))
        if text is not None and len(text) == 1 and ord(text) < 0x10000:
            single[b] = ord(text)
        elif text:
            sequences.append((1, b, utf16_units(text)))
        elif shape == "double":
            leads.append(b)
    pairs = []
    for lead in leads:
        for trail in range(256):
            text = codec.decode(bytes([lead, trail]))
            if text is not None and len(text) == 1 and ord(text) < 0x10000:
                pairs.append(((lead << 8) | trail, ord(text)))
            elif text:
                sequences.append((2, (lead << 8) | trail, utf16_units(text)))
    for b in {bytes_value >> 8 for bytes_value, _ in pairs} | {v >> 8 for n, v, _ in sequences if n == 2}:
        single[b] = 0xFFFE
    # The encoder our decoder's table implies: the first byte sequence in byte
    # order for each unit. Only where the source encodes otherwise is an entry
    # written (a length 0 entry: the source cannot encode it at all).
    implied = {}
    for b in range(256):
        if single[b] < 0xFFFE:
            implied.setdefault(single[b], (1, b))
    for bytes_value, unit in pairs:
        implied.setdefault(unit, (2, bytes_value))
    extra = []
    for c in bmp():
        encoded = codec.encode(chr(c))
        actual = None if encoded is None or len(encoded) > 2 else (len(encoded), int.from_bytes(encoded, "big"))
        expected = implied.get(c)
        # A source that maps two bytes to one ASCII character (Mac Arabic's
        # second set of punctuation) keeps encoding ASCII as ASCII.
        if expected is not None and expected[0] == 1 and expected[1] < 0x80 and actual is not None:
            continue
        if actual != expected:
            extra.append((c, actual or (0, 0)))
    return single, pairs, extra, sorted(sequences, key=lambda entry: (entry[0], entry[1]))


def best_fit_candidates():
    """One similar character for code points beyond ASCII: the base letter of
    an accented one, the single character of a compatibility form, plain forms
    of typographic punctuation."""
    punctuation = {
        0x2010: "-", 0x2011: "-", 0x2012: "-", 0x2013: "-", 0x2014: "-", 0x2015: "-", 0x2212: "-",
        0x2018: "'", 0x2019: "'", 0x201A: ",", 0x201B: "'", 0x2032: "'", 0x2035: "`",
        0x201C: '"', 0x201D: '"', 0x201E: '"', 0x201F: '"', 0x2033: '"', 0x2036: '"',
        0x2039: "<", 0x203A: ">", 0x2022: "\u00B7", 0x2044: "/", 0x2215: "/", 0x2216: "\\",
        0x2217: "*", 0x2223: "|", 0x2236: ":", 0x223C: "~", 0x02C6: "^", 0x02DC: "~",
        0x02C8: "'", 0x02CB: "`", 0x02CD: "_", 0x2190: "<", 0x2192: ">",
    }
    table = {}
    for c in range(0x80, 0x10000):
        if 0xD800 <= c <= 0xDFFF:
            continue
        if c in punctuation:
            table[c] = ord(punctuation[c])
            continue
        decomposed = unicodedata.normalize("NFKD", chr(c))
        if decomposed == chr(c):
            continue
        base = decomposed[0]
        rest = decomposed[1:]
        if unicodedata.category(base).startswith("M") or unicodedata.category(base) == "Cc":
            continue
        if all(unicodedata.category(m) == "Mn" for m in rest) and ord(base) < 0x10000:
            table[c] = ord(base)
    return table


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    folder = os.path.join(root, "src", "foundation", "text", "encoding")
    lines = ["// Generated by scripts/generate_code_page_tables.py from Python's codecs,",
             "// glibc's gconv modules and Perl's Encode tables; do not edit.", ""]
    rows = []
    for code_page, (source, name, shape) in sorted(SOURCES.items()):
        single, pairs, extra, sequences = build(code_page, source, name, shape)
        lines.append(f"// {code_page}: {source} {name}")
        lines.append(f"constexpr char16_t kSingle{code_page}[256] = {{")
        for i in range(0, 256, 16):
            lines.append("    " + ", ".join(f"0x{v:04X}" for v in single[i:i + 16]) + ",")
        lines.append("};")
        lines.append(f"constexpr DoubleByteEntry kDouble{code_page}[] = {{")
        for i in range(0, len(pairs), 6):
            lines.append("    " + " ".join(f"{{0x{b:04X}, 0x{u:04X}}}," for b, u in pairs[i:i + 6]))
        if not pairs:
            lines.append("    {0x0000, 0xFFFF},  // none")
        lines.append("};")
        lines.append(f"constexpr EncodeEntry kEncode{code_page}[] = {{")
        for i in range(0, len(extra), 5):
            lines.append("    " + " ".join(f"{{0x{c:04X}, {n}, 0x{v:04X}}}," for c, (n, v) in extra[i:i + 5]))
        if not extra:
            lines.append("    {0xFFFF, 0, 0x0000},  // none")
        lines.append("};")
        units = [u for _, _, seq in sequences for u in seq]
        lines.append(f"constexpr SequenceEntry kSequences{code_page}[] = {{")
        offset = 0
        entries = []
        for length, value, seq in sequences:
            entries.append(f"{{0x{value:04X}, {length}, {len(seq)}, {offset}}},")
            offset += len(seq)
        for i in range(0, len(entries), 5):
            lines.append("    " + " ".join(entries[i:i + 5]))
        if not sequences:
            lines.append("    {0x0000, 0, 0, 0},  // none")
        lines.append("};")
        lines.append(f"constexpr char16_t kSequenceUnits{code_page}[] = {{")
        for i in range(0, len(units), 12):
            lines.append("    " + ", ".join(f"0x{u:04X}" for u in units[i:i + 12]) + ",")
        if not units:
            lines.append("    0x0000,  // none")
        lines.append("};")
        lines.append("")
        # The most UTF-16 units one byte of the page can decode to.
        units_per_byte = max([1] + [-(-len(seq) // length) for length, _, seq in sequences])
        rows.append(f"    {{{code_page}, kSingle{code_page}, {{kDouble{code_page}, {len(pairs)}}}, "
                    f"{{kEncode{code_page}, {len(extra)}}}, {{kSequences{code_page}, {len(sequences)}}}, "
                    f"kSequenceUnits{code_page}, {units_per_byte}}},")
    lines.append("constexpr GeneratedCodePage kGeneratedCodePages[] = {")
    lines.extend(rows)
    lines.append("};")
    with open(os.path.join(folder, "code_page_tables.inc"), "w") as out:
        out.write("\n".join(lines) + "\n")

    table = best_fit_candidates()
    lines = ["// Generated by scripts/generate_code_page_tables.py from Python's Unicode",
             f"// data ({unicodedata.unidata_version}); do not edit.", "",
             "constexpr BestFitEntry kBestFit[] = {"]
    items = sorted(table.items())
    for i in range(0, len(items), 6):
        lines.append("    " + " ".join(f"{{0x{c:04X}, 0x{b:04X}}}," for c, b in items[i:i + 6]))
    lines.append("};")
    with open(os.path.join(folder, "best_fit_table.inc"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
