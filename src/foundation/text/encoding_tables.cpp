#include "foundation/text/encoding_tables.h"

#include <algorithm>
#include <array>

namespace nelto {
namespace {

constexpr uint8_t kUtf8[] = {0xEF, 0xBB, 0xBF};
constexpr uint8_t kUtf7[] = {0x2B, 0x2F, 0x76, 0x38, 0x2D};  // "+/v8-"
constexpr uint8_t kUtf32Le[] = {0xFF, 0xFE, 0x00, 0x00};
constexpr uint8_t kUtf32Be[] = {0x00, 0x00, 0xFE, 0xFF};
constexpr uint8_t kUtf16Le[] = {0xFF, 0xFE};
constexpr uint8_t kUtf16Be[] = {0xFE, 0xFF};

constexpr ByteOrderMark kMarks[] = {
    {"UTF-8", kUtf8},       {"UTF-7", kUtf7},       {"UTF-32LE", kUtf32Le},
    {"UTF-32BE", kUtf32Be}, {"UTF-16LE", kUtf16Le}, {"UTF-16BE", kUtf16Be},
};

struct CharsetRow {
  int32_t charset;
  int32_t codePage;
};

// Kept in ascending charset order so that a binary search finds a row; the
// static_assert below stands in for a duplicate check at run time. Charset 0
// (ANSI) maps to the platform's default encoding, which is UTF-8 here.
constexpr CharsetRow kCharsets[] = {
    {0, 65001},    // default: UTF-8
    {1, 1252},     // Western European (Windows)
    {77, 10000},   // Mac Roman
    {78, 10001},   // Mac Japanese
    {79, 10003},   // Mac Korean
    {80, 10008},   // Mac Simplified Chinese
    {81, 10002},   // Mac Traditional Chinese
    {83, 10005},   // Mac Hebrew
    {84, 10004},   // Mac Arabic
    {85, 10006},   // Mac Greek
    {86, 10081},   // Mac Turkish
    {87, 10021},   // Mac Thai
    {88, 10029},   // Mac Central European
    {89, 10007},   // Mac Cyrillic
    {128, 932},    // Japanese Shift-JIS
    {129, 949},    // Korean
    {130, 1361},   // Korean Johab
    {134, 936},    // Simplified Chinese GBK
    {136, 950},    // Traditional Chinese Big5
    {161, 1253},   // Greek (Windows)
    {162, 1254},   // Turkish (Windows)
    {163, 1258},   // Vietnamese (Windows)
    {177, 1255},   // Hebrew (Windows)
    {178, 1256},   // Arabic (Windows)
    {186, 1257},   // Baltic (Windows)
    {204, 1251},   // Cyrillic (Windows)
    {222, 874},    // Thai (Windows)
    {238, 1250},   // Central European (Windows)
    {254, 437},    // OEM United States
    {255, 850},    // OEM Multilingual Latin 1
    {65535, 1200}, // UTF-16 little-endian
};

constexpr bool StrictlyAscending() {
  for (size_t i = 1; i < std::size(kCharsets); ++i) {
    if (kCharsets[i - 1].charset >= kCharsets[i].charset) return false;
  }
  return true;
}
static_assert(StrictlyAscending(), "charset table keys must be unique and sorted");
static_assert(std::size(kCharsets) == 31);

}  // namespace

std::span<const ByteOrderMark> EncodingTables::ByteOrderMarks() { return kMarks; }

int32_t EncodingTables::CodePageForCharset(int32_t charset, int32_t defaultCodePage) {
  const auto* end = std::end(kCharsets);
  const auto* row = std::lower_bound(std::begin(kCharsets), end, charset,
                                     [](const CharsetRow& r, int32_t c) { return r.charset < c; });
  return row != end && row->charset == charset ? row->codePage : defaultCodePage;
}

}  // namespace nelto
