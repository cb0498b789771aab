/*
 * Checks the brush value classes: their kind numbers, colour accessors, defaults, cloning and
 * argument checks. Clone returns a brush through its base type, so the tests cast back to the
 * concrete class before looking at its members. Some members are shared between a brush and its
 * clone instead of being copied, and the pointer comparisons record which. Texture brushes also
 * create a missing transform on demand.
 */
#include "drawing/values/dr_brush.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"

namespace nelto::imaging {
namespace {


TEST(DrBrushTest, EachClassHasItsKind) {
  EXPECT_EQ(DrSolidBrush().kind, 0);
  EXPECT_EQ(DrHatchBrush().kind, 1);
  EXPECT_EQ(DrTextureBrush(nullptr, DrWrapMode::Clamp).kind, 2);
  EXPECT_EQ(DrLinearGradientBrush({0, 0, 1, 1}, DrColor::Black(), DrColor::White()).kind, 3);
  EXPECT_EQ(DrBrush::kPathGradient, 4);
}

// Colours are values: a brush holds no colour at all only by type, never by a
// null, and starts as Empty.
TEST(DrBrushTest, ColourSettersKeepTheColour) {
  DrSolidBrush solid;
  EXPECT_EQ(solid.Color(), DrColor::Empty());
  solid.SetColor(DrColor(0x12345678));
  EXPECT_EQ(solid.Color().Argb(), 0x12345678);
  DrHatchBrush hatch;
  hatch.SetForeColor(DrColor::White());
  hatch.SetBackColor(DrColor::Transparent());
  EXPECT_EQ(hatch.ForeColor(), DrColor::White());
  EXPECT_EQ(hatch.BackColor(), DrColor::Transparent());
  DrLinearGradientBrush linear({0, 0, 1, 1}, DrColor::Black(), DrColor::White());
  EXPECT_EQ(linear.StartColor(), DrColor::Black());
  EXPECT_EQ(linear.EndColor(), DrColor::White());
  linear.SetEndColor(DrColor::Black());
  EXPECT_EQ(linear.EndColor(), DrColor::Black());
}

TEST(DrBrushTest, CloneIsMemberwise) {
  DrHatchBrush hatch;
  hatch.mode = 52;
  hatch.SetForeColor(DrColor::White());
  const auto hatchCopy = hatch.Clone();
  // The kind survives cloning and tells which concrete class the base pointer refers to, which is
  // what makes the static_cast below valid.
  EXPECT_EQ(hatchCopy->kind, DrBrush::kHatch);
  EXPECT_EQ(hatchCopy->mode, 52);
  EXPECT_EQ(static_cast<DrHatchBrush&>(*hatchCopy).ForeColor(), DrColor::White());

  const auto bytes = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3});
  DrTextureBrush texture(bytes, DrWrapMode::TileFlipXY);
  texture.opacity = 0.5f;
  const auto copy = texture.Clone();
  auto& textureCopy = static_cast<DrTextureBrush&>(*copy);
  // Compares pointers, not bytes: the clone refers to the same image buffer. The transform is
  // shared in the same way, so changing the matrix in place through one brush also affects the
  // other.
  EXPECT_EQ(textureCopy.image, bytes);
  EXPECT_EQ(textureCopy.transform, texture.transform);  // shared
  EXPECT_EQ(textureCopy.mode, DrWrapMode::TileFlipXY);
  EXPECT_EQ(textureCopy.opacity, 0.5f);
}

TEST(DrBrushTest, TextureBrushDefaults) {
  DrTextureBrush texture(nullptr, DrWrapMode::Tile);
  ASSERT_NE(texture.transform, nullptr);
  EXPECT_TRUE(texture.transform->IsIdentity());
  // The default is the lowest finite float and not 1, so code that reads the opacity has to expect
  // a value far outside 0 to 1.
  EXPECT_EQ(texture.opacity, -3.4028235e38f);
  EXPECT_EQ(texture.sourceRect, RectangleF{});
  EXPECT_EQ(texture.remapColors, nullptr);
}

TEST(DrBrushTest, GetTransformInstallsAnIdentityThatSticks) {
  DrTextureBrush texture(nullptr, DrWrapMode::Tile);
  texture.transform = nullptr;
  const auto first = texture.GetTransform();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsIdentity());
  // The identity is stored in the brush and not just returned. The translation made through first
  // is therefore still there on the next call; a fresh identity each time would lose it.
  EXPECT_EQ(texture.transform, first);
  first->Translate(1, 5, 5);
  EXPECT_EQ(texture.GetTransform()->translateX, 5);
}

TEST(DrBrushTest, LinearGradientRefusesAFlatRectangle) {
  // One rectangle has no height and the other no width, since either alone must be refused. The
  // constructor has to throw before ADD_FAILURE is reached.
  for (const RectangleF& r : {RectangleF{0, 0, 10, 0}, RectangleF{1.5f, 2, 0, 3}}) {
    try {
      DrLinearGradientBrush brush(r, DrColor::Black(), DrColor::White());
      ADD_FAILURE();
    } catch (const ArgumentException& e) {
      if (r.width == 10) {
        EXPECT_STREQ(e.what(), "Rectangle '{X=0,Y=0,Width=10,Height=0}' cannot have a width or height equal to 0.");
      } else {
        // Numbers appear in the message in short form, 1.5 and 2, without trailing zeros.
        EXPECT_STREQ(e.what(), "Rectangle '{X=1.5,Y=2,Width=0,Height=3}' cannot have a width or height equal to 0.");
      }
    }
  }
  // Only a size of exactly 0 is refused. A negative width is accepted and kept as given, without
  // being normalized.
  const DrLinearGradientBrush negative({0, 0, -5, 2}, DrColor::Black(), DrColor::White());
  EXPECT_EQ(negative.rectangle, (RectangleF{0, 0, -5, 2}));
}

}  // namespace
}  // namespace nelto::imaging
