/*
 * Runs the EMF and WMF mappers through their common MapModeMapper interface and compares the
 * results with figures worked out by hand. The main table builds a mapper, applies one action,
 * then checks the fitted window and viewport extents and where one logical point lands on the
 * device. That point passes through the world transform first and the window-to-viewport mapping
 * second. The remaining tests cover the exceptions, the change notifications, the sharing of the
 * caller's matrix object, and save and restore. Each test or table case builds its own mapper, so
 * no state carries over between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/exception.h"
#include "foundation/expect_failure.h"
#include "metafile/gdi/emf_map_mode_mapper.h"
#include "metafile/gdi/wmf_map_mode_mapper.h"

namespace nelto::metafile {
namespace {

// Keeps the two callbacks in separate tallies, so a test can tell that a mapper change raised a
// transform notification and no clip one.
class CountingListener final : public IStateChangeListener {
 public:
  void ClipChanged() override { ++clips; }
  void TransformChanged() override { ++transforms; }
  int clips = 0, transforms = 0;
};

// The reference device of the hand computations: 1000 x 800 pixels on 320 x 240 mm.
std::unique_ptr<MapModeMapper> Emf() {
  // The third size is the second in thousandths of a millimetre. The fixed modes take their window
  // from the millimetres: at 0.1 mm per unit, 320 mm gives the 3200 expected for LowMetric.
  return std::make_unique<EmfMapModeMapper>(Size{1000, 800}, Size{320, 240}, Size{320000, 240000});
}
// A WMF over a 1280 x 1024 device, bounds (0, 0, 200, 100), scaled by 1440 dpi / 96.
std::unique_ptr<MapModeMapper> Wmf(SizeF scale = {1, 1}) {
  // The scale multiplies the viewport and leaves the window alone. In the twips case the window is
  // 1280 x 20 = 25600 wide whatever the scale, while the viewport is 1280 x 15 = 19200.
  return std::make_unique<WmfMapModeMapper>(PointF{0, 0}, SizeF{200, 100}, SizeF{1280, 1024}, scale);
}

// The last two elements are the translation: Matrix(2, 0, 0, 2, 100, 0) takes x = 1550 to 2 x 1550
// + 100 = 3200. The result is a shared pointer because a mapper can go on holding the very object
// it is given.
std::shared_ptr<DrMatrix> Matrix(float a, float b, float c, float d, float e, float f) {
  auto m = std::make_shared<DrMatrix>(a, b, c, d, e, f);
  m->UpdateState();
  return m;
}

TEST(MapModeMapper, WindowViewportAndWorldTransforms) {
  const struct {
    const char* name;
    // Default arguments are not part of a function's type, so Wmf cannot be stored here directly
    // as Emf can; the WMF cases wrap it in a lambda.
    std::function<std::unique_ptr<MapModeMapper>()> make;
    std::function<void(MapModeMapper&)> act;
    // The extents expected after the mapper has fitted them, which in isotropic mode can differ
    // from the ones the action passed in.
    SizeF window, viewport;
    // A logical point and the device point it must map to.
    PointF in, out;
  } cases[] = {
      {"fresh EMF mapper", Emf, [](MapModeMapper&) {}, {1, 1}, {1, 1}, {12, -7}, {12, -7}},
      {"EMF low metric", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::LowMetric); },
       {3200, 2400}, {1000, -800}, {3200, 0}, {1000, 0}},
      {"EMF high metric", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::HighMetric); },
       {32000, 24000}, {1000, -800}, {0, 24000}, {0, -800}},
      // 320 / 0.254 = 1259.84, 240 / 0.254 = 944.88
      {"EMF low English", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::LowEnglish); },
       {1260, 945}, {1000, -800}, {1260, 945}, {1000, -800}},
      {"EMF high English", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::HighEnglish); },
       {12598, 9449}, {1000, -800}, {0, 0}, {0, 0}},
      // 320 x 1440 / 25.4 = 18141.7, 240 x 1440 / 25.4 = 13606.3
      {"EMF twips", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::Twips); },
       {18142, 13606}, {1000, -800}, {18142, 0}, {1000, 0}},
      {"EMF text after a fixed mode", Emf,
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Twips); m.SetMapMode(MapMode::Text); },
       {1, 1}, {1, 1}, {3, 4}, {3, 4}},
      // Window (3200, 2400); q = (320 / 240) x (1000 / 800) / (320000 / 240000) = 1.25: the
      // viewport (1000, -800) already has that aspect.
      {"EMF isotropic", Emf, [](MapModeMapper& m) { m.SetMapMode(MapMode::Isotropic); },
       {3200, 2400}, {1000, -800}, {3200, 2400}, {1000, -800}},
      // q = 1.25 x 1 / (3200 / 2400) = 0.9375: the wider viewport side shrinks to 800 x 0.9375.
      {"EMF isotropic window", Emf,
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Isotropic); m.SetWindowExtent({1000, 1000}); },
       {1000, 1000}, {750, -800}, {1000, 1000}, {750, -800}},
      // Against the old viewport's ratio 1000 / 800 = 1.25, (500, 500) is too tall: height 500 / 1.25.
      {"EMF isotropic viewport", Emf,
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Isotropic); m.SetViewportExtent({500, 500}); },
       {3200, 2400}, {500, 400}, {3200, 2400}, {500, 400}},
      {"EMF anisotropic window and viewport", Emf,
       [](MapModeMapper& m) {
         // The mode comes first because a fixed mode ignores the extents set after it. The point
         // then maps as (60 - 10) x 200 / 100 + 5 = 105 across and (35 - 10) x 200 / 50 + 5 = 105
         // down.
         m.SetMapMode(MapMode::Anisotropic);
         m.SetWindowExtent({100, 50});
         m.SetViewportExtent({200, 200});
         m.SetWindowOrigin({10, 10});
         m.SetViewportOrigin({5, 5});
       },
       {100, 50}, {200, 200}, {60, 35}, {105, 105}},
      {"extents are ignored in fixed modes", Emf,
       [](MapModeMapper& m) { m.SetMapMode(MapMode::LowMetric); m.SetWindowExtent({1, 1}); m.SetViewportExtent({1, 1}); },
       {3200, 2400}, {1000, -800}, {3200, 0}, {1000, 0}},
      // A zero window width collapses x onto the viewport origin instead of failing.
      {"zero window width", Emf,
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Anisotropic); m.SetWindowExtent({0, 10}); m.SetViewportOrigin({7, 0}); },
       {0, 10}, {1, 1}, {123, 10}, {7, 1}},
      {"offsets", Emf,
       [](MapModeMapper& m) { m.OffsetWindowOrigin({2, 3}); m.OffsetViewportOrigin({10, 20}); },
       {1, 1}, {1, 1}, {2, 3}, {10, 20}},
      {"scale records", Emf,
       [](MapModeMapper& m) {
         m.SetMapMode(MapMode::Anisotropic);
         m.SetWindowExtent({100, 100});
         m.SetViewportExtent({100, 100});
         // From 100 x 100 the window becomes 100 x 2 / 1 = 200 wide and 100 x 1 / 2 = 50 high.
         m.ScaleWindowExtent({2, 1, 1, 2});    // yDenom, yNum, xDenom, xNum: x2 across, /2 down
         // The viewport becomes 100 x 1 / 4 = 25 wide and 100 x 3 / 1 = 300 high, so the window's
         // far corner (200, 50) must land on (25, 300).
         m.ScaleViewportExtent({1, 3, 4, 1});  // /4 across, x3 down
       },
       {200, 50}, {25, 300}, {200, 50}, {25, 300}},
      {"world transform before the page", Emf,
       [](MapModeMapper& m) {
         m.SetMapMode(MapMode::LowMetric);
         // World first: 2 x 1550 + 100 = 3200, which the page maps to 1000. With the page first
         // the result would be 1550 x 1000 / 3200 x 2 + 100 = 1068.75, so the case tells the two
         // orders apart.
         m.ModifyWorldTransform(Matrix(2, 0, 0, 2, 100, 0), WorldTransformMode::Set);
       },
       {3200, 2400}, {1000, -800}, {1550, 0}, {1000, 0}},
      {"left multiply acts first", Emf,
       [](MapModeMapper& m) {
         m.SetWorldTransform(Matrix(1, 0, 0, 1, 10, 0));
         // The new matrix is applied before the existing one: (1, 1) scales to (3, 3), then shifts
         // to (13, 3).
         m.ModifyWorldTransform(Matrix(3, 0, 0, 3, 0, 0), WorldTransformMode::LeftMultiply);
       },
       {1, 1}, {1, 1}, {1, 1}, {13, 3}},
      {"right multiply acts last", Emf,
       [](MapModeMapper& m) {
         m.SetWorldTransform(Matrix(1, 0, 0, 1, 10, 0));
         // Here the existing shift comes first: (1, 1) moves to (11, 1), then scales to (33, 3).
         m.ModifyWorldTransform(Matrix(3, 0, 0, 3, 0, 0), WorldTransformMode::RightMultiply);
       },
       {1, 1}, {1, 1}, {1, 1}, {33, 3}},
      {"identity mode", Emf,
       [](MapModeMapper& m) {
         m.SetWorldTransform(Matrix(5, 0, 0, 5, 0, 0));
         // Identity mode discards both the current transform and the matrix passed with it:
         // neither the factor 5 nor the 9 shows in the result.
         m.ModifyWorldTransform(Matrix(9, 0, 0, 9, 0, 0), WorldTransformMode::Identity);
       },
       {1, 1}, {1, 1}, {4, 4}, {4, 4}},
      {"WMF as built", [] { return Wmf(); }, [](MapModeMapper&) {}, {200, 100}, {200, 100}, {50, 50}, {50, 50}},
      // A WMF keeps its viewport; its window origin moves the picture.
      {"WMF viewport records change nothing", [] { return Wmf(); },
       [](MapModeMapper& m) {
         // Had the viewport origin counted, the point would land on (30, 30) instead of (0, 0).
         m.SetViewportOrigin({30, 30});
         m.SetViewportExtent({1, 1});
         m.SetWindowOrigin({100, 100});
       },
       {200, 100}, {200, 100}, {100, 100}, {0, 0}},
      // k = 0.28346458 device units per 0.1 mm.
      {"WMF low metric", [] { return Wmf(); }, [](MapModeMapper& m) { m.SetMapMode(MapMode::LowMetric); },
       {1280 / 0.28346458f, 1024 / 0.28346458f}, {1280, -1024}, {1280 / 0.28346458f, 0}, {1280, 0}},
      {"WMF twips, scaled by the placeable resolution", [] { return Wmf({15, 15}); },
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Twips); }, {25600, 20480}, {19200, -15360}, {25600, 0}, {19200, 0}},
      {"WMF text, scaled", [] { return Wmf({2, 3}); }, [](MapModeMapper& m) { m.SetMapMode(MapMode::Text); },
       {1, 1}, {2, 3}, {1, 1}, {2, 3}},
      // Isotropic: the window takes the viewport's aspect (1280 / 1024 = 1.25).
      {"WMF isotropic window", [] { return Wmf(); },
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Isotropic); m.SetWindowExtent({100, 100}); },
       {125, 100}, {1280, -1024}, {125, 100}, {1280, -1024}},
      {"WMF isotropic window, wide", [] { return Wmf(); },
       [](MapModeMapper& m) { m.SetMapMode(MapMode::Isotropic); m.SetWindowExtent({400, -100}); },
       {400, -320}, {1280, -1024}, {400, -320}, {1280, -1024}},
      {"WMF isotropic viewport scaling refits the window", [] { return Wmf(); },
       [](MapModeMapper& m) {
         m.SetMapMode(MapMode::Isotropic);
         // This window already has the viewport's aspect of 1.25, so the refit expected below
         // comes from the scaling alone.
         m.SetWindowExtent({125, 100});
         // The viewport becomes 640 x 1024 in size. The window keeps its width and grows in height
         // to 125 / 0.625 = 200.
         m.ScaleViewportExtent({1, 1, 2, 1});  // half as wide: aspect 0.625
       },
       {125, 200}, {640, -1024}, {125, 200}, {640, -1024}},
      {"WMF anisotropic viewport scaling", [] { return Wmf(); },
       [](MapModeMapper& m) { m.ScaleViewportExtent({1, 2, 1, 3}); }, {200, 100}, {600, 200}, {200, 100}, {600, 200}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<MapModeMapper> m = c.make();
    c.act(*m);
    EXPECT_EQ(m->WindowExtent(), c.window) << c.name;
    EXPECT_EQ(m->ViewportExtent(), c.viewport) << c.name;
    const PointF out = m->CurrentMatrix().TransformPoint(c.in);
    // The tolerance absorbs float rounding, since ratios such as 1000 / 18142 have no exact binary
    // form.
    EXPECT_NEAR(out.x, c.out.x, 1e-3) << c.name;
    EXPECT_NEAR(out.y, c.out.y, 1e-3) << c.name;
  }
}

TEST(MapModeMapper, Failures) {
  auto zeroWidth = Emf();
  // Anisotropic mode lets the zero extents below reach the mapper.
  zeroWidth->SetMapMode(MapMode::Anisotropic);
  zeroWidth->SetViewportExtent({0, 0});
  // The setter accepts a zero extent; the failure comes only when the matrix is asked for. With
  // both sides zero, the width is the one reported.
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([&] { zeroWidth->CurrentMatrix(); }),
            "Viewport width is invalid.");
  zeroWidth->SetViewportExtent({1, 0});
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([&] { zeroWidth->CurrentMatrix(); }),
            "Viewport height is invalid.");
  // The viewport height is still zero here, yet the message is about the mode: an unknown mode is
  // refused without the viewport being looked at.
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>(
                [&] { zeroWidth->ModifyWorldTransform(Matrix(1, 0, 0, 1, 0, 0), 5); }),
            "Unexpected transform mode.");
  // The first value is yDenom, so this would divide by zero.
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([&] { zeroWidth->ScaleWindowExtent({0, 1, 1, 1}); }),
            "Invalid scale values.");
}

TEST(MapModeMapper, ListenersAreToldOfEveryChangeAndOnlyThen) {
  auto m = Emf();
  CountingListener listener;
  m->Listeners().Add(&listener);
  m->SetMapMode(MapMode::Text);  // the current mode
  // 9 and 0 lie just outside the Windows mapping modes, 1 to 8. They are ignored, with neither an
  // exception nor a notification.
  m->SetMapMode(9);
  m->SetMapMode(0);
  EXPECT_EQ(listener.transforms, 0);
  m->SetMapMode(MapMode::Anisotropic);
  m->SetWindowExtent({2, 2});
  m->SetViewportOrigin({1, 1});
  // The world transform is already the identity, but the call still counts: with the mode, the
  // window and the viewport origin it makes four.
  m->ModifyWorldTransform(Matrix(1, 0, 0, 1, 0, 0), WorldTransformMode::Identity);
  EXPECT_EQ(listener.transforms, 4);
  m->Listeners().Remove(&listener);
  // A change after the removal must leave the tally at 4.
  m->SetWindowOrigin({3, 3});
  EXPECT_EQ(listener.transforms, 4);
  EXPECT_EQ(listener.clips, 0);
}

TEST(MapModeMapper, SetModeKeepsTheCallersMatrixObject) {
  auto m = Emf();
  auto matrix = Matrix(1, 0, 0, 1, 0, 0);
  // Set mode stores the shared object itself, not a copy of its elements, so the later Translate
  // on the caller's pointer moves the origin to (5, 0).
  m->ModifyWorldTransform(matrix, WorldTransformMode::Set);
  matrix->Translate(1, 5, 0);
  EXPECT_EQ(m->CurrentMatrix().TransformPoint({0, 0}), (PointF{5, 0}));
}

TEST(MapModeMapper, SaveAndRestore) {
  auto m = Emf();
  m->SetMapMode(MapMode::LowMetric);
  m->SetWorldTransform(Matrix(2, 0, 0, 2, 0, 0));
  const MapperSnapshot saved = m->Save();
  m->SetMapMode(MapMode::Anisotropic);
  m->SetWindowExtent({1, 1});
  m->WorldTransform()->Translate(1, 50, 50);  // changes the live matrix, not the snapshot's copy
  // Added only after the changes above, so the tally holds nothing but the restore, which must
  // notify once however many values it brings back.
  CountingListener listener;
  m->Listeners().Add(&listener);
  m->Restore(saved);
  EXPECT_EQ(listener.transforms, 1);
  EXPECT_EQ(m->GetMapMode(), MapMode::LowMetric);
  EXPECT_EQ(m->WindowExtent(), (SizeF{3200, 2400}));
  // 1600 x 2 = 3200, the full window width, lands on 1000. The translation by 50 would shift this
  // point if it had reached the snapshot.
  EXPECT_EQ(m->CurrentMatrix().TransformPoint({1600, 0}), (PointF{1000, 0}));
}

}  // namespace
}  // namespace nelto::metafile
