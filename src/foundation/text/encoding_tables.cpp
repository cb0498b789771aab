#include "foundation/text/encoding_tables.h"

#include "foundation/array_helper.h"
#include "foundation/collections/sorted_int_list.h"
#include "foundation/text/encoding/text_encoding.h"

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

// Charset 0 (ANSI) has no fixed row: it takes the platform's default encoding.
constexpr CharsetRow kCharsets[] = {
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

const SortedIntList<int32_t>& Charsets() {
  // Built once under the one-time static initialisation; read-only afterwards.
  // Add refuses a repeated charset with "duplicate".
  static const SortedIntList<int32_t> table = [] {
    SortedIntList<int32_t> list;
    list.Add(0, TextEncoding::Utf8().CodePage());
    for (const CharsetRow& row : kCharsets) list.Add(row.charset, row.codePage);
    return list;
  }();
  return table;
}

}  // namespace

std::span<const ByteOrderMark> EncodingTables::ByteOrderMarks() { return kMarks; }

int32_t EncodingTables::CodePageForCharset(int32_t charset, int32_t defaultCodePage) {
  const SortedIntList<int32_t>& table = Charsets();
  const int32_t index = ArrayHelper::BinarySearch(table.keys, 0, table.count, charset);
  return index >= 0 ? table.values[static_cast<size_t>(index)] : defaultCodePage;
}

}  // namespace nelto
