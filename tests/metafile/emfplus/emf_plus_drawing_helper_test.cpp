// The node-building operations of EMF+ drawing records.
#include <gtest/gtest.h>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/text_run_node.h"
#include "fonts/sized_font.h"
#include "metafile/emfplus/emf_plus_drawing_context.h"
#include "metafile/emfplus/emf_plus_drawing_helper.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_object_reader.h"
#include "metafile/emfplus/emf_plus_test_support.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using imaging::GroupNode;
using testing::LeBytes;

// The base fixture's context exists before these members are built from it. The second drawing
// context has its own brush but shares the object table, so fonts, pens and formats defined there
// are visible through both.
struct HelperFixture : testing::EmfPlusFixture {
  EmfPlusDrawingHelper helper{context};
  EmfPlusDrawingContext brushes{context.Objects()};

  // The brush field of a record with flag 0x8000: a solid colour.
  void UseColor(uint32_t argb) {
    // The bytes stay in a named local because the reader works over them during the call. With
    // kColorFlag the four bytes are taken as a colour, not as the id of a brush object.
    const auto bytes = LeBytes().U32(argb).bytes;
    EmfRecordReader reader{BoundedReader(bytes)};
    brushes.ReadBrushField(reader, EmfPlusDrawingContext::kColorFlag);
  }
  std::shared_ptr<EmfPlusFont> DefineFont(int32_t id, float pixels) {
    auto font = std::make_shared<EmfPlusFont>();
    font->FamilyName = u"Arial";
    font->EmSize = pixels;
    font->SizeUnit = EmfPlusFont::kUnitPixel;
    // Registers the font under the id that records refer to, and also returns it for tests that
    // need its sized form directly.
    context.Objects().Set(id, font);
    return font;
  }
};

TEST(EmfPlusDrawingHelperTest, DrawsOfOneImageShareItsNode) {
  HelperFixture f;
  LeBytes raw;
  // The pixel block has to match the header: a stride of 16 over 2 rows is 32 bytes.
  raw.U32(0xDBC01002).U32(1).I32(4).I32(2).I32(16).I32(0x26200A).U32(0).Zeros(32);
  EmfPlusObjectReader reader(raw.bytes, f.context);
  auto object = reader.ReadObject(EmfPlusObjectType::Image, raw.Size());
  ASSERT_TRUE(object);
  auto image = std::get<std::shared_ptr<EmfPlusImageObject>>(*object);

  auto first = f.helper.DrawImage(*image, 2, {0, 0, 4, 2}, {10, 10, 40, 20});
  auto second = f.helper.DrawImage(*image, 2, {0, 0, 2, 2}, {0, 0, 20, 20});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The image node is shared and the placement lives in the group around it, so repeated draws of
  // one image don't duplicate its data.
  EXPECT_EQ(first->ChildAt(0), second->ChildAt(0));
  auto node = std::dynamic_pointer_cast<imaging::ImageNode>(first->ChildAt(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->size, (SizeF{4, 2}));
  // Mapping 4 x 2 onto 40 x 20 at (10, 10) scales by 10 and then shifts: (4, 2) becomes (40, 20),
  // then (50, 30).
  EXPECT_EQ(first->transform->TransformPoint({4, 2}), (PointF{50, 30}));
  EXPECT_EQ(second->transform->TransformPoint({1, 1}), (PointF{10, 10}));
}

TEST(EmfPlusDrawingHelperTest, RectanglesTakeTheBrushFieldAndThePen) {
  HelperFixture f;
  f.UseColor(0xFF336699);
  const RectangleF rects[] = {{0, 0, 10, 10}, {20, 0, 5, 5}};
  auto fill = f.helper.RectanglesNode(rects, EmfPlusDrawingHelper::kNoPen, &f.brushes);
  // Both rectangles end up in one path, as one closed figure each.
  ASSERT_EQ(fill->ChildCount(), 2);
  EXPECT_TRUE(fill->FigureAt(1)->closed);
  auto solid = std::dynamic_pointer_cast<imaging::DrSolidBrush>(fill->brush);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(solid->Color().Argb()), 0xFF336699u);
  EXPECT_EQ(fill->pen, nullptr);
  // A pen id without a pen object fails the record.
  EXPECT_THROW(f.helper.RectanglesNode(rects, 3, nullptr), InvalidOperationException);
}

TEST(EmfPlusDrawingHelperTest, AnUndrawnCustomCapIsReportedOnce) {
  HelperFixture f;
  auto pen = std::make_shared<EmfPlusPen>();
  pen->Pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::Black()), 1);
  pen->HasUndrawnCustomCap = true;
  f.context.Objects().Set(4, pen);
  imaging::PathNode path;
  f.helper.SetPen(path, 4);
  // The pen is still used although its cap can't be drawn; the record is merely marked as failed.
  EXPECT_EQ(path.pen, pen->Pen);
  EXPECT_TRUE(f.scope.Failed());
  EXPECT_TRUE(pen->Warned);
  // Clearing the flag makes a second report visible. The pen object remembers that it has warned,
  // so the next use stays quiet.
  f.scope.SetFailed(false);
  f.helper.SetPen(path, 4);
  EXPECT_FALSE(f.scope.Failed());
}

TEST(EmfPlusDrawingHelperTest, StringsAreClippedToTheirRectangleUnlessItIsEmpty) {
  HelperFixture f;
  f.DefineFont(1, 12);
  f.UseColor(0xFF000000);
  // No string format is defined under 0xFFFFFFFF, and the text is drawn all the same.
  auto clipped = std::dynamic_pointer_cast<GroupNode>(f.helper.DrawString(u"Hello", 0xFFFFFFFF, f.brushes, 1,
                                                                            {10, 20, 100, 20}));
  ASSERT_NE(clipped, nullptr);
  ASSERT_NE(clipped->clip, nullptr);
  auto open = std::dynamic_pointer_cast<GroupNode>(f.helper.DrawString(u"Hello", 0xFFFFFFFF, f.brushes, 1,
                                                                         {10, 20, 0, 0}));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->clip, nullptr);
  // No font under the id: nothing to draw.
  EXPECT_EQ(f.helper.DrawString(u"Hello", 0, f.brushes, 9, {0, 0, 10, 10}), nullptr);
}

TEST(EmfPlusDrawingHelperTest, VerticalStringsTurnAboutTheLayoutOrigin) {
  HelperFixture f;
  f.DefineFont(1, 12);
  auto format = std::make_shared<fonts::text::EmfPlusStringFormat>();
  format->Flags = 0x2 | 0x4000;  // vertical, no clip
  f.context.Objects().Set(2, std::shared_ptr<const fonts::text::EmfPlusStringFormat>(format));
  f.UseColor(0xFF000000);
  auto group = std::dynamic_pointer_cast<GroupNode>(f.helper.DrawString(u"ab", 2, f.brushes, 1, {10, 20, 100, 50}));
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->transform, nullptr);
  // Rotated by 90 degrees about (10, 20), then moved right by 100.
  const PointF p = group->transform->TransformPoint({10, 20});
  EXPECT_NEAR(p.x, 110, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // One unit to the right of the origin becomes one unit down: (11, 20) turns to (10, 21), and the
  // shift by the layout width of 100 gives (110, 21).
  const PointF q = group->transform->TransformPoint({11, 20});
  EXPECT_NEAR(q.x, 110, 1e-4);
  EXPECT_NEAR(q.y, 21, 1e-4);
}

TEST(EmfPlusDrawingHelperTest, DriverStringsPlaceEachCodePoint) {
  HelperFixture f;
  auto font = f.DefineFont(1, 20)->GetSizedFont(f.context);
  f.UseColor(0xFF112233);
  // With kRealizedAdvance one position is enough: later characters follow from the advance of
  // those before them.
  auto realized = f.helper.DrawDriverString(u"ab", font, {{5, 30}}, f.brushes,
                                            EmfPlusDrawingHelper::kRealizedAdvance, DrMatrix());
  ASSERT_NE(realized, nullptr);
  ASSERT_EQ(realized->ChildCount(), 2);
  auto a = std::dynamic_pointer_cast<imaging::TextRunNode>(realized->ChildAt(0));
  auto b = std::dynamic_pointer_cast<imaging::TextRunNode>(realized->ChildAt(1));
  EXPECT_EQ(a->origin, (PointF{5, 30}));
  // The 20 is the em size given to DefineFont, so b starts where a ends.
  EXPECT_FLOAT_EQ(b->origin.x, 5 + font->GetLineMetrics().GetCharAdvance('a', 20));
  EXPECT_EQ(static_cast<uint32_t>(a->fillColor.Argb()), 0xFF112233u);

  // A surrogate pair takes two positions.
  auto placed = f.helper.DrawDriverString(u"\U0001F600x", font, {{0, 0}, {7, 7}, {9, 0}}, f.brushes, 0, DrMatrix());
  ASSERT_EQ(placed->ChildCount(), 2);
  auto x = std::dynamic_pointer_cast<imaging::TextRunNode>(placed->ChildAt(1));
  EXPECT_EQ(x->origin, (PointF{9, 0}));
  // Both halves of the pair stay together in one run.
  EXPECT_EQ(std::dynamic_pointer_cast<imaging::TextRunNode>(placed->ChildAt(0))->faceText.size(), 2u);

  // Positions that run out fail the record; a singular matrix draws nothing.
  EXPECT_THROW(f.helper.DrawDriverString(u"abc", font, {{0, 0}}, f.brushes, 0, DrMatrix()),
               ArgumentOutOfRangeException);
  EXPECT_EQ(f.helper.DrawDriverString(u"a", font, {{0, 0}}, f.brushes, 0, DrMatrix(0, 0, 0, 0, 0, 0)), nullptr);
}

}  // namespace
}  // namespace nelto::metafile
