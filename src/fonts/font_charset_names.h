// The small fixed tables around font faces: old face names, the monospaced
// families, and the alternative character maps a character map falls back on
// when a face has no glyph for a code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelto::fonts {

class FontCharsetNames {
 public:
  FontCharsetNames() = delete;
  // Old Windows face names met in metafiles to current family names; exact match.
  static std::optional<std::u16string> MapLegacyFaceName(const std::optional<std::u16string>& name);
  static bool IsMonospaceFamily(std::u16string_view name);
};

// Offers other codes to try for a code a face has no glyph for.
class AlternativeCodeMapper {
 public:
  virtual ~AlternativeCodeMapper() = default;
  // Appends, for each code the list holds on entry, its alternative; codes
  // appended by this call are not mapped again by it.
  virtual void AddAlternatives(std::vector<int32_t>& codes) const = 0;
};

class CharCodeMapper : public AlternativeCodeMapper {
 public:
  using Map = std::unordered_map<int32_t, int32_t>;
  explicit CharCodeMapper(const Map& map) : map_(&map) {}
  void AddAlternatives(std::vector<int32_t>& codes) const override;
  const Map& GetMap() const { return *map_; }

  // The shared mappers, each built once per process.
  static const CharCodeMapper& SpaceCharMap();
  static const CharCodeMapper& Windows1252();
  static const CharCodeMapper& Windows1255();
  static const CharCodeMapper& Symbol();
  static const CharCodeMapper& LookAlikes();

 private:
  const Map* map_;
};

}  // namespace nelto::fonts
