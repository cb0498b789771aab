/*
 * Checks the colour value type, a single 32-bit ARGB number, along with its text form, name lookup
 * and conversion to the other colour type. Equality and hash depend on that number alone. The
 * tests keep two similar colours apart: Transparent is white with alpha 0, while Empty is the
 * number 0. This difference decides what the converter reports as empty.
 */
#include "drawing/values/dr_color.h"

#include <gtest/gtest.h>

#include <optional>

#include "drawing/values/drawing_color_converter.h"

namespace nelto::imaging {
namespace {

TEST(DrColorTest, FormatsAsEightUpperCaseHexDigits) {
  EXPECT_EQ(DrColor(static_cast<int32_t>(0xFF000000)).ToString(), u"FF000000");
  // Leading zeros are kept, so a colour with alpha 0 still has eight digits.
  EXPECT_EQ(DrColor(0x00ABCDEF).ToString(), u"00ABCDEF");
  EXPECT_EQ(DrColor(static_cast<int32_t>(0x80FF7F50)).ToString(), u"80FF7F50");
}

TEST(DrColorTest, ClampChannel) {
  EXPECT_EQ(DrColor::ClampChannel(300), 255);
  EXPECT_EQ(DrColor::ClampChannel(-5), 0);
  EXPECT_EQ(DrColor::ClampChannel(128), 128);
}

// A plain value: equal exactly when the ARGB is, whatever the instance.
TEST(DrColorTest, EqualityIsTheArgb) {
  const DrColor red(static_cast<int32_t>(0xFFFF0000));
  const DrColor sameRed(static_cast<int32_t>(0xFFFF0000));
  EXPECT_TRUE(red.Equals(red));
  EXPECT_TRUE(red.Equals(sameRed));
  EXPECT_EQ(red, sameRed);
  EXPECT_FALSE(red.Equals(DrColor::Black()));
  // The same red with alpha 0 is a different colour, since alpha takes part in the comparison.
  EXPECT_NE(red, DrColor(0x00FF0000));
  EXPECT_EQ(red.GetHashCode(), static_cast<int32_t>(0xFFFF0000));
  // The colour carries nothing besides its ARGB, so no extra state, such as a name, could make two
  // equal colours differ.
  static_assert(sizeof(DrColor) == sizeof(int32_t));
}

TEST(DrColorTest, PredefinedColours) {
  EXPECT_EQ(DrColor::Black().Argb(), static_cast<int32_t>(0xFF000000));
  EXPECT_EQ(DrColor::White().Argb(), static_cast<int32_t>(0xFFFFFFFF));
  EXPECT_EQ(DrColor::Transparent().Argb(), 0x00FFFFFF);
  EXPECT_EQ(DrColor::Empty().Argb(), 0);
  EXPECT_EQ(DrColor().Argb(), 0);
}

TEST(DrColorTest, NamedColoursAreTheWebColoursPlusTransparent) {
  EXPECT_EQ(DrColor::NamedColorCount(), 141);
  struct Case {
    const char16_t* name;
    uint32_t argb;
  };
  // An argb of 0 marks a name that must not be found; this works because none of the names
  // expected to match has the value 0. The lower-case entry shows that case is ignored, and Blackx
  // that a known name with an extra letter does not match.
  for (const Case& c : {Case{u"AliceBlue", 0xFFF0F8FF}, Case{u"RebeccaPurple", 0}, Case{u"cornflowerblue", 0xFF6495ED},
                        Case{u"YellowGreen", 0xFF9ACD32}, Case{u"Transparent", 0x00FFFFFF},
                        Case{u"LightGoldenrodYellow", 0xFFFAFAD2}, Case{u"", 0}, Case{u"Blackx", 0}}) {
    const std::optional<DrColor> color = DrColor::FromName(c.name);
    if (c.argb == 0) {
      EXPECT_FALSE(color.has_value());
    } else {
      ASSERT_TRUE(color.has_value());
      EXPECT_EQ(static_cast<uint32_t>(color->Argb()), c.argb);
    }
  }
  // Names of one value give one colour, and the named black is the predefined one.
  EXPECT_EQ(DrColor::FromName(u"Aqua"), DrColor::FromName(u"Cyan"));
  EXPECT_EQ(DrColor::FromName(u"Fuchsia"), DrColor::FromName(u"Magenta"));
  EXPECT_EQ(DrColor::FromName(u"BLACK"), DrColor::Black());
}

TEST(DrawingColorConverterTest, KeepsTheArgbAndMarksZeroAsEmpty) {
  const Color set = DrawingColorConverter::ToColorValue(DrColor(static_cast<int32_t>(0x80102030)));
  EXPECT_FALSE(set.IsEmpty());
  EXPECT_EQ(set.ToArgb(), 0x80102030u);
  // Emptiness follows from the number alone, so a fully transparent black cannot be told from an
  // unset colour after conversion. Transparent, 0x00FFFFFF, is not 0 and stays a set colour.
  const Color transparentBlack = DrawingColorConverter::ToColorValue(DrColor(0));
  EXPECT_TRUE(transparentBlack.IsEmpty());
  EXPECT_EQ(transparentBlack.ToArgb(), 0u);
  EXPECT_FALSE(DrawingColorConverter::ToColorValue(DrColor::Transparent()).IsEmpty());
}

}  // namespace
}  // namespace nelto::imaging
