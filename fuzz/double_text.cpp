// Feeds arbitrary UTF-16 units to the double parser and, as a format string,
// to the double formatter, in the invariant and a French culture. A parsed
// value must format and read back to the same bits.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/exception.h"
#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "foundation/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const nelto::NumberFormatInfo french = *nelto::CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat();
  const nelto::NumberFormatInfo& nfi = (data[0] & 1) ? french : nelto::NumberFormatInfo::Invariant();
  std::u16string text((size - 1) / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data + 1, text.size() * 2);

  double value = 0;
  if (nelto::ParseDouble(text, nfi, value) && !std::isnan(value)) {
    double back = 0;
    const std::string round = nelto::FormatDoubleRoundTrip(value, nfi);
    if (!nelto::ParseDouble(nelto::Utf8ToUtf16(round), nfi, back) ||
        std::bit_cast<uint64_t>(back) != std::bit_cast<uint64_t>(value))
      __builtin_trap();
  }
  // The same units as a format string; precisions are capped, so the text stays bounded.
  if (text.size() <= 64) {
    for (double d : {1234.5678, -0.0, 5e-324, 1.7976931348623157e308, -2.5}) {
      try {
        (void)nelto::FormatDouble(d, text, nfi);
      } catch (const nelto::FormatException&) {
      }
    }
  }
  return 0;
}
