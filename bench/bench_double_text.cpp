// A million doubles from random finite bit patterns written in the round-trip
// form and read back, against std::to_chars/std::from_chars alone on the same
// values: through the library's own format and parse functions under the
// French culture (goal <= 1.5x), and through the exports as a host pays
// (Double_CreateV, Double_ToString, Double_Parse of the host's UTF-32 text,
// the handle and the text released; goal <= 2.5x). Interleaved rounds after
// a warm-up; both sides sum the bits read back.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "host_bench_support.h"

// One unit per byte into the reused buffer. (assign(first, last) from another
// character type builds a temporary string in libstdc++: an allocation per
// text that neither side of the comparison is about.)
template <class Unit>
void Widen(std::string_view text, std::basic_string<Unit>& out) {
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
}

int main() {
  std::mt19937_64 rng(42);
  std::vector<double> values;
  values.reserve(1000000);
  while (values.size() < 1000000) {
    const double d = std::bit_cast<double>(rng());
    if (std::isfinite(d)) values.push_back(d);
  }
  const nelto::NumberFormatInfo nfi = *nelto::CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat();

  auto anchor = [&] {
    uint64_t sum = 0;
    for (double d : values) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, d);
      double back = 0;
      std::from_chars(buf, r.ptr, back);
      sum += std::bit_cast<uint64_t>(back);
    }
    return sum;
  };
  auto internal = [&] {
    uint64_t sum = 0;
    std::u16string wide;  // the parser reads UTF-16; a double's text is one unit per byte here
    std::string text;     // one buffer for every text, as a writer keeps it
    for (double d : values) {
      text.clear();
      nelto::AppendDoubleRoundTrip(d, nfi, text);
      Widen(text, wide);
      double back = 0;
      nelto::ParseDouble(wide, nfi, back);
      sum += std::bit_cast<uint64_t>(back);
    }
    return sum;
  };

  auto create = NL(Double_CreateV);
  auto toString = NL(Double_ToString);
  auto parse = NL(Double_Parse);
  auto freeHandle = NL(Nelto_FreeHandle);
  auto freeText = NL(Nelto_FreeHGlobal);
  // The host's current culture is the process's default (invariant here), so
  // the exports' texts read back as to_chars's do.
  auto exports = [&] {
    uint64_t sum = 0;
    std::u32string host;
    for (double d : values) {
      char* error = nullptr;
      const NeltoHandle h = create(d, &error);
      char* text = toString(h, &error);
      Widen(text, host);
      const double back = parse(bench::W(host), &error);
      freeText(text);
      freeHandle(h);
      if (error != nullptr) return uint64_t{0};
      sum += std::bit_cast<uint64_t>(back);
    }
    return sum;
  };

  const double a = bench::Compare("round trip, internal (fr-FR)", 7, anchor, internal, 1.5);
  const double b = bench::Compare("round trip, exports", 7, anchor, exports, 2.5);
  return a >= 0 && b >= 0 ? 0 : 1;
}
