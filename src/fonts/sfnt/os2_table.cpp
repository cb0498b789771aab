/*
 * Reads and writes the 'OS/2' table and interprets its bit fields as character ranges, charsets
 * and style flags. Reading and writing go through the same fields in the same order, so a change
 * to one needs the same change in the other. The version decides where both stop: code pages
 * follow from version 1, the last five fields from version 2.
 */
#include "fonts/sfnt/os2_table.h"

#include <algorithm>

#include "foundation/byte_writer.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// Characters first to last, both included, and the bit that announces them, counted across the
// four 32-bit words.
struct UnicodeRangeRow {
  int32_t first;
  int32_t last;
  int32_t bit;
};

constexpr UnicodeRangeRow kUnicodeRanges[] = {
#include "fonts/sfnt/unicode_ranges.inc"
};

struct CharsetBit {
  uint32_t bit;
  int32_t charset;
};

// Each mask and each charset occurs once, so the two lookups below are inverses of each other.
constexpr CharsetBit kCharsetBits[] = {
    {0x1, 0},        {0x2, 238},      {0x4, 204},       {0x8, 161},        {0x10, 162},       {0x20, 177},
    {0x40, 178},     {0x80, 186},     {0x100, 163},     {0x10000, 222},    {0x20000, 128},    {0x40000, 134},
    {0x80000, 129},  {0x100000, 136}, {0x200000, 130},  {0x20000000, 77},  {0x40000000, 255}, {0x80000000, 2},
};

}  // namespace

int32_t UnicodeRanges::GetHashCode() const {
  // Unsigned arithmetic, so overflow wraps. The multiplications make the order of the words count.
  return static_cast<int32_t>(((words[0] * 397u ^ words[1]) * 397u ^ words[2]) * 397u ^ words[3]);
}

bool UnicodeRanges::HasRangeFor(int32_t code) const {
  const auto* end = std::end(kUnicodeRanges);
  // The ranges ascend by their last code: the first range ending at or after code.
  const auto* it = std::lower_bound(std::begin(kUnicodeRanges), end, code,
                                    [](const UnicodeRangeRow& row, int32_t c) { return row.last < c; });
  // A code in a gap finds the next range above it, whose first character is then greater than the
  // code.
  if (it == end || code < it->first) return false;
  const int32_t bit = it->bit;
  // Bit 57 lies in word 57 / 32 = 1, at position 57 % 32 = 25.
  return (words[static_cast<size_t>(bit / 32)] >> (bit % 32) & 1u) != 0;
}

// Expects a mask with a single bit; a combination matches no row and gives -1.
int32_t CodePageRanges::CharsetForBit(uint32_t bit) {
  for (const auto& row : kCharsetBits) {
    if (row.bit == bit) return row.charset;
  }
  return -1;
}

uint32_t CodePageRanges::BitForCharset(int32_t charset) {
  for (const auto& row : kCharsetBits) {
    if (row.charset == charset) return row.bit;
  }
  // Zero cannot be mistaken for a match, since even charset 0 has a mask, 0x1.
  return 0;
}

OS2Table OS2Table::Read(BoundedReader& r) {
  OS2Table t;
  t.version = r.U16();
  t.xAvgCharWidth = r.I16();
  t.usWeightClass = r.U16();
  t.usWidthClass = r.U16();
  t.fsType = r.U16();
  t.ySubscriptXSize = r.I16();
  t.ySubscriptYSize = r.I16();
  t.ySubscriptXOffset = r.I16();
  t.ySubscriptYOffset = r.I16();
  t.ySuperscriptXSize = r.I16();
  t.ySuperscriptYSize = r.I16();
  t.ySuperscriptXOffset = r.I16();
  t.ySuperscriptYOffset = r.I16();
  t.yStrikeoutSize = r.I16();
  t.yStrikeoutPosition = r.I16();
  t.sFamilyClass = r.I16();
  // High byte, then low byte: 0x0805 gives 8 and 5.
  t.familyClass = {static_cast<uint8_t>(static_cast<uint16_t>(t.sFamilyClass) >> 8),
                   static_cast<uint8_t>(t.sFamilyClass)};
  const auto panose = r.Bytes(10);
  t.panose = FontKey(std::vector<uint8_t>(panose.begin(), panose.end()));
  for (auto& w : t.unicodeRanges.words) w = r.U32();
  const auto vendor = r.Bytes(4);
  std::copy(vendor.begin(), vendor.end(), t.achVendID.begin());
  t.fsSelection = r.U16();
  t.usFirstCharIndex = r.U16();
  t.usLastCharIndex = r.U16();
  t.sTypoAscender = r.I16();
  t.sTypoDescender = r.I16();
  t.sTypoLineGap = r.I16();
  t.usWinAscent = r.I16();
  t.usWinDescent = r.I16();
  // The sum is tested, so 500 and -500 are refused just like two zeros.
  if (int32_t{t.usWinAscent} + int32_t{t.usWinDescent} == 0) throw InvalidOperationException("Invalid font metrics.");
  // Fields that a version lacks keep the values a new OS2Table starts with.
  if (t.version == 0) return t;
  for (auto& w : t.codePageRanges.words) w = r.U32();
  if (t.version < 2) return t;
  t.sxHeight = r.I16();
  t.sCapHeight = r.I16();
  t.usDefaultChar = r.U16();
  t.usBreakChar = r.U16();
  t.usMaxContext = r.U16();
  return t;
}

void OS2Table::Write(ByteWriter& w) const {
  w.U16(version);
  w.I16(xAvgCharWidth);
  w.U16(usWeightClass);
  w.U16(usWidthClass);
  w.U16(fsType);
  for (int16_t v : {ySubscriptXSize, ySubscriptYSize, ySubscriptXOffset, ySubscriptYOffset, ySuperscriptXSize,
                    ySuperscriptYSize, ySuperscriptXOffset, ySuperscriptYOffset, yStrikeoutSize, yStrikeoutPosition,
                    sFamilyClass}) {
    w.I16(v);
  }
  std::vector<uint8_t> pan = panose.Bytes();
  // Exactly ten bytes must be written, or every later field would shift; a shorter key is padded
  // with zeros, a longer one cut.
  pan.resize(10, 0);
  w.Bytes(pan);
  for (uint32_t v : unicodeRanges.words) w.U32(v);
  w.Bytes(achVendID);
  w.U16(fsSelection);
  w.U16(usFirstCharIndex);
  w.U16(usLastCharIndex);
  w.I16(sTypoAscender);
  w.I16(sTypoDescender);
  w.I16(sTypoLineGap);
  w.I16(usWinAscent);
  w.I16(usWinDescent);
  if (version > 0) {
    for (uint32_t v : codePageRanges.words) w.U32(v);
  }
  if (version > 1) {
    w.I16(sxHeight);
    w.I16(sCapHeight);
    w.U16(usDefaultChar);
    w.U16(usBreakChar);
    w.U16(usMaxContext);
  }
}

// The bits sit elsewhere in fsSelection, so each is translated singly: bold with underscore gives
// 1 + 4 = 5.
int32_t OS2Table::GetStyle() const {
  int32_t style = 0;
  // DrFontStyle: 1 bold, 2 italic, 4 underline, 8 strikeout.
  if (fsSelection & Selection::BOLD) style |= 1;
  if (fsSelection & Selection::ITALIC) style |= 2;
  if (fsSelection & Selection::UNDERSCORE) style |= 4;
  if (fsSelection & Selection::STRIKEOUT) style |= 8;
  return style;
}

// Makes version and selection bits agree: up to version 1 the version 4 bits are cleared, from
// version 2 the version becomes 4. The fields written are the same from version 2 on, so that
// change does not alter the layout.
void OS2Table::FixSelection() {
  if ((fsSelection & Selection::VERSION_4_BITS) == 0) return;
  if (version <= 1) {
    fsSelection &= static_cast<uint16_t>(~Selection::VERSION_4_BITS);
  } else {
    version = 4;
  }
}

}  // namespace nelto::fonts
