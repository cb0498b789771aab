// Object selection and the values the device reads from the device context:
// the effective pen and its cache, brushes by handle, the arc direction code,
// the mapper's signs, and the text transform that keeps text upright under a
// flipping mapping in compatible mode.
#include "metafile/gdi/device_context_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "drawing/values/dr_brush.h"
#include "foundation/exception.h"
#include "metafile/gdi/gdi_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;
using testing::TestPlayback;

// An object of a kind no record makes selectable.
class OddObject final : public GdiObject {
 public:
  explicit OddObject(int32_t kind) : kind_(kind) {}
  int32_t Kind() const override { return kind_; }

 private:
  int32_t kind_;
};

TEST(DeviceContextState, SelectObjectByKind) {
  TestPlayback p;
  DeviceContextState& dc = p.Dc();
  GdiObjectTable& objects = dc.Objects();
  const auto brush = dc.Brush();
  const auto pen = dc.Pen();
  const auto font = dc.Font();
  const auto penCache = dc.EffectivePen();
  const auto sizedFont = dc.GetSizedFont();

  const struct {
    const char* name;
    int32_t handle;
    bool brush, pen, font;
  } cases[] = {
      {"missing handle", 77, false, false, false},
      {"DC_BRUSH", INT32_MIN + 18, false, false, false},
      {"DC_PEN", INT32_MIN + 19, false, false, false},
      {"default palette", INT32_MIN + 15, false, false, false},
      {"black brush", INT32_MIN + 4, true, false, false},
      {"white pen", INT32_MIN + 6, true, true, false},
      {"a stock font", INT32_MIN + 11, true, true, true},
  };
  for (const auto& c : cases) {
    dc.SelectObject(c.handle);
    EXPECT_EQ(dc.Brush() != brush, c.brush) << c.name;
    EXPECT_EQ(dc.Pen() != pen, c.pen) << c.name;
    EXPECT_EQ(dc.Font() != font, c.font) << c.name;
  }
  EXPECT_EQ(dc.Brush(), objects.GetShared(INT32_MIN + 4));
  // Selecting a pen rebuilt its drawing pen; selecting a font its sized font.
  EXPECT_NE(dc.EffectivePen(), penCache);
  EXPECT_EQ(dynamic_cast<imaging::DrSolidBrush&>(*dc.EffectivePen()->brush).Color(), DrColor::White());
  EXPECT_EQ(dc.EffectivePen(), dc.EffectivePen());
  EXPECT_NE(dc.GetSizedFont(), sizedFont);

  // A region selects nothing; a kind outside the selectable ones fails.
  auto region = std::make_shared<OddObject>(GdiObjectKind::Region);
  region->SetHandle(3);
  objects.Add(region);
  dc.SelectObject(3);
  EXPECT_EQ(dc.Brush(), objects.GetShared(INT32_MIN + 4));
  for (const int32_t kind : {3, 5, 7, 9, 12, -1}) {
    auto odd = std::make_shared<OddObject>(kind);
    odd->SetHandle(4);
    objects.Add(odd);
    try {
      dc.SelectObject(4);
      ADD_FAILURE() << "kind " << kind << ": no failure";
    } catch (const InvalidOperationException& e) {
      EXPECT_EQ(e.Message(), "Unknown GDI object type.") << kind;
    }
  }

  // Brushes by handle, as the region records ask for them.
  EXPECT_EQ(dynamic_cast<imaging::DrSolidBrush&>(*dc.GetBrush(INT32_MIN + 2)).Color(),
            DrColor(static_cast<int32_t>(0xFF808080)));
  EXPECT_EQ(dc.GetBrush(INT32_MIN + 5), nullptr);  // the null brush
  EXPECT_EQ(dc.GetBrush(12345), nullptr);         // no object
  EXPECT_EQ(dc.GetBrush(INT32_MIN + 6), nullptr);  // a pen
}

TEST(DeviceContextState, ArcDirectionsAndMapperSigns) {
  TestPlayback emf;
  EXPECT_EQ(emf.Dc().ArcDirectionCode(), 1);
  emf.Dc().arcDirection = ArcDirection::Clockwise;
  EXPECT_EQ(emf.Dc().ArcDirectionCode(), 0);
  emf.Dc().arcDirection = 7;
  EXPECT_EQ(emf.Dc().ArcDirectionCode(), 1);
  TestPlayback wmf(false, 4);
  EXPECT_EQ(wmf.Dc().ArcDirectionCode(), 2);

  EXPECT_FALSE(emf.Dc().MapperFlips());
  emf.Dc().Mapper().SetMapMode(MapMode::LowMetric);  // y up
  EXPECT_TRUE(emf.Dc().MapperFlips());
  EXPECT_EQ(emf.Dc().XSign(), 1);
  EXPECT_EQ(emf.Dc().YSign(), -1);
}

// Low metric turns y up. In compatible mode the text is laid out unmirrored
// (its y axis still points down the page); in advanced mode it takes the
// mapping's flip.
TEST(DeviceContextState, CompatibleTextIsNotMirrored) {
  for (const int32_t mode : {GraphicsMode::Compatible, GraphicsMode::Advanced}) {
    TestPlayback p;
    DeviceContextState& dc = p.Dc();
    dc.Mapper().SetMapMode(MapMode::LowMetric);
    dc.textAlign = TextAlign::Baseline;
    const DrMatrix text = dc.TextTransform(mode, {1000, 1000}, {50, 10}, 1, 1);
    const DrMatrix device = dc.Mapper().CurrentMatrix();
    const PointF origin = text.TransformPoint({0, 0});
    const PointF reference = device.TransformPoint({1000, 1000});
    EXPECT_NEAR(origin.x, reference.x, 1e-3);
    EXPECT_NEAR(origin.y, reference.y, 1e-3);
    const float down = text.TransformPoint({0, 10}).y - origin.y;
    if (mode == GraphicsMode::Compatible) {
      EXPECT_GT(down, 0);
    } else {
      EXPECT_LT(down, 0);
    }
  }
}

}  // namespace
}  // namespace nelto::metafile
