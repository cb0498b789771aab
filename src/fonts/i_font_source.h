// What asks for a face by family name: the font source chain, and anything a
// test puts in its place. Its own header, so that the family lists can ask
// their owner without including the chain that holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace nelto::fonts {

class FontFace;
class FontFamilyLists;

class IFontSource {
 public:
  virtual ~IFontSource() = default;
  virtual std::shared_ptr<FontFace> FindFace(std::u16string_view familyName, int32_t style) = 0;
  // Never null; fails only when no font at all can be found.
  virtual std::shared_ptr<FontFace> GetFace(std::u16string_view familyName, int32_t style) = 0;
  virtual FontFamilyLists& Families() = 0;
};

}  // namespace nelto::fonts
