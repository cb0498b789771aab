// The 'name' table as the faces use it: family, subfamily, full and PostScript
// names per platform group and language, and the version string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bounded_reader.h"

namespace nelto::fonts {

// The name IDs a face keeps.
struct NameId {
  enum : int32_t { kFamily = 1, kSubfamily = 2, kFullName = 4, kVersion = 5, kPostScriptName = 6 };
};

// The strings of one platform; each kept name ID maps language IDs to strings
// in the order they were first met (a later record replaces the string).
class PlatformNameSet {
 public:
  enum class Kind { kUnicode, kMacintosh, kWindows };
  explicit PlatformNameSet(Kind kind) : kind_(kind) {}

  using Map = std::vector<std::pair<uint16_t, std::u16string>>;
  // The map of a kept name ID (all but the version), or null.
  const Map* GetMap(int32_t nameId) const;
  std::vector<std::u16string> GetAll(int32_t nameId) const;
  std::optional<std::u16string> Lookup(int32_t nameId) const;
  void Store(int32_t nameId, uint16_t language, std::u16string text);

 private:
  Map* MapOf(int32_t nameId);
  Kind kind_;
  Map family_, subfamily_, full_, postScript_;
};

class NameTable {
 public:
  static NameTable Read(BoundedReader& reader);

  std::u16string GetName(int32_t nameId) const;
  std::optional<std::u16string> TryGetName(int32_t nameId) const;
  // The Unicode, Macintosh or Windows platform; null for any other.
  const PlatformNameSet* GetGroup(int32_t platformId) const;
  const std::u16string& VersionString() const { return versionString_; }
  // All strings of nameId of the first group (Windows, Macintosh, Unicode) that has any.
  std::vector<std::u16string> AllOfFirstGroup(int32_t nameId) const;

 private:
  PlatformNameSet unicode_{PlatformNameSet::Kind::kUnicode};
  PlatformNameSet mac_{PlatformNameSet::Kind::kMacintosh};
  PlatformNameSet windows_{PlatformNameSet::Kind::kWindows};
  std::u16string versionString_;
};

// Code page 1252 text; the five unassigned bytes become the C1 controls of the same value.
std::u16string DecodeWindows1252(std::span<const uint8_t> bytes);

}  // namespace nelto::fonts
