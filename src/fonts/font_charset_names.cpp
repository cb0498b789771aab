/*
 * Replaces legacy face names and keeps process-wide tables that pair a character code with another
 * code to try. Each table is built on first request and wrapped in a mapper, whose AddAlternatives
 * extends a caller's list of codes by plain lookup in that table.
 */
#include "fonts/font_charset_names.h"

#include <array>

namespace nelto::fonts {

namespace {

struct CodePair {
  int32_t code;
  int32_t alternative;
};

#include "fonts/code_page_maps.inc"

template <size_t N>
CharCodeMapper::Map MakeMap(const CodePair (&pairs)[N]) {
  // With a repeated code in the array the last pair wins, because the assignment overwrites.
  CharCodeMapper::Map map;
  map.reserve(N);
  for (const auto& p : pairs) map[p.code] = p.alternative;
  return map;
}

}  // namespace

std::optional<std::u16string> FontCharsetNames::MapLegacyFaceName(const std::optional<std::u16string>& name) {
  if (!name) return std::nullopt;
  static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kNames{{
      {u"Helv", u"Arial"},
      {u"Tms Rmn", u"Times New Roman"},
      {u"MS Serif", u"Times New Roman"},
      {u"MS Sans Serif", u"Microsoft Sans Serif"},
      {u"Courier", u"Courier New"},
  }};
  for (const auto& [from, to] : kNames) {
    if (*name == from) return std::u16string(to);
  }
  return name;
}

bool FontCharsetNames::IsMonospaceFamily(std::u16string_view name) {
  return name == u"Consolas" || name == u"Courier New" || name == u"Lucida Console" || name == u"DotumChe";
}

void CharCodeMapper::AddAlternatives(std::vector<int32_t>& codes) const {
  // The size is taken before the loop because push_back lengthens the list. With Symbol(), 0x41
  // adds 0xF041; reading on into added codes would add 0x41 again and never end.
  const size_t n = codes.size();
  for (size_t i = 0; i < n; ++i) {
    const auto it = map_->find(codes[i]);
    if (it != map_->end()) codes.push_back(it->second);
  }
}

const CharCodeMapper& CharCodeMapper::SpaceCharMap() {
  static const Map map = [] {
    Map m;
    for (int32_t c = 0x2000; c <= 0x200A; ++c) m[c] = 0x20;
    return m;
  }();
  // The mapper keeps only a pointer to the map, so the map must be static too and outlive it.
  static const CharCodeMapper mapper(map);
  return mapper;
}

const CharCodeMapper& CharCodeMapper::Windows1252() {
  static const Map map = MakeMap(kWindows1252);
  static const CharCodeMapper mapper(map);
  return mapper;
}

const CharCodeMapper& CharCodeMapper::Windows1255() {
  static const Map map = MakeMap(kWindows1255);
  static const CharCodeMapper mapper(map);
  return mapper;
}

const CharCodeMapper& CharCodeMapper::Symbol() {
  // Symbol fonts put their glyphs at U+F020-U+F0FF; text written for them
  // arrives with the low byte only, and the reverse happens too.
  static const Map map = [] {
    Map m;
    for (int32_t c = 0x20; c <= 0xFF; ++c) {
      // Both directions go into one map: 0x41 leads to 0xF041 and 0xF041 back to 0x41.
      m[c] = 0xF000 + c;
      m[0xF000 + c] = c;
    }
    return m;
  }();
  static const CharCodeMapper mapper(map);
  return mapper;
}

const CharCodeMapper& CharCodeMapper::LookAlikes() {
  static const Map map = {{0xF0B7, 0x2022}, {0x0000, 0x0020}, {0x22C3, 0x222A}, {0x22C5, 0x2219}};
  static const CharCodeMapper mapper(map);
  return mapper;
}

}  // namespace nelto::fonts
