/*
 * Expands metafile images into drawing trees with a fake player and checks how often it plays,
 * where the page lands, what each use costs and how a tree is fitted to a coordinate limit. Expand
 * finds earlier results by the content of the bytes and hands out a separate copy each time,
 * placed on the node's rectangle. The visitors that measure and scale a tree are also tested
 * directly. The last test covers ImageNodePreparation, which keeps a raster image, swaps in the
 * fallback picture or walks the expanded page with the caller's visitor.
 */
#include "render/metafile_image_expander.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_sniffer.h"
#include "render/coordinate_extent_visitor.h"
#include "render/render_budget.h"
#include "render/image_node_preparation.h"
#include "render/render_test_support.h"
#include "render/transforming_visitor.h"

namespace nelto::render {
namespace {

using namespace testing;

MetafileRenderSettings VectorSettings() {
  MetafileRenderSettings s;
  // Address 1 holds no object, so these settings must not reach code that calls through the font
  // source.
  s.FontSource = reinterpret_cast<fonts::IFontSource*>(0x1);  // only tested for presence
  return s;
}

std::shared_ptr<imaging::ImageNode> Image(std::shared_ptr<const std::vector<uint8_t>> bytes, PointF at, SizeF size) {
  return std::make_shared<imaging::ImageNode>(std::move(bytes), at, size);
}

TEST(MetafileImageExpanderTest, PlaysEachContentOnceAndHandsOutIndependentCopies) {
  auto player = std::make_shared<FakePlayer>(&SquarePage);
  MetafileImageExpander expander(VectorSettings(), false, 0, player);
  MetafileRenderScope scope(nullptr);
  auto a = Image(EmfBytes(1), {0, 0}, {10, 10});
  auto twin = Image(EmfBytes(1), {0, 0}, {10, 10});  // equal bytes in another array
  const auto first = expander.Expand(*a, scope);
  const auto second = expander.Expand(*a, scope);
  const auto third = expander.Expand(*twin, scope);
  // Three uses give one play. The twin shares it because the lookup compares bytes, not the
  // address of the array.
  EXPECT_EQ(player->plays, 1);
  // The player is asked for a page 1000 units wide, although the node is only 10 wide. Fitting to
  // the node is left to the page's transform.
  EXPECT_EQ(player->lastSize.width, 1000);
  ASSERT_TRUE(first && second && third);
  // Both the played group and the path inside it must differ. If copies shared a node, a visitor
  // that edits one page would change the other too.
  EXPECT_NE(first->ChildAt(0), second->ChildAt(0));
  EXPECT_NE(std::static_pointer_cast<imaging::GroupNode>(first->ChildAt(0))->ChildAt(0),
            std::static_pointer_cast<imaging::GroupNode>(second->ChildAt(0))->ChildAt(0));
}

TEST(MetafileImageExpanderTest, NothingPlayedIsRememberedAndFailuresAreNot) {
  auto player = std::make_shared<FakePlayer>(&SquarePage);
  MetafileImageExpander expander(VectorSettings(), false, 0, player);
  MetafileRenderScope scope(nullptr);
  auto empty = Image(EmfBytes(0), {0, 0}, {10, 10});
  EXPECT_EQ(expander.Expand(*empty, scope), nullptr);
  EXPECT_EQ(expander.Expand(*empty, scope), nullptr);
  // A null result is stored like any other, so the second call does not play the empty metafile
  // again.
  EXPECT_EQ(player->plays, 1);
  auto broken = Image(EmfBytes(0xEE), {0, 0}, {10, 10});
  EXPECT_THROW(expander.Expand(*broken, scope), InvalidOperationException);
  EXPECT_THROW(expander.Expand(*broken, scope), InvalidOperationException);
  // One play for the empty metafile and two for the broken one, since a failure is tried afresh on
  // each call.
  EXPECT_EQ(player->plays, 3);
  // No bytes: the content lookup fails naming "key".
  imaging::ImageNode none;
  EXPECT_THROW(expander.Expand(none, scope), ArgumentNullException);
  // Without a player nothing expands.
  MetafileImageExpander unplayed(VectorSettings(), false, 0, nullptr);
  EXPECT_EQ(unplayed.Expand(*Image(EmfBytes(1), {0, 0}, {1, 1}), scope), nullptr);
}

TEST(MetafileImageExpanderTest, ThePageLandsOnTheNodesRectangle) {
  MetafileImageExpander expander(VectorSettings(), false, 0, std::make_shared<FakePlayer>(&SquarePage));
  MetafileRenderScope scope(nullptr);
  const auto page = expander.Expand(*Image(EmfBytes(1), {10, 20}, {200, 100}), scope);
  ASSERT_TRUE(page && page->transform && page->clip);
  // The page's far corner shows scale and offset together: 1000 * 200 / 1000 + 10 = 210 across and
  // 1000 * 100 / 1000 + 20 = 120 down.
  const PointF corner = page->transform->TransformPoint({1000, 1000});
  EXPECT_FLOAT_EQ(corner.x, 210);
  EXPECT_FLOAT_EQ(corner.y, 120);
  const PointF origin = page->transform->TransformPoint({0, 0});
  EXPECT_FLOAT_EQ(origin.x, 10);
  EXPECT_FLOAT_EQ(origin.y, 20);
  const auto clip = page->clip->FigureAt(0);
  const auto& corners = static_cast<imaging::PolylineSegment&>(*clip->SegmentAt(0)).points;
  // The clip is in page units, before the transform, so its far corner is (1000, 1000) and not
  // (210, 120).
  EXPECT_EQ(corners[2], (PointF{1000, 1000}));
}

TEST(MetafileImageExpanderTest, EveryUseIsChargedByTheNodesItCopies) {
  MetafileImageExpander expander(VectorSettings(), false, 0, std::make_shared<FakePlayer>(&SquarePage));
  MetafileRenderScope scope(nullptr);
  auto node = Image(EmfBytes(1), {0, 0}, {1, 1});
  RenderBudget budget(10, 1);  // each copy is 4 nodes: group, path, figure, polyline
  // The use that plays the metafile pays too: 10 - 4 leaves 6 nodes. The first pass of the loop
  // leaves 2, and the second cannot pay its 4.
  expander.Expand(*node, scope, &budget);
  EXPECT_THROW(
      {
        for (int i = 0; i < 3; ++i) expander.Expand(*node, scope, &budget);
      },
      RenderBudgetExceeded);
}

// A tree reaching 4000 with a pen shared by two paths and a 20-unit font.
std::shared_ptr<imaging::GroupNode> WideTree(uint8_t) {
  auto group = std::make_shared<imaging::GroupNode>();
  // One pen object for both paths, so that scaling it once per path would show up as a wrong
  // width.
  auto pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(Colour(0xFF000000u)), 8);
  for (int i = 0; i < 2; ++i) {
    auto path = imaging::PathNode::FromLine({0, 0}, {4000, 1000});
    path->pen = pen;
    group->AddChild(path);
  }
  auto run = std::make_shared<imaging::TextRunNode>();
  run->font = std::make_shared<FakeRunFont>(20);
  run->origin = {100, 200};
  group->AddChild(run);
  return group;
}

TEST(MetafileImageExpanderTest, FittingScalesATreeIntoTheCoordinateLimit) {
  // Largest coordinate 4000 with limit 1001: scale (1001 - 1) / 4000.
  auto tree = WideTree(0);
  CoordinateExtentVisitor extent;
  // AcceptChildren visits only what lies below the root, so the root is entered by hand first.
  extent.EnterGroup(*tree);
  tree->AcceptChildren(extent);
  EXPECT_EQ(extent.largestCoordinate, 4000);
  EXPECT_EQ(extent.pathCount, 2);
  EXPECT_EQ(extent.largestEmSize, 20);

  auto player = std::make_shared<FakePlayer>(&WideTree);
  MetafileImageExpander expander(VectorSettings(), true, 1001, player);
  MetafileRenderScope scope(nullptr);
  const auto page = expander.Expand(*Image(EmfBytes(1), {0, 0}, {1000, 1000}), scope);
  ASSERT_TRUE(page);
  const auto played = std::static_pointer_cast<imaging::GroupNode>(page->ChildAt(0));
  ASSERT_TRUE(played->transform);
  // The coordinates shrink by 1000 / 4000 = 0.25, and the group's transform grows by 4 to make up
  // for it, so the drawing keeps its size on the page.
  EXPECT_FLOAT_EQ(played->transform->scaleX, 4);
  const auto first = std::static_pointer_cast<imaging::PathNode>(played->ChildAt(0));
  const auto second = std::static_pointer_cast<imaging::PathNode>(played->ChildAt(1));
  // 8 * 0.25 = 2, while scaling the pen once for each path would leave 0.5.
  EXPECT_FLOAT_EQ(first->pen->width, 2);   // the shared pen once, not twice
  EXPECT_FLOAT_EQ(second->pen->width, 2);
  const auto& end = static_cast<imaging::PolylineSegment&>(*first->FigureAt(0)->SegmentAt(0)).points[1];
  EXPECT_FLOAT_EQ(end.x, 1000);
  const auto run = std::static_pointer_cast<imaging::TextRunNode>(played->ChildAt(2));
  // Font size and origin shrink by the same quarter: 20 becomes 5, and 200 becomes 50.
  EXPECT_FLOAT_EQ(run->font->RunEmSize(), 5);
  EXPECT_FLOAT_EQ(run->origin.y, 50);
}

TEST(MetafileImageExpanderTest, FittingScalesLargeFontsToTwelveNinetySix) {
  auto group = std::make_shared<imaging::GroupNode>();
  auto run = std::make_shared<imaging::TextRunNode>();
  run->font = std::make_shared<FakeRunFont>(2592);
  run->origin = {10, 10};
  group->AddChild(run);
  CoordinateExtentVisitor extent;
  extent.EnterGroup(*group);
  group->AcceptChildren(extent);
  EXPECT_EQ(extent.largestEmSize, 2592);
  // The factor is given by hand here: 1296 / 2592 = 0.5.
  TransformingVisitor scale(0.5f, true);
  scale.EnterGroup(*group);
  group->AcceptChildren(scale);
  EXPECT_FLOAT_EQ(run->font->RunEmSize(), 1296);
  // A matrix acts on the scaled coordinates: conjugated by the scale.
  auto m = std::make_shared<DrMatrix>(1, 0, 0, 1, 40, 0);
  // With an even scale only the offset changes: 40 becomes 20, and the point 10 lands on 30.
  const auto scaled = scale.ScaleMatrix(m);
  const PointF p = scaled->TransformPoint({10, 0});
  EXPECT_FLOAT_EQ(p.x, 30);  // (10 / 0.5 + 40) * 0.5
}

TEST(ImageNodePreparationTest, RasterStaysOthersGetTheFallbackPicture) {
  MetafileImageExpander expander(VectorSettings(), false, 0, std::make_shared<FakePlayer>(&SquarePage));
  imaging::DrawingNodeVisitor visitor;
  auto bitmap = gfx::Bitmap::Create(2, 2);
  const auto png = Image(std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*bitmap)), {1, 2}, {3, 4});
  // The very same node comes back, so a raster image is neither copied nor encoded again.
  EXPECT_EQ(ImageNodePreparation::Prepare(png, visitor, expander), png);
  // A version-2 PICT: a picture no decoder draws.
  std::vector<uint8_t> pict(40, 0);
  pict[10] = 0x00, pict[11] = 0x11, pict[12] = 0x02, pict[13] = 0xFF;
  int replaced = 0;
  for (const auto& bytes : {pict}) {
    const auto node = Image(std::make_shared<const std::vector<uint8_t>>(bytes), {1, 2}, {3, 4});
    // The bytes must be recognised as a PICT first. Otherwise the fallback below would only show
    // what happens to unknown data.
    ASSERT_EQ(imaging::ImageFormatSniffer::DetectBytes(bytes), imaging::ImageFileFormat::Pict);
    const auto prepared = ImageNodePreparation::Prepare(node, visitor, expander);
    ASSERT_TRUE(prepared);
    EXPECT_NE(prepared, node);
    EXPECT_EQ(*prepared->imageData, imaging::ImageFormatSniffer::FallbackImageBytes());
    EXPECT_EQ(prepared->location, node->location);
    ++replaced;
  }
  // Guards against a loop that ran over nothing and so checked nothing.
  EXPECT_GE(replaced, 1);
  // A metafile is walked at once and nothing is left to draw.
  struct Counter : imaging::DrawingNodeVisitor {
    int paths = 0;
    void EnterPath(imaging::PathNode&) override { ++paths; }
  } counter;
  // Null tells the caller that no image remains, because the visitor has already been taken
  // through the page.
  EXPECT_EQ(ImageNodePreparation::Prepare(Image(EmfBytes(1), {0, 0}, {5, 5}), counter, expander), nullptr);
  EXPECT_EQ(counter.paths, 1);  // the square; the page's clip is not a child
}

}  // namespace
}  // namespace nelto::render
