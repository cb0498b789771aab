// The fixed name tables that map the families a metafile names (mostly
// Windows ones) to families this machine is likely to have: ordered fallback
// lists for the font source chain and candidate families per script for
// characters a face lacks. The one substitute per name inside the font
// manager is in font_substitutions.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/font_substitutions.h"

namespace nelto::fonts {

class FontFace;
class FontManager;
class IFontSource;

class FontFallbackTable {
 public:
  static const std::vector<std::u16string>& SerifFallbacks();
  static const std::vector<std::u16string>& SansFallbacks();
  static const std::vector<std::u16string>& MonoFallbacks();

  // Filled for the running system.
  FontFallbackTable();
  void AddFallbacks(std::u16string_view name, const std::vector<std::u16string>& families);
  // Null when the name has no list.
  const std::vector<std::u16string>* Fallbacks(std::u16string_view name) const;
  std::shared_ptr<FontFace> FindFace(std::u16string_view name, int32_t style, FontManager& manager) const;

 private:
  std::unordered_map<std::u16string, std::vector<std::u16string>> lists_;
};

class FontFamilyLists {
 public:
  explicit FontFamilyLists(IFontSource& owner) : owner_(owner) {}
  static const std::vector<std::u16string>& CandidateFamilies(const FontFace* referenceFace, int32_t code);
  std::shared_ptr<FontFace> FindFaceForChar(const FontFace* referenceFace, int32_t code, bool useAlternates,
                                            std::u16string_view preferredFamily) const;

 private:
  IFontSource& owner_;
};

}  // namespace nelto::fonts
