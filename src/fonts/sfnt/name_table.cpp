/*
 * Decodes the strings of a font's 'name' table and answers lookups by name ID. Reading goes
 * through the records once, chooses a decoder from platform and encoding, and files each kept
 * string under its platform, name ID and language. A lookup tries the Windows strings first, then
 * Macintosh, then Unicode, and takes the first group that has the name. The version string is held
 * outside these groups, so lookups by ID do not find it.
 */
#include "fonts/sfnt/name_table.h"

#include "fonts/sfnt/platform_ids.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

std::u16string DecodeUtf16BigEndian(std::span<const uint8_t> bytes) {
  std::u16string text;
  // One unit more than the pairs need, for the replacement character after an odd byte.
  text.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Bytes 0x00 0x41 give U+0041. Surrogates are copied as they come, since the result is UTF-16
    // too.
    text.push_back(static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]));
  }
  // A dangling odd byte is an invalid sequence.
  if (bytes.size() % 2 != 0) text.push_back(u'\uFFFD');
  return text;
}

}  // namespace

std::u16string DecodeWindows1252(std::span<const uint8_t> bytes) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::u16string text;
  text.reserve(bytes.size());
  // Only 0x80 to 0x9F go through the table, indexed from 0x80; all other bytes equal their code
  // points.
  for (uint8_t b : bytes) text.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char16_t>(b));
  return text;
}

PlatformNameSet::Map* PlatformNameSet::MapOf(int32_t nameId) {
  switch (nameId) {
    case NameId::kFamily: return &family_;
    case NameId::kSubfamily: return &subfamily_;
    case NameId::kFullName: return &full_;
    case NameId::kPostScriptName: return &postScript_;
    default: return nullptr;
  }
}

const PlatformNameSet::Map* PlatformNameSet::GetMap(int32_t nameId) const {
  // The cast lets both forms share one switch. MapOf changes nothing, and the result is const
  // again on return.
  return const_cast<PlatformNameSet*>(this)->MapOf(nameId);
}

void PlatformNameSet::Store(int32_t nameId, uint16_t language, std::u16string text) {
  Map* map = MapOf(nameId);
  if (map == nullptr) return;
  // Replacing in place keeps a language at its first position, which matters because Lookup falls
  // back to the front entry. Languages 0x407, 0x409, 0x407 leave two entries, the first with the
  // third record's text.
  for (auto& entry : *map) {
    if (entry.first == language) {
      entry.second = std::move(text);
      return;
    }
  }
  map->emplace_back(language, std::move(text));
}

std::vector<std::u16string> PlatformNameSet::GetAll(int32_t nameId) const {
  std::vector<std::u16string> all;
  if (const Map* map = GetMap(nameId)) {
    for (const auto& entry : *map) all.push_back(entry.second);
  }
  return all;
}

std::optional<std::u16string> PlatformNameSet::Lookup(int32_t nameId) const {
  const Map* map = GetMap(nameId);
  if (map == nullptr || map->empty()) return std::nullopt;
  // English (United States) on Windows, English on the Macintosh.
  const uint16_t preferred = kind_ == Kind::kWindows ? 0x409 : 0;
  // The Unicode group has no preferred language; its first entry is the answer.
  if (kind_ != Kind::kUnicode) {
    for (const auto& entry : *map) {
      if (entry.first == preferred) return entry.second;
    }
  }
  return map->front().second;
}

NameTable NameTable::Read(BoundedReader& r) {
  // String positions count from the table's start: with the table at 1000, a string offset of 78
  // and a record offset of 20, the text starts at 1098.
  const uint64_t start = r.Position();
  if (r.U16() != 0) throw InvalidOperationException("Unsupported Name table format.");
  const uint16_t count = r.U16();
  const uint16_t stringOffset = r.U16();
  constexpr uint64_t kNameRecordSize = 12;
  r.RequireElements(count, kNameRecordSize);
  NameTable table;
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t platform = r.U16();
    const uint16_t encoding = r.U16();
    const uint16_t language = r.U16();
    const uint16_t nameId = r.U16();
    const uint16_t length = r.U16();
    const uint16_t offset = r.U16();
    const bool utf16 = platform == PlatformId::kUnicode ||
                       (platform == PlatformId::kWindows &&
                        (encoding == WindowsEncodingId::kSymbol || encoding == WindowsEncodingId::kUnicodeBmp ||
                         encoding == WindowsEncodingId::kUnicodeFullRepertoire));
    const bool ansi = platform == PlatformId::kMacintosh &&
                      (encoding <= MacintoshEncodingId::kKorean || encoding == MacintoshEncodingId::kChineseSimplified);
    // The record has been read whole by now, so skipping it leaves the reader at the next one.
    if (!utf16 && !ansi) continue;
    // Every string is checked against the file, also those not kept.
    const auto bytes = r.Slice(start + stringOffset + offset, length);
    const bool kept = nameId == NameId::kFamily || nameId == NameId::kSubfamily || nameId == NameId::kFullName ||
                      nameId == NameId::kVersion || nameId == NameId::kPostScriptName;
    if (!kept) continue;
    std::u16string text = utf16 ? DecodeUtf16BigEndian(bytes) : DecodeWindows1252(bytes);
    // The last version record wins, whatever its platform or language.
    if (nameId == NameId::kVersion) {
      table.versionString_ = std::move(text);
      continue;
    }
    // An empty string is not stored, as it would otherwise count as found and hide the name in a
    // later group.
    if (text.empty()) continue;
    PlatformNameSet* group = platform == PlatformId::kUnicode     ? &table.unicode_
                             : platform == PlatformId::kMacintosh ? &table.mac_
                                                                  : &table.windows_;
    group->Store(nameId, language, std::move(text));
  }
  return table;
}

std::optional<std::u16string> NameTable::TryGetName(int32_t nameId) const {
  if (auto name = windows_.Lookup(nameId)) return name;
  if (auto name = mac_.Lookup(nameId)) return name;
  return unicode_.Lookup(nameId);
}

std::u16string NameTable::GetName(int32_t nameId) const {
  auto name = TryGetName(nameId);
  // The version ID ends here as well, because no group keeps it; VersionString returns that text.
  if (!name) throw InvalidOperationException("Requested a name string that is not present in the font.");
  return *std::move(name);
}

// The pointer leads into this table and is valid only as long as the table lives.
const PlatformNameSet* NameTable::GetGroup(int32_t platformId) const {
  switch (platformId) {
    case PlatformId::kUnicode: return &unicode_;
    case PlatformId::kMacintosh: return &mac_;
    case PlatformId::kWindows: return &windows_;
    default: return nullptr;
  }
}

// Gives every language of one group and never mixes groups.
std::vector<std::u16string> NameTable::AllOfFirstGroup(int32_t nameId) const {
  for (const PlatformNameSet* group : {&windows_, &mac_, &unicode_}) {
    auto all = group->GetAll(nameId);
    if (!all.empty()) return all;
  }
  return {};
}

}  // namespace nelto::fonts
