// The scene device's operations as nodes: kinds, geometry, pen and brush, and
// where each node lands (clip group, transform group) under map modes and a
// world transform; path brackets; text under each alignment.
#include "metafile/gdi/gdi_scene_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing/nodes/image_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "foundation/exception.h"
#include "metafile/gdi/gdi_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;
using imaging::DrSolidBrush;
using testing::AsGroup;
using testing::PathPoints;
using testing::TestPlayback;

// The figures' bounds, without the pen's width.
RectangleF Bounds(const PathNode& path) {
  const std::shared_ptr<PathNode> geometry = path.CopyGeometry();
  return imaging::BoundsMeasuringVisitor().Measure(geometry.get());
}

void ExpectNear(PointF a, PointF b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

void ExpectNear(const RectangleF& a, const RectangleF& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-2) << what;
  EXPECT_NEAR(a.y, b.y, 1e-2) << what;
  EXPECT_NEAR(a.width, b.width, 1e-2) << what;
  EXPECT_NEAR(a.height, b.height, 1e-2) << what;
}

// The three settings each operation is drawn under: the identity, an
// anisotropic mapping, and a world transform on a fixed map mode.
struct Setting {
  const char* name;
  std::function<void(DeviceContextState&)> apply;
};
const Setting kSettings[] = {
    {"text mode", [](DeviceContextState&) {}},
    {"anisotropic",
     [](DeviceContextState& dc) {
       dc.Mapper().SetMapMode(MapMode::Anisotropic);
       dc.Mapper().SetWindowExtent({100, 100});
       dc.Mapper().SetViewportExtent({300, -200});
       dc.Mapper().SetWindowOrigin({10, 5});
     }},
    {"low metric with a world transform",
     [](DeviceContextState& dc) {
       dc.Mapper().SetMapMode(MapMode::LowMetric);
       auto m = std::make_shared<DrMatrix>(0.0f, 2.0f, -2.0f, 0.0f, 40.0f, 7.0f);
       m->UpdateState();
       dc.Mapper().SetWorldTransform(m);
     }},
};

// The only node drawn, with the transform group it sits in, which must carry
// the world-to-device matrix in force.
struct Placed {
  std::shared_ptr<GroupNode> clipGroup, transformGroup;
  imaging::DrawingNodePtr node;
};
Placed OnlyNode(TestPlayback& p) {
  Placed placed;
  const auto& root = p.Root();
  EXPECT_EQ(root->ChildCount(), 1);
  if (root->ChildCount() != 1) return placed;
  placed.clipGroup = std::dynamic_pointer_cast<GroupNode>(root->Children()[0]);
  EXPECT_EQ(placed.clipGroup->ChildCount(), 1);
  placed.transformGroup = std::dynamic_pointer_cast<GroupNode>(placed.clipGroup->Children()[0]);
  if (placed.transformGroup == nullptr || placed.transformGroup->ChildCount() != 1) return placed;
  placed.node = placed.transformGroup->Children()[0];
  return placed;
}

TEST(GdiSceneDevice, ShapesBecomePathsUnderTheTransformInForce) {
  const std::vector<PointF> three{{0, 0}, {10, 0}, {10, 10}};
  const std::vector<PointF> bezier{{0, 0}, {5, 10}, {15, 10}, {20, 0}};
  const std::vector<std::vector<PointF>> two{{{0, 0}, {10, 0}, {10, 10}}, {{20, 20}, {30, 20}, {30, 30}}};
  const struct {
    const char* name;
    std::function<void(GdiSceneDevice&)> draw;
    bool pen, brush;
    int32_t figures;
    bool closed;
    std::vector<PointF> points;  // logical, when the path is made of straight lines
    RectangleF bounds;           // logical
  } cases[] = {
      {"polyline", [&](GdiSceneDevice& d) { d.DrawPolyline(three); }, true, false, 1, false, three, {0, 0, 10, 10}},
      {"polygon", [&](GdiSceneDevice& d) { d.DrawPolygon(three); }, true, true, 1, true, three, {0, 0, 10, 10}},
      {"poly-polyline", [&](GdiSceneDevice& d) { d.DrawPolyPolyline(two); }, true, false, 2, false,
       {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}}, {0, 0, 30, 30}},
      {"poly-polygon", [&](GdiSceneDevice& d) { d.DrawPolyPolygon(two); }, true, true, 2, true,
       {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}}, {0, 0, 30, 30}},
      {"poly-Bezier", [&](GdiSceneDevice& d) { d.DrawPolyBezier(bezier); }, true, false, 1, false, bezier,
       {0, 0, 20, 7.5f}},
      {"rectangle", [](GdiSceneDevice& d) { d.DrawRectangle({5, 5, 20, 10}); }, true, true, 1, true, {},
       {5, 5, 20, 10}},
      {"rounded rectangle", [](GdiSceneDevice& d) { d.DrawRoundRect({5, 5, 20, 10}, {4, 4}); }, true, true, 1,
       false, {}, {5, 5, 20, 10}},
      {"ellipse", [](GdiSceneDevice& d) { d.DrawEllipse({10, 10, 40, 20}); }, true, true, 1, false, {},
       {10, 10, 40, 20}},
      // From the right end to the left end of the ellipse: half of it, either way round.
      {"arc", [](GdiSceneDevice& d) { d.DrawArc({0, 0, 40, 20}, {40, 10}, {0, 10}); }, true, false, 1, false, {},
       {0, 0, 40, 10}},
      {"chord", [](GdiSceneDevice& d) { d.DrawChord({0, 0, 40, 20}, {40, 10}, {0, 10}); }, true, true, 1, false, {},
       {0, 0, 40, 10}},
      {"pie", [](GdiSceneDevice& d) { d.DrawPie({0, 0, 40, 20}, {40, 10}, {0, 10}); }, true, true, 1, false, {},
       {0, 0, 40, 10}},
      {"line from the current position",
       [](GdiSceneDevice& d) {
         d.DeviceContext().currentPosition = {3, 4};
         d.LineTo({13, 4});
       },
       true, false, 1, false, {{3, 4}, {13, 4}}, {3, 4, 10, 0}},
      {"filled rectangle", [](GdiSceneDevice& d) { d.FillRectangle({1, 2, 3, 4}); }, false, true, 1, true, {},
       {1, 2, 3, 4}},
  };
  for (const Setting& setting : kSettings) {
    for (const auto& c : cases) {
      const std::string what = std::string(setting.name) + ", " + c.name;
      TestPlayback p;
      setting.apply(p.Dc());
      c.draw(p.device);
      const Placed placed = OnlyNode(p);
      const auto path = std::dynamic_pointer_cast<PathNode>(placed.node);
      ASSERT_NE(path, nullptr) << what;
      ASSERT_NE(placed.transformGroup->transform, nullptr) << what;
      EXPECT_TRUE(DrMatrix::AreEqual(placed.transformGroup->transform.get(),
                                     std::make_shared<DrMatrix>(p.Dc().Mapper().CurrentMatrix()).get()))
          << what;
      EXPECT_EQ(placed.clipGroup->clip, nullptr) << what;
      EXPECT_EQ(path->pen != nullptr, c.pen) << what;
      EXPECT_EQ(path->brush != nullptr, c.brush) << what;
      if (c.brush) {
        // The selected brush is the default white one.
        EXPECT_EQ(dynamic_cast<DrSolidBrush&>(*path->brush).Color(), DrColor::White()) << what;
      }
      if (c.pen) {
        EXPECT_EQ(path->pen->width, 1.0f) << what;
        EXPECT_EQ(dynamic_cast<DrSolidBrush&>(*path->pen->brush).Color(), DrColor::Black()) << what;
      }
      EXPECT_EQ(path->fillMode, 0) << what;  // alternate
      ASSERT_EQ(path->ChildCount(), c.figures) << what;
      EXPECT_EQ(path->FigureAt(0)->closed, c.closed) << what;
      if (!c.points.empty()) {
        const std::vector<PointF> points = PathPoints(*path);
        ASSERT_EQ(points.size(), c.points.size()) << what;
        for (size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], c.points[i], what);
      }
      ExpectNear(Bounds(*path), c.bounds, what);
    }
  }
}

TEST(GdiSceneDevice, WhatDrawsNothingAndWhatStillDraws) {
  const struct {
    const char* name;
    std::function<void(GdiSceneDevice&)> draw;
    int32_t nodes;
  } cases[] = {
      {"ellipse of no height", [](GdiSceneDevice& d) { d.DrawEllipse({0, 0, 10, 0}); }, 0},
      {"arc of no width", [](GdiSceneDevice& d) { d.DrawArc({0, 0, 0, 10}, {0, 0}, {1, 1}); }, 0},
      {"pie of negative width", [](GdiSceneDevice& d) { d.DrawPie({0, 0, -5, 10}, {0, 0}, {1, 1}); }, 0},
      {"chord of no height still builds its path",
       [](GdiSceneDevice& d) { d.DrawChord({0, 0, 10, 0}, {10, 0}, {0, 0}); }, 1},
      {"empty polyline", [](GdiSceneDevice& d) { d.DrawPolyline({}); }, 0},
      {"empty poly-polygon", [](GdiSceneDevice& d) { d.DrawPolyPolygon({}); }, 0},
      {"the no-operation mix leaves a line without a pen",
       [](GdiSceneDevice& d) {
         d.DeviceContext().foregroundMix = ForegroundMix::NoOperation;
         d.LineTo({5, 5});
       },
       0},
      {"the null pen and the null brush draw no polygon",
       [](GdiSceneDevice& d) {
         d.DeviceContext().SelectObject(static_cast<int32_t>(0x80000008));
         d.DeviceContext().SelectObject(static_cast<int32_t>(0x80000005));
         const PointF points[] = {{0, 0}, {1, 0}, {1, 1}};
         d.DrawPolygon(points);
       },
       0},
      {"a SrcCopy blit combines no pixels",
       [](GdiSceneDevice& d) {
         d.BlitWithRasterOperation(std::make_shared<const std::vector<uint8_t>>(), 0x00CC0020, {0, 0, 1, 1},
                                   {0, 0, 1, 1});
       },
       0},
      {"a background rectangle under the null brush",
       [](GdiSceneDevice& d) {
         d.DeviceContext().SelectObject(static_cast<int32_t>(0x80000005));
         d.FillBackgroundRectangle({0, 0, 5, 5});
       },
       0},
  };
  for (const auto& c : cases) {
    TestPlayback p;
    c.draw(p.device);
    int32_t nodes = 0;
    for (const auto& clip : p.Root()->Children()) {
      for (const auto& group : AsGroup(clip).Children()) nodes += AsGroup(group).ChildCount();
    }
    EXPECT_EQ(nodes, c.nodes) << c.name;
  }
}

TEST(GdiSceneDevice, PixelsBackgroundsFillModesAndImages) {
  TestPlayback p;
  p.device.SetPixel({7, 8}, DrColor(static_cast<int32_t>(0xFFFF0000)));
  auto pixel = std::dynamic_pointer_cast<PathNode>(OnlyNode(p).node);
  ASSERT_NE(pixel, nullptr);
  EXPECT_EQ(pixel->brush, nullptr);
  EXPECT_EQ(pixel->pen->width, 1.0f);
  EXPECT_EQ(dynamic_cast<DrSolidBrush&>(*pixel->pen->brush).Color(), DrColor(static_cast<int32_t>(0xFFFF0000)));
  EXPECT_EQ(PathPoints(*pixel), (std::vector<PointF>{{7, 8}, {7, 8}}));

  // The effective background colour: transparent mode clears its alpha.
  for (const int32_t mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
    TestPlayback q;
    q.Dc().backgroundColor = DrColor(static_cast<int32_t>(0xFF102030));
    q.Dc().backgroundMode = mode;
    q.device.FillBackgroundRectangle({0, 0, 5, 5});
    auto box = std::dynamic_pointer_cast<PathNode>(OnlyNode(q).node);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pen, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(dynamic_cast<DrSolidBrush&>(*box->brush).Color().Argb()),
              mode == BackgroundMode::Opaque ? 0xFF102030u : 0x00102030u);
  }

  TestPlayback winding;
  winding.Dc().polygonFillMode = 2;
  winding.device.DrawRectangle({0, 0, 4, 4});
  EXPECT_EQ(std::dynamic_pointer_cast<PathNode>(OnlyNode(winding).node)->fillMode, 1);
  TestPlayback unknown;
  unknown.Dc().polygonFillMode = 3;
  try {
    unknown.device.DrawRectangle({0, 0, 4, 4});
    ADD_FAILURE() << "no failure";
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Unknown GDI fill mode[3].");
  }

  // An image: clipped to its source rectangle, mapped onto the destination.
  nelto::testing::LeBytes bmp;
  bmp.U8('B').U8('M').U32(58).U32(0).U32(54);
  bmp.U32(40).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
  bmp.U8(0).U8(0).U8(255).U8(0);
  TestPlayback image;
  kSettings[2].apply(image.Dc());
  auto scale = DrMatrix(2, 0, 0, 2, 0, 0);
  scale.UpdateState();
  image.device.DrawImageTransformed(scale, std::make_shared<const std::vector<uint8_t>>(bmp.bytes), {0, 0, 1, 1},
                                    {10, 20, 30, 40});
  const Placed placed = OnlyNode(image);
  auto outer = std::dynamic_pointer_cast<GroupNode>(placed.node);
  ASSERT_NE(outer, nullptr);
  ExpectNear(Bounds(*outer->clip), {0, 0, 1, 1}, "image clip");
  ExpectNear(outer->transform->TransformPoint({0, 0}), {10, 20}, "image origin");
  ExpectNear(outer->transform->TransformPoint({1, 1}), {40, 60}, "image corner");
  auto& inner = AsGroup(outer->Children()[0]);
  ExpectNear(inner.transform->TransformPoint({2, 2}), {1, 1}, "inverse of the image matrix");
  auto node = std::dynamic_pointer_cast<imaging::ImageNode>(inner.Children()[0]);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->size.width, 1.0f);
  try {
    image.device.DrawImage(nullptr, {0, 0, 1, 1}, {0, 0, 1, 1});
    ADD_FAILURE() << "no failure";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "buffer");
  }
}

// Figures recorded in a bracket keep their device positions: a path filled
// after the transform changed stands in logical units of the new transform.
TEST(GdiSceneDevice, BracketsThenFillStrokeAndClip) {
  const std::vector<PointF> triangle{{0, 0}, {10, 0}, {10, 10}};
  for (const Setting& setting : kSettings) {
    TestPlayback p;
    setting.apply(p.Dc());
    const DrMatrix atRecording = p.Dc().Mapper().CurrentMatrix();
    p.Dc().PathBracket().BeginPath();
    p.device.DrawPolygon(triangle);
    p.Dc().PathBracket().EndPath();
    EXPECT_EQ(p.Root()->ChildCount(), 0) << setting.name;
    auto moved = std::make_shared<DrMatrix>(1.0f, 0.0f, 0.0f, 1.0f, 25.0f, -5.0f);
    moved->UpdateState();
    p.Dc().Mapper().ModifyWorldTransform(moved, 2);
    const DrMatrix atFill = p.Dc().Mapper().CurrentMatrix();
    p.device.FillPath();
    EXPECT_EQ(p.Dc().PathBracket().FinishedPath(), nullptr) << setting.name;
    const Placed placed = OnlyNode(p);
    auto path = std::dynamic_pointer_cast<PathNode>(placed.node);
    ASSERT_NE(path, nullptr) << setting.name;
    EXPECT_EQ(path->pen, nullptr);
    EXPECT_NE(path->brush, nullptr);
    EXPECT_TRUE(path->FigureAt(0)->closed);
    const std::vector<PointF> points = PathPoints(*path);
    ASSERT_EQ(points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      ExpectNear(atFill.TransformPoint(points[i]), atRecording.TransformPoint(triangle[i]), setting.name);
    }
  }

  // Stroking with the null pen draws nothing and keeps the path for later.
  TestPlayback p;
  p.Dc().PathBracket().BeginPath();
  p.Dc().currentPosition = {0, 0};
  p.device.LineTo({10, 0});
  p.Dc().currentPosition = {10, 0};
  p.device.LineTo({10, 10});
  p.device.DrawRectangle({20, 20, 5, 5});
  p.Dc().PathBracket().EndPath();
  ASSERT_NE(p.Dc().PathBracket().FinishedPath(), nullptr);
  // The lines continue one figure; the rectangle starts elsewhere and stays open.
  EXPECT_EQ(p.Dc().PathBracket().FinishedPath()->ChildCount(), 2);
  p.Dc().SelectObject(static_cast<int32_t>(0x80000008));
  p.device.StrokePath();
  EXPECT_EQ(p.Root()->ChildCount(), 0);
  ASSERT_NE(p.Dc().PathBracket().FinishedPath(), nullptr);
  p.Dc().SelectObject(static_cast<int32_t>(0x80000007));
  p.device.StrokeAndFillPath();
  auto both = std::dynamic_pointer_cast<PathNode>(OnlyNode(p).node);
  ASSERT_NE(both, nullptr);
  EXPECT_NE(both->pen, nullptr);
  EXPECT_NE(both->brush, nullptr);
  EXPECT_TRUE(both->FigureAt(0)->closed && both->FigureAt(1)->closed);

  // SelectClipPath: the next node opens a clip group clipped to the path.
  TestPlayback clip;
  clip.Dc().PathBracket().BeginPath();
  clip.device.DrawPolygon(std::vector<PointF>{{0, 0}, {50, 0}, {50, 50}, {0, 50}});
  clip.Dc().PathBracket().EndPath();
  clip.device.SelectClipPath(RegionMode::Copy);
  EXPECT_EQ(clip.Dc().PathBracket().FinishedPath(), nullptr);
  clip.device.DrawRectangle({10, 10, 100, 100});
  const Placed clipped = OnlyNode(clip);
  ASSERT_NE(clipped.clipGroup->clip, nullptr);
  ExpectNear(Bounds(*clipped.clipGroup->clip), {0, 0, 50, 50}, "clip path");
}

TEST(GdiSceneDevice, NodePlacementFollowsClipAndTransformChanges) {
  TestPlayback p;
  GdiSceneDevice& d = p.device;
  d.DrawRectangle({0, 0, 1, 1});
  d.DrawRectangle({1, 1, 1, 1});
  ASSERT_EQ(p.Root()->ChildCount(), 1);
  ASSERT_EQ(AsGroup(p.Root()->Children()[0]).ChildCount(), 1);
  EXPECT_EQ(AsGroup(AsGroup(p.Root()->Children()[0]).Children()[0]).ChildCount(), 2);

  // A transform change opens a second transform group in the same clip group;
  // a device-space node closes the transform group too.
  auto m = std::make_shared<DrMatrix>(2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f);
  m->UpdateState();
  p.Dc().Mapper().SetWorldTransform(m);
  d.DrawRectangle({2, 2, 1, 1});
  auto text = std::make_shared<GroupNode>();
  d.Context().AddDeviceNode(text);
  d.DrawRectangle({3, 3, 1, 1});
  GroupNode& clipGroup = AsGroup(p.Root()->Children()[0]);
  ASSERT_EQ(clipGroup.ChildCount(), 4);
  EXPECT_EQ(clipGroup.Children()[2], text);
  EXPECT_EQ(AsGroup(clipGroup.Children()[1]).transform->TransformPoint({1, 1}), (PointF{2, 2}));
  EXPECT_EQ(AsGroup(clipGroup.Children()[3]).ChildCount(), 1);

  // A clip change opens a new clip group after the first.
  p.Dc().IntersectClipRect({0, 0, 10, 10});
  d.DrawRectangle({4, 4, 1, 1});
  ASSERT_EQ(p.Root()->ChildCount(), 2);
  EXPECT_NE(AsGroup(p.Root()->Children()[1]).clip, nullptr);

  // An empty clip drops every node.
  p.Dc().ExcludeClipRect({0, 0, 10, 10});
  d.DrawRectangle({5, 5, 1, 1});
  d.Context().AddDeviceNode(std::make_shared<GroupNode>());
  EXPECT_EQ(p.Root()->ChildCount(), 2);

  // A reset with a colour starts the new root with the filled bounds.
  NodeLayer& layer = d.Context().BaseLayer();
  layer.Reset(DrColor(static_cast<int32_t>(0xFF00FF00)));
  ASSERT_EQ(p.Root()->ChildCount(), 1);
  auto fill = std::dynamic_pointer_cast<PathNode>(p.Root()->Children()[0]);
  ASSERT_NE(fill, nullptr);
  ExpectNear(Bounds(*fill), layer.Bounds(), "filled bounds");
  layer.Clear();
  EXPECT_EQ(p.Root()->ChildCount(), 0);
}

// Text: one run per code point placed by its advance, the group in device
// units at the reference point moved by the alignment.
TEST(GdiSceneDevice, TextUnderEachAlignment) {
  const std::vector<PointF> advances{{10, 0}, {12, 0}};
  struct Expected {
    const char* name;
    int32_t align;
    float dx;  // of the width 22
    int dy;    // 1: the ascent, -1: minus the descent, 0: none
  };
  const Expected cases[] = {
      {"left top", 0, 0, 1},           {"right top", 2, -22, 1},       {"centre top", 6, -11, 1},
      {"left bottom", 8, 0, -1},       {"left baseline", 0x18, 0, 0},  {"centre baseline", 6 | 0x18, -11, 0},
      {"right bottom", 2 | 8, -22, -1},
  };
  for (const Setting& setting : kSettings) {
    for (const Expected& c : cases) {
      const std::string what = std::string(setting.name) + ", " + c.name;
      TestPlayback p;
      setting.apply(p.Dc());
      p.Dc().textAlign = c.align;
      p.Dc().backgroundMode = BackgroundMode::Transparent;
      p.device.DrawText(u"AB", &advances, GraphicsMode::Advanced, nullptr, {100, 50}, 1, 1);
      const auto& font = *p.Dc().GetSizedFont();
      const float dy = c.dy > 0 ? font.GetLineMetrics().Ascent() : c.dy < 0 ? -font.GetLineMetrics().Descent() : 0;
      ASSERT_EQ(p.Root()->ChildCount(), 1) << what;
      GroupNode& clipGroup = AsGroup(p.Root()->Children()[0]);
      ASSERT_EQ(clipGroup.ChildCount(), 1) << what;
      // Straight in the clip group: the text group carries the device matrix itself.
      GroupNode& outer = AsGroup(clipGroup.Children()[0]);
      EXPECT_EQ(outer.transform, nullptr) << what;
      GroupNode& inner = AsGroup(outer.Children()[0]);
      ASSERT_EQ(inner.ChildCount(), 2) << what;  // no background box in transparent mode
      const DrMatrix device = p.Dc().Mapper().CurrentMatrix();
      // Advanced mode, no escapement: the alignment offset in logical units,
      // then the world-to-device matrix.
      ExpectNear(inner.transform->TransformPoint({0, 0}), device.TransformPoint({100 + c.dx, 50 + dy}), what);
      float penX = 0;
      for (int i = 0; i < 2; ++i) {
        auto run = std::dynamic_pointer_cast<imaging::TextRunNode>(inner.Children()[i]);
        ASSERT_NE(run, nullptr) << what;
        EXPECT_EQ(run->fillColor, DrColor::Black()) << what;
        ExpectNear(run->transform->TransformPoint({0, 0}), {penX, 0}, what);
        penX += advances[i].x;
      }
    }
  }
}

TEST(GdiSceneDevice, TextCurrentPositionControlsBlanksAndShortAdvances) {
  // TA_UPDATECP: the current position replaces the reference point and moves
  // by the sum of the advances, y included.
  TestPlayback p;
  p.Dc().textAlign = TextAlign::UpdateCurrentPosition | TextAlign::Baseline;
  p.Dc().currentPosition = {5, 6};
  const std::vector<PointF> advances{{10, 1}, {12, 2}};
  p.device.DrawText(u"AB", &advances, GraphicsMode::Advanced, nullptr, {100, 50}, 1, 1);
  EXPECT_EQ(p.Dc().currentPosition, (PointF{27, 9}));
  GroupNode& inner = AsGroup(AsGroup(AsGroup(p.Root()->Children()[0]).Children()[0]).Children()[0]);
  ExpectNear(inner.transform->TransformPoint({0, 0}), {5, 6}, "reference of the current position");
  // Opaque mode: the background box first, from minus the ascent, as wide as the advances.
  auto box = std::dynamic_pointer_cast<PathNode>(inner.Children()[0]);
  ASSERT_NE(box, nullptr);
  const float ascent = p.Dc().GetSizedFont()->GetLineMetrics().Ascent();
  EXPECT_NEAR(Bounds(*box).x, 0, 1e-3);
  EXPECT_NEAR(Bounds(*box).y, -ascent, 1e-3);
  EXPECT_NEAR(Bounds(*box).width, 22, 1e-3);

  // A control character draws as a space run.
  TestPlayback control;
  control.device.DrawText(u"\u0007A", nullptr, GraphicsMode::Compatible, nullptr, {0, 0}, 1, 1);
  GroupNode& runs = AsGroup(AsGroup(AsGroup(control.Root()->Children()[0]).Children()[0]).Children()[0]);
  ASSERT_EQ(runs.ChildCount(), 3);  // box, space, A
  EXPECT_EQ(std::dynamic_pointer_cast<imaging::TextRunNode>(runs.Children()[1])->faceText.size(), 1u);

  // Three spaces in opaque mode: the box, no run.
  TestPlayback blank;
  blank.device.DrawText(u"   ", nullptr, GraphicsMode::Compatible, nullptr, {0, 0}, 1, 1);
  GroupNode& boxOnly = AsGroup(AsGroup(AsGroup(blank.Root()->Children()[0]).Children()[0]).Children()[0]);
  ASSERT_EQ(boxOnly.ChildCount(), 1);
  EXPECT_NE(std::dynamic_pointer_cast<PathNode>(boxOnly.Children()[0]), nullptr);

  // Fewer advances than characters: the range error on "index", nothing drawn
  // and the current position where it was.
  TestPlayback shortList;
  shortList.Dc().textAlign = TextAlign::UpdateCurrentPosition;
  const std::vector<PointF> one{{10, 0}};
  try {
    shortList.device.DrawText(u"AB", &one, GraphicsMode::Advanced, nullptr, {0, 0}, 1, 1);
    ADD_FAILURE() << "no failure";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "index");
  }
  EXPECT_EQ(shortList.Root()->ChildCount(), 0);
  EXPECT_EQ(shortList.Dc().currentPosition, (PointF{0, 0}));
}

// A character the selected face lacks comes from a fallback face, and the
// fallback sized font is made once per face, not once per character.
TEST(GdiSceneDevice, FallbackFontsAreSharedAcrossCharacters) {
  TestPlayback p;
  p.Dc().Font()->SetFaceName(u"Liberation Sans");
  const std::u16string text = u"\u4E2D\u6587\u4E2D";
  if (p.Dc().GetSizedFont()->Face()->HasGlyph(0x4E2D)) GTEST_SKIP() << "the selected face has the character";
  p.device.DrawText(text, nullptr, GraphicsMode::Advanced, nullptr, {0, 0}, 1, 1);
  GroupNode& inner = AsGroup(AsGroup(AsGroup(p.Root()->Children()[0]).Children()[0]).Children()[0]);
  ASSERT_EQ(inner.ChildCount(), 4);  // box and three runs
  std::vector<std::shared_ptr<imaging::TextRunFont>> fonts;
  for (int i = 1; i < 4; ++i) fonts.push_back(std::dynamic_pointer_cast<imaging::TextRunNode>(inner.Children()[i])->font);
  EXPECT_NE(fonts[0], p.Dc().GetSizedFont());
  EXPECT_EQ(fonts[0], fonts[1]);
  EXPECT_EQ(fonts[0], fonts[2]);
}

}  // namespace
}  // namespace nelto::metafile
