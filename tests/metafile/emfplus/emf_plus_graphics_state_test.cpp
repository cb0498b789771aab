// Clip, world and page transform and saved states of EMF+ playback, each
// against results worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fonts/sized_font.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_test_support.h"

namespace nelto::metafile {
namespace {

using testing::EmfPlusFixture;
using testing::RegionBox;

// The first four arguments are the linear part and the last two the offset, so (x, y) maps to (x +
// dx, y + dy).
DrMatrix Translation(float dx, float dy) { return DrMatrix(1, 0, 0, 1, dx, dy); }

// The base is built before the members, so context exists by the time the stack reference binds to
// it. ClipBox dereferences the clip pointer and may be called only while a clip is set; after
// ResetClip that pointer is null.
struct StateFixture : EmfPlusFixture {
  EmfPlusStateStack& stack = context.StateStack();
  RectangleF ClipBox() { return RegionBox(*stack.Clip().Clip()); }
};

TEST(EmfPlusGraphicsStateTest, ClipRectanglesCombineByEveryMode) {
  // The clip (0, 0, 10, 10) combined with (5, 0, 10, 10).
  struct Case {
    int32_t mode;
    RectangleF box;
  };
  // Only bounding boxes are compared. Xor leaves a hole from x = 5 to 10, but its box still runs
  // from 0 to 15 and equals that of Union. Exclude keeps the old clip minus the new one (0 to 5),
  // Complement the new minus the old (10 to 15).
  const Case cases[] = {
      {EmfPlusCombineMode::Replace, {5, 0, 10, 10}},  {EmfPlusCombineMode::Intersect, {5, 0, 5, 10}},
      {EmfPlusCombineMode::Union, {0, 0, 15, 10}},    {EmfPlusCombineMode::Xor, {0, 0, 15, 10}},
      {EmfPlusCombineMode::Exclude, {0, 0, 5, 10}},   {EmfPlusCombineMode::Complement, {10, 0, 5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    StateFixture f;
    f.stack.SetClipRect({0, 0, 10, 10}, EmfPlusCombineMode::Replace);
    f.stack.SetClipRect({5, 0, 10, 10}, c.mode);
    EXPECT_EQ(f.ClipBox(), c.box);
  }
  StateFixture f;
  // Without a clip, intersecting starts from the infinite region.
  f.stack.SetClipRect({1, 2, 3, 4}, EmfPlusCombineMode::Intersect);
  EXPECT_EQ(f.ClipBox(), (RectangleF{1, 2, 3, 4}));
  // 6 is no combine mode. The call must throw before it touches the clip, which the repeated box
  // check confirms.
  EXPECT_THROW(f.stack.SetClipRect({0, 0, 1, 1}, 6), ArgumentOutOfRangeException);
  EXPECT_EQ(f.ClipBox(), (RectangleF{1, 2, 3, 4}));
  // No clip is a null pointer, not a region that covers everything, so callers have to test for
  // it.
  f.stack.ResetClip();
  EXPECT_EQ(f.stack.Clip().Clip(), nullptr);
}

TEST(EmfPlusGraphicsStateTest, WorldAndPageTransformsMapPoints) {
  StateFixture f;
  EmfPlusWorldTransform& t = f.stack.Transform();
  // Unit 3 scales by 96 / 72 = 1.333, so x = 72 lands on 96.
  t.SetPageTransform(3, 1);  // points at 96 dpi
  EXPECT_FLOAT_EQ(t.PageScale(), 96.0f / 72);
  EXPECT_EQ(t.CurrentMatrix().TransformPoint({72, 0}), (PointF{96, 0}));
  // Unit 2 at scale 1 makes the page scale 1 again, so the results below come from the world
  // transform alone.
  t.SetPageTransform(2, 1);

  t.Modify(WorldTransformMode::Set, Translation(10, 0));
  // A left factor acts on the point before the matrix already there: 1 x 2 = 2, then 2 + 10 = 12.
  t.Modify(WorldTransformMode::LeftMultiply, DrMatrix(2, 0, 0, 2, 0, 0));
  EXPECT_EQ(t.CurrentMatrix().TransformPoint({1, 0}), (PointF{12, 0}));
  t.Modify(WorldTransformMode::Set, Translation(10, 0));
  // A right factor acts last: 1 + 10 = 11, then 11 x 2 = 22. Swapping the two modes would swap 12
  // and 22.
  t.Modify(WorldTransformMode::RightMultiply, DrMatrix(2, 0, 0, 2, 0, 0));
  EXPECT_EQ(t.CurrentMatrix().TransformPoint({1, 0}), (PointF{22, 0}));
  t.Modify(WorldTransformMode::Identity, DrMatrix());
  EXPECT_TRUE(t.CurrentMatrix().IsIdentity());
  EXPECT_THROW(t.Modify(5, DrMatrix()), ArgumentOutOfRangeException);
  EXPECT_THROW(t.SetPageTransform(7, 1), ArgumentException);
}

TEST(EmfPlusGraphicsStateTest, ClipsAreTakenThroughTheTransform) {
  StateFixture f;
  f.stack.Transform().Modify(WorldTransformMode::Set, DrMatrix(2, 0, 0, 2, 100, 0));
  f.stack.SetClipRect({0, 0, 10, 10}, EmfPlusCombineMode::Replace);
  // The corners x = 0 and x = 10 map to 100 and 120, which gives the width of 20.
  EXPECT_EQ(f.ClipBox(), (RectangleF{100, 0, 20, 20}));
  // The offset is mapped as a point, translation included.
  f.stack.Transform().Modify(WorldTransformMode::Set, Translation(100, 0));
  f.stack.OffsetClip(5, 0);
  // The clip is held in already transformed coordinates, so replacing the world transform did not
  // move or resize it. The offset (5, 0) maps to (105, 0), and 100 + 105 = 205.
  EXPECT_EQ(f.ClipBox(), (RectangleF{205, 0, 20, 20}));
}

TEST(EmfPlusGraphicsStateTest, RegionAndPathObjectsClipWithoutBeingChanged) {
  StateFixture f;
  f.context.Objects().Set(1, std::shared_ptr<const imaging::ClipRegion>(
                                 std::make_shared<imaging::ClipRegion>(RectangleF{0, 0, 10, 10})));
  f.stack.Transform().Modify(WorldTransformMode::Set, DrMatrix(3, 0, 0, 3, 0, 0));
  f.stack.SetClipRegion(1, EmfPlusCombineMode::Replace);
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 30, 30}));
  // The same object is used a second time because a region scaled in place would now be 90 wide
  // instead of 30.
  f.stack.SetClipRegion(1, EmfPlusCombineMode::Replace);
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 30, 30}));

  auto path = std::make_shared<EmfPlusPathObject>();
  path->Figures = imaging::PathNode::FromRectangle({1, 1, 2, 2});
  f.context.Objects().Set(2, std::shared_ptr<const EmfPlusPathObject>(path));
  // The path's rectangle (1, 1, 2, 2) scales by 3 to (3, 3, 6, 6). It lies wholly inside the
  // current clip, so the intersection keeps all of it.
  f.stack.SetClipPath(2, EmfPlusCombineMode::Intersect);
  EXPECT_EQ(f.ClipBox(), (RectangleF{3, 3, 6, 6}));

  // No object: nothing changes; an object of another kind is refused.
  f.stack.SetClipRegion(9, EmfPlusCombineMode::Replace);
  EXPECT_EQ(f.ClipBox(), (RectangleF{3, 3, 6, 6}));
  EXPECT_THROW(f.stack.SetClipRegion(2, EmfPlusCombineMode::Replace), InvalidCastException);
}

TEST(EmfPlusGraphicsStateTest, RestoreFindsItsStateByIndex) {
  StateFixture f;
  f.stack.SetClipRect({0, 0, 10, 10}, EmfPlusCombineMode::Replace);
  // State 1 holds the 10 x 10 clip and the identity transform; everything set after this line has
  // to be undone by Restore(1).
  f.stack.Push(1);
  f.stack.Transform().Modify(WorldTransformMode::Set, Translation(5, 5));
  f.stack.SetClipRect({0, 0, 2, 2}, EmfPlusCombineMode::Intersect);
  f.stack.Push(2);
  f.stack.SetClipRect({0, 0, 50, 50}, EmfPlusCombineMode::Replace);

  // State 2 lies above state 1. Restoring 1 drops both, the restored state included, so the list
  // ends up empty.
  f.stack.Restore(1);
  EXPECT_TRUE(f.stack.SavedStates().empty());
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 10, 10}));
  EXPECT_TRUE(f.stack.Transform().CurrentMatrix().IsIdentity());

  // An index never saved empties the stack and restores nothing.
  f.stack.Push(3);
  f.stack.SetClipRect({0, 0, 1, 1}, EmfPlusCombineMode::Replace);
  // EndContainer looks in the same stack that Push fills. Index 4 is not there, so state 3 is
  // discarded without being applied and the 1 x 1 clip stays.
  f.stack.EndContainer(4);
  EXPECT_TRUE(f.stack.SavedStates().empty());
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 1, 1}));
}

TEST(EmfPlusGraphicsStateTest, SavedClipsAreSharedUntilTheClipChanges) {
  StateFixture f;
  f.stack.SetClipRect({0, 0, 10, 10}, EmfPlusCombineMode::Replace);
  for (int32_t i = 0; i < 1000; ++i) f.stack.Push(i);
  // A thousand saves hold one region.
  EXPECT_EQ(f.stack.SavedStates().front().ClipSnapshot.Region(), f.stack.Clip().Clip());
  EXPECT_EQ(f.stack.SavedStates().back().ClipSnapshot.Region(), f.stack.Clip().Clip());
  // The saved states point at the region being changed, so the intersection must go into a new
  // one. Done in place, it would shrink all the saved clips to (5, 5, 5, 5).
  f.stack.SetClipRect({5, 5, 10, 10}, EmfPlusCombineMode::Intersect);
  EXPECT_EQ(RegionBox(*f.stack.SavedStates().back().ClipSnapshot.Region()), (RectangleF{0, 0, 10, 10}));
  // This drops states 500 to 999 and leaves 0 to 499, so state 0 can still be found further down.
  f.stack.Restore(500);
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 10, 10}));
  // Restored and shared again: a change copies it, the saved ones stay.
  f.stack.SetClipRect({0, 0, 1, 1}, EmfPlusCombineMode::Intersect);
  f.stack.Restore(0);
  EXPECT_EQ(f.ClipBox(), (RectangleF{0, 0, 10, 10}));
}

TEST(EmfPlusGraphicsStateTest, RestoringAPageTransformRestoresItsScale) {
  StateFixture f;
  f.stack.Transform().SetPageTransform(3, 1);
  f.stack.Push(1);
  f.stack.Transform().SetPageTransform(2, 4);
  // The context reports the scale of the transform on its stack, so a restore must bring the page
  // scale back along with the matrix.
  EXPECT_FLOAT_EQ(f.context.PageScale(), 4);
  f.stack.Restore(1);
  EXPECT_FLOAT_EQ(f.context.PageScale(), 96.0f / 72);
}

TEST(EmfPlusGraphicsStateTest, FontsAreRealisedForThePageScale) {
  StateFixture f;
  EmfPlusFont pixels;
  pixels.FamilyName = u"Arial";
  pixels.EmSize = 20;
  pixels.SizeUnit = EmfPlusFont::kUnitPixel;
  const auto first = pixels.GetSizedFont(f.context);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->EmSize(), 20);
  f.stack.Transform().SetPageTransform(2, 2);
  // A size in pixels does not depend on the page scale. Getting the same pointer back shows that
  // the realised font is kept and not built anew.
  EXPECT_EQ(pixels.GetSizedFont(f.context), first);

  EmfPlusFont points;
  points.FamilyName = u"Arial";
  points.SizeUnit = 3;
  points.EmSize = 12;  // 16 pixels, over a page scale of 2
  const auto realised = points.GetSizedFont(f.context);
  ASSERT_NE(realised, nullptr);
  EXPECT_FLOAT_EQ(realised->EmSize(), 8);
  // 16 pixels over a scale of 4 give 4. The font realised at scale 2 must not be handed out again
  // here.
  f.stack.Transform().SetPageTransform(2, 4);
  EXPECT_FLOAT_EQ(points.GetSizedFont(f.context)->EmSize(), 4);

  // A page scale of 0, or an em size that is no finite positive number,
  // realises nothing.
  f.stack.Transform().SetPageTransform(2, 0);
  EXPECT_EQ(points.GetSizedFont(f.context), nullptr);
  // With the scale back at 1, the em size is the only thing left that can make the result null.
  f.stack.Transform().SetPageTransform(2, 1);
  // NaN compares false with everything, so a test for em <= 0 alone would let it through; infinity
  // passes a test for em > 0.
  for (float em : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EmfPlusFont bad;
    bad.SizeUnit = EmfPlusFont::kUnitPixel;
    bad.EmSize = em;
    EXPECT_EQ(bad.GetSizedFont(f.context), nullptr) << em;
  }
}

TEST(EmfPlusGraphicsStateTest, AScopeWithoutFontsRealisesTheDefaultFace) {
  render::MetafileRenderScope scope(nullptr);
  EmfPlusPlaybackContext context(scope, RectangleF{0, 0, 10, 10});
  EmfPlusFont font;
  font.FamilyName = u"Arial";
  font.EmSize = 10;
  font.SizeUnit = EmfPlusFont::kUnitPixel;
  const auto sized = font.GetSizedFont(context);
  ASSERT_NE(sized, nullptr);
  // Faces are compared by identity: without a font source the family name is not looked up, and
  // the shared default face is used.
  EXPECT_EQ(sized->Face(), MetafileFontDefaults::Instance().Face());
}

}  // namespace
}  // namespace nelto::metafile
