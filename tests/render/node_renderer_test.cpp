/*
 * Draws small node trees through NodeRenderer and reads pixels back, so that placement, clipping,
 * fill rules, images and failures show as a colour at a known spot. Render fits a source size into
 * a target rectangle on a canvas, Draw paints on a CanvasGraphics, and DrawOnCanvas runs a pass on
 * a bare canvas. Under Render and Draw a node unit comes out as 4/3 pixel, which the expected
 * positions have built in. Where metafiles matter, FakePlayer stands in for playback and its play
 * count tells whether one was expanded. The options nodeBudget and drawFallbackImage are set on
 * the renderer and stay in force for later passes.
 */
#include "render/node_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/exception.h"
#include "gfx/codec/png_encoder.h"
#include "render/canvas_graphics.h"
#include "render/render_test_support.h"

namespace nelto::render {
namespace {

using namespace testing;

constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

MetafileRenderSettings Settings(bool withFontSource = false) {
  MetafileRenderSettings s;
  // Only a mark that a font source is present; no object lies behind the pointer. FakePlayer
  // ignores the settings it is handed, so a test whose player reads fonts needs a real source
  // instead.
  if (withFontSource) s.FontSource = reinterpret_cast<fonts::IFontSource*>(0x1);
  return s;
}

TEST(NodeRendererTest, RenderFitsTheSourceSizeIntoTheTarget) {
  auto bitmap = WhiteBitmap(300, 300);
  gfx::Canvas canvas(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  // Source 100 x 50 into 200 x 200 at (30, 40): s = 2, a point (10, 10) lands at (50, 60).
  const float scale = renderer.Render(FilledRect({10, 10, 1, 1}, kRed), &canvas, {100, 50}, 30, 40, 200, 200);
  // The returned scale leaves out the 4/3 from units to pixels: 200 / (100 * 4/3) = 1.5, and 1.5 *
  // 4/3 gives the factor 2 on the canvas. The unit square therefore covers pixels 50 to 52 across
  // and 60 to 62 down, which the three probes below bracket.
  EXPECT_FLOAT_EQ(scale, 1.5f);
  EXPECT_EQ(bitmap->GetPixel(51, 61), kRed);
  EXPECT_EQ(bitmap->GetPixel(49, 59), kWhite);
  EXPECT_EQ(bitmap->GetPixel(53, 63), kWhite);
  EXPECT_TRUE(canvas.GetTotalMatrix().IsIdentity());
}

TEST(NodeRendererTest, RenderChecksItsArgumentsInOrder) {
  auto bitmap = WhiteBitmap(4, 4);
  gfx::Canvas canvas(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  const auto node = FilledRect({0, 0, 1, 1}, kRed);
  // The first two rows carry zero sizes as well, so getting the null message shows that both null
  // checks run before the size checks.
  const struct {
    bool node, canvas;
    float width, height;
    const char* message;
  } cases[] = {{false, true, 0, 0, "Node cannot be null"},
               {true, false, 0, 0, "Graphics cannot be null"},
               {true, true, 0, 10, "width cannot be less or equal 0"},
               {true, true, 10, -1, "height cannot be less or equal 0"}};
  for (const auto& c : cases) {
    try {
      renderer.Render(c.node ? node : nullptr, c.canvas ? &canvas : nullptr, {1, 1}, 0, 0, c.width, c.height);
      // Reached only when Render returned normally. It records the failure without leaving the
      // loop, so the remaining rows still run.
      ADD_FAILURE() << c.message;
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  CanvasGraphics graphics(bitmap);
  EXPECT_THROW(renderer.Draw(nullptr, &graphics), ArgumentNullException);
  EXPECT_THROW(renderer.Draw(node, nullptr), ArgumentNullException);
}

TEST(NodeRendererTest, FillThenStrokeAndTheFillRules) {
  auto bitmap = WhiteBitmap(60, 60);
  CanvasGraphics graphics(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  auto path = FilledRect({6, 6, 30, 30}, kRed);  // 8..48 pixels
  // The stroke is centred on the outline: 4 units are about 5.3 pixels, so around the left edge at
  // 8 it covers roughly 5.3 to 10.7. Pixel 8 is blue for that reason, while 28 lies deep in the
  // fill.
  path->pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(Colour(kBlue)), 4);
  renderer.Draw(path, &graphics);
  EXPECT_EQ(bitmap->GetPixel(28, 28), kRed);
  EXPECT_EQ(bitmap->GetPixel(8, 28), kBlue);  // the stroke lies over the fill's edge
  // Two overlapping squares in one path: winding fills the overlap, even-odd not.
  for (const int32_t mode : {0, 1, 2}) {
    auto canvasBitmap = WhiteBitmap(60, 60);
    CanvasGraphics g(canvasBitmap);
    auto squares = FilledRect({0, 0, 30, 30}, kGreen);
    // The squares overlap from 15 to 30 units, which is 20 to 40 pixels, so pixel 30 lies in both.
    // Mode 1 is the winding rule; 0 and 2 both leave the overlap open.
    squares->AddFigure(imaging::FigureNode::FromRectangle({15, 15, 30, 30}));
    squares->fillMode = mode;
    renderer.Draw(squares, &g);
    EXPECT_EQ(canvasBitmap->GetPixel(30, 30), mode == 1 ? kGreen : kWhite) << mode;
  }
}

TEST(NodeRendererTest, GroupsTransformAndClipTheirContent) {
  auto bitmap = WhiteBitmap(80, 80);
  CanvasGraphics graphics(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  auto group = std::make_shared<imaging::GroupNode>();
  group->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 15, 0);  // 20 pixels
  group->clip = imaging::PathNode::FromRectangle({0, 0, 15, 15});   // in the group's own units
  // Far larger than the clip on purpose: unclipped it would reach from pixel 20 to 80. With the
  // clip moved along by the group's transform, only 20 to 40 is left, so 30 is red and 50 stays
  // white.
  group->AddChild(FilledRect({0, 0, 45, 45}, kRed));
  renderer.Draw(group, &graphics);
  EXPECT_EQ(bitmap->GetPixel(30, 10), kRed);
  EXPECT_EQ(bitmap->GetPixel(10, 10), kWhite);  // left of the translation
  EXPECT_EQ(bitmap->GetPixel(50, 10), kWhite);  // right of the clip
  // A clip without figures does not clip.
  auto open = std::make_shared<imaging::GroupNode>();
  open->clip = std::make_shared<imaging::PathNode>();
  open->AddChild(FilledRect({0, 0, 45, 45}, kBlue));
  renderer.Draw(open, &graphics);
  EXPECT_EQ(bitmap->GetPixel(55, 55), kBlue);
}

// A path gradient whose boundary has no point fails the pass.
std::shared_ptr<imaging::PathNode> FailingPath() {
  auto path = imaging::PathNode::FromRectangle({0, 0, 10, 10});
  auto brush = std::make_shared<imaging::DrPathGradientBrush>();
  brush->boundary = std::make_shared<imaging::PathNode>();
  brush->surroundColors = {Colour(kRed)};
  path->brush = brush;
  return path;
}

TEST(NodeRendererTest, AFailedPassLeavesParentMatrixAndSaveDepthAsTheyWere) {
  auto bitmap = WhiteBitmap(20, 20);
  gfx::Canvas canvas(bitmap);
  canvas.Translate(3, 4);
  // The offset and the extra save give the canvas a state unlike that of a new one, so a pass that
  // merely reset the matrix to identity or the depth to 1 would be caught.
  canvas.Save();
  // Must be a copy. GetTotalMatrix hands out a reference to the canvas's own matrix, and holding
  // that would end in comparing the matrix with itself.
  const DrMatrix before = canvas.GetTotalMatrix();
  const int32_t depth = canvas.GetSaveCount();
  auto parent = std::make_shared<imaging::GroupNode>();
  auto clipped = std::make_shared<imaging::GroupNode>();
  clipped->clip = imaging::PathNode::FromRectangle({0, 0, 5, 5});
  clipped->transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 0, 0);
  clipped->AddChild(FailingPath());
  parent->AddChild(clipped);
  NodeRenderer renderer(nullptr, Settings());
  // The pass starts at a node that already has a parent, with a clip and a transform of its own,
  // so the failure below it has a link, a matrix and a save depth to put back.
  EXPECT_THROW(renderer.DrawOnCanvas(clipped, canvas), ArgumentOutOfRangeException);
  // The parent link once stayed on the pass's root, freed with the pass.
  EXPECT_EQ(clipped->Parent(), parent);
  EXPECT_EQ(canvas.GetSaveCount(), depth);
  EXPECT_TRUE(DrMatrix::AreEqual(&canvas.GetTotalMatrix(), &before));
  // And after a pass that completes.
  auto child = FilledRect({0, 0, 1, 1}, kRed);
  parent->AddChild(child);
  renderer.DrawOnCanvas(child, canvas);
  EXPECT_EQ(child->Parent(), parent);
}

TEST(NodeRendererTest, APassStopsCleanlyPastItsBudget) {
  auto group = std::make_shared<imaging::GroupNode>();
  for (int i = 0; i < 100; ++i) group->AddChild(FilledRect({0, 0, 1, 1}, kRed));
  auto bitmap = WhiteBitmap(8, 8);
  gfx::Canvas canvas(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  // The tree has 101 nodes counting the group, so 50 runs out partway through the children.
  renderer.nodeBudget = 50;
  EXPECT_THROW(renderer.DrawOnCanvas(group, canvas), RenderBudgetExceeded);
  EXPECT_EQ(canvas.GetSaveCount(), 1);
  renderer.nodeBudget = RenderBudget::kDefaultNodes;
  EXPECT_NO_THROW(renderer.DrawOnCanvas(group, canvas));  // each pass has its own budget
}

std::shared_ptr<imaging::ImageNode> ImageOf(std::vector<uint8_t> bytes, RectangleF r) {
  return std::make_shared<imaging::ImageNode>(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                                              PointF{r.x, r.y}, SizeF{r.width, r.height});
}

TEST(NodeRendererTest, ImagesDrawIntoTheirRectangleOrFallBack) {
  auto picture = gfx::Bitmap::Create(4, 4);
  picture->Clear(0xFF00FF00u);
  auto bitmap = WhiteBitmap(60, 30);
  CanvasGraphics graphics(bitmap);
  NodeRenderer renderer(nullptr, Settings());
  // 15 units are 20 pixels, so the 4 x 4 picture has to be stretched to reach pixel 10, while 25
  // lies past its rectangle.
  renderer.Draw(ImageOf(gfx::EncodePng(*picture), {0, 0, 15, 15}), &graphics);
  EXPECT_EQ(bitmap->GetPixel(10, 10), kGreen);
  EXPECT_EQ(bitmap->GetPixel(25, 10), kWhite);
  // Bytes that are no picture: the fallback picture (white with a frame), or
  // nothing when the flag is clear.
  const std::vector<uint8_t> junk{'n', 'o', 'p', 'e'};
  auto drawnFallback = WhiteBitmap(30, 30);
  CanvasGraphics fallbackGraphics(drawnFallback);
  renderer.Draw(ImageOf(junk, {0, 0, 15, 15}), &fallbackGraphics);
  bool changed = false;
  for (uint32_t p : drawnFallback->Pixels()) changed |= p != kWhite;
  EXPECT_TRUE(changed);
  renderer.drawFallbackImage = false;
  auto untouched = WhiteBitmap(30, 30);
  CanvasGraphics untouchedGraphics(untouched);
  auto group = std::make_shared<imaging::GroupNode>();
  group->AddChild(ImageOf(junk, {0, 0, 15, 15}));
  group->AddChild(FilledRect({15, 15, 3, 3}, kRed));  // the pass goes on
  renderer.Draw(group, &untouchedGraphics);
  EXPECT_EQ(untouched->GetPixel(5, 5), kWhite);
  EXPECT_EQ(untouched->GetPixel(21, 21), kRed);
}

TEST(NodeRendererTest, MetafileImagesAreExpandedAsVectorsOnlyWithAFontSource) {
  auto player = std::make_shared<FakePlayer>(&SquarePage);
  NodeRenderer renderer(nullptr, Settings(true), player);
  auto bitmap = WhiteBitmap(40, 40);
  CanvasGraphics graphics(bitmap);
  auto group = std::make_shared<imaging::GroupNode>();
  for (int i = 0; i < 2; ++i) {
    // EmfBytes builds a new buffer for each image, equal in content but at another address. The
    // single play expected below therefore means that the metafile is recognised by its bytes, not
    // by its pointer.
    group->AddChild(std::make_shared<imaging::ImageNode>(EmfBytes(2), PointF{0, 0}, SizeF{15, 15}));
  }
  renderer.Draw(group, &graphics);
  EXPECT_EQ(player->plays, 1);
  EXPECT_EQ(bitmap->GetPixel(10, 10), kBlue);
  EXPECT_EQ(bitmap->GetPixel(25, 25), kWhite);  // clipped to the page
  // Without a font source the bytes go to the raster decoders, which cannot
  // play them: the fallback picture.
  auto rasterPlayer = std::make_shared<FakePlayer>(&SquarePage);
  NodeRenderer raster(nullptr, Settings(false), rasterPlayer);
  auto other = WhiteBitmap(40, 40);
  CanvasGraphics otherGraphics(other);
  raster.Draw(std::make_shared<imaging::ImageNode>(EmfBytes(2), PointF{0, 0}, SizeF{15, 15}), &otherGraphics);
  EXPECT_EQ(rasterPlayer->plays, 0);
  EXPECT_NE(other->GetPixel(10, 10), kBlue);
}

TEST(NodeRendererTest, AMetafileThatHoldsItselfEndsInsteadOfRecursing) {
  // A played page whose only content is an image of the same metafile.
  auto player = std::make_shared<FakePlayer>([](uint8_t) {
    auto group = std::make_shared<imaging::GroupNode>();
    group->AddChild(std::make_shared<imaging::ImageNode>(EmfBytes(3), PointF{0, 0}, SizeF{1000, 1000}));
    return group;
  });
  NodeRenderer renderer(nullptr, Settings(true), player);
  auto bitmap = WhiteBitmap(20, 20);
  CanvasGraphics graphics(bitmap);
  EXPECT_NO_THROW(
      renderer.Draw(std::make_shared<imaging::ImageNode>(EmfBytes(3), PointF{0, 0}, SizeF{10, 10}), &graphics));
  EXPECT_EQ(player->plays, 1);
}

}  // namespace
}  // namespace nelto::render
