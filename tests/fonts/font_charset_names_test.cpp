// Legacy face names, monospace families and the alternative character maps.
#include <gtest/gtest.h>

#include "fonts/font_charset_names.h"

namespace nelto::fonts {
namespace {

// Checks the lookup tables behind font names and character codes: legacy names map to current
// ones, monospace families are recognised by name, and mappers extend a list of codes with
// alternatives. Names are compared exactly throughout. The mappers are shared objects, checked
// first by map size and a few entries, then by what they append.
TEST(LegacyNamesAndAlternativeMaps, Tables) {
  const struct {
    const char16_t* name;
    const char16_t* mapped;
  } names[] = {{u"Helv", u"Arial"},           {u"Tms Rmn", u"Times New Roman"}, {u"MS Serif", u"Times New Roman"},
               {u"MS Sans Serif", u"Microsoft Sans Serif"}, {u"Courier", u"Courier New"}, {u"helv", u"helv"},
               {u"Helv ", u"Helv "},          {u"Arial", u"Arial"}};
  // "helv" and "Helv " come back unchanged, because neither case nor a trailing space is forgiven.
  for (const auto& n : names) EXPECT_EQ(*FontCharsetNames::MapLegacyFaceName(std::u16string(n.name)), n.mapped);
  EXPECT_FALSE(FontCharsetNames::MapLegacyFaceName(std::nullopt).has_value());
  for (const char16_t* family : {u"Consolas", u"Courier New", u"Lucida Console", u"DotumChe"}) {
    EXPECT_TRUE(FontCharsetNames::IsMonospaceFamily(family));
  }
  EXPECT_FALSE(FontCharsetNames::IsMonospaceFamily(u"courier new"));

  EXPECT_EQ(CharCodeMapper::SpaceCharMap().GetMap().size(), 11u);
  EXPECT_EQ(CharCodeMapper::Windows1252().GetMap().size(), 27u);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().size(), 77u);
  EXPECT_EQ(CharCodeMapper::Symbol().GetMap().size(), 448u);
  EXPECT_EQ(CharCodeMapper::LookAlikes().GetMap().size(), 4u);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().at(0x05BA), 0xCA);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().at(0x20AA), 0xA4);
  const struct {
    const CharCodeMapper* mapper;
    std::vector<int32_t> in, out;
  } cases[] = {
      {&CharCodeMapper::Symbol(), {0x41}, {0x41, 0xF041}},
      {&CharCodeMapper::Symbol(), {0xF041}, {0xF041, 0x41}},
      {&CharCodeMapper::SpaceCharMap(), {0x2003, 0x41}, {0x2003, 0x41, 0x20}},
      {&CharCodeMapper::Windows1252(), {0x20AC}, {0x20AC, 0x80}},
      {&CharCodeMapper::Windows1252(), {0x2122}, {0x2122, 0x99}},
      {&CharCodeMapper::Windows1252(), {0x80}, {0x80}},
      {&CharCodeMapper::LookAlikes(), {0xF0B7, 0}, {0xF0B7, 0, 0x2022, 0x20}},
      {&CharCodeMapper::Symbol(), {}, {}},
  };
  for (const auto& c : cases) {
    auto codes = c.in;
    // Extends the list in place, hence the copy. The originals keep their order and alternatives
    // go to the end: {0x2003, 0x41} gains 0x20 after 0x41, and a code without an alternative adds
    // nothing.
    c.mapper->AddAlternatives(codes);
    EXPECT_EQ(codes, c.out);
  }
}

}  // namespace
}  // namespace nelto::fonts
