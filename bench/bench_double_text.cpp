// A million doubles from random finite bit patterns, written in the round-trip
// form and read back through the library's own format and parse functions under
// the French culture, against std::to_chars/std::from_chars alone. Goal: <= 2x.
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
  std::mt19937_64 rng(42);
  std::vector<double> values;
  values.reserve(1000000);
  while (values.size() < 1000000) {
    const double d = std::bit_cast<double>(rng());
    if (std::isfinite(d)) values.push_back(d);
  }
  const nelto::NumberFormatInfo nfi = *nelto::CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat();

  uint64_t check = 0;
  auto start = std::chrono::steady_clock::now();
  for (double d : values) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    double back = 0;
    std::from_chars(buf, r.ptr, back);
    check += std::bit_cast<uint64_t>(back);
  }
  const double anchor = Seconds(std::chrono::steady_clock::now() - start);

  uint64_t ours = 0;
  std::u16string wide;  // the parser reads UTF-16; a double's text is one unit per byte here
  std::string text;     // one buffer for every text, as a writer keeps it
  start = std::chrono::steady_clock::now();
  for (double d : values) {
    text.clear();
    nelto::AppendDoubleRoundTrip(d, nfi, text);
    wide.assign(text.begin(), text.end());
    double back = 0;
    nelto::ParseDouble(wide, nfi, back);
    ours += std::bit_cast<uint64_t>(back);
  }
  const double library = Seconds(std::chrono::steady_clock::now() - start);

  std::printf("to_chars/from_chars: %.3f s, library (fr-FR): %.3f s, ratio %.2fx (goal <= 2x)%s\n", anchor, library,
              library / anchor, check == ours ? "" : "  VALUES DIFFER");
  return check == ours ? 0 : 1;
}
