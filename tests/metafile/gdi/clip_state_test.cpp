#include "metafile/gdi/clip_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/regions/region_test_geometry.h"
#include "drawing/walkers/bounds_measuring_visitor.h"

namespace nelto::metafile {
namespace {

const RectangleF kBounds{0, 0, 100, 100};

class CountingListener final : public IStateChangeListener {
 public:
  void ClipChanged() override { ++clips; }
  void TransformChanged() override {}
  int clips = 0;
};

ClipRegion Rect(float x, float y, float w, float h) { return ClipRegion(RectangleF{x, y, w, h}); }

// Whether a point lies inside the state's effective clip (no clip: everything).
bool Visible(const GdiClipState& state, PointF p) {
  const std::unique_ptr<ClipRegion> region = state.GetEffectiveRegion();
  return region == nullptr || imaging::Contains(*region, p);
}

RectangleF PathBounds(const std::shared_ptr<PathNode>& path) {
  return imaging::BoundsMeasuringVisitor().Measure(path.get());
}

TEST(GdiClipState, CombineModesStartFromTheModesRegion) {
  const struct {
    const char* name;
    int32_t mode;
    // points: inside the region (20, 20), inside the bounds only (80, 80), outside both (150, 150)
    bool region, boundsOnly, outside;
  } cases[] = {
      {"and starts from the infinite region", RegionMode::And, true, false, false},
      {"or starts from the bounds", RegionMode::Or, true, true, false},
      {"xor starts from the bounds", RegionMode::Xor, false, true, false},
      {"diff starts from the bounds", RegionMode::Diff, false, true, false},
      {"copy takes the region", RegionMode::Copy, true, false, false},
  };
  for (const auto& c : cases) {
    GdiClipState state(kBounds);
    CountingListener listener;
    state.Listeners().Add(&listener);
    state.Combine(Rect(10, 10, 20, 20), c.mode);
    EXPECT_EQ(Visible(state, {20, 20}), c.region) << c.name;
    EXPECT_EQ(Visible(state, {80, 80}), c.boundsOnly) << c.name;
    EXPECT_EQ(Visible(state, {150, 150}), c.outside) << c.name;
    EXPECT_EQ(listener.clips, 1) << c.name;
  }
  // An unknown mode changes nothing but is still told.
  GdiClipState state(kBounds);
  CountingListener listener;
  state.Listeners().Add(&listener);
  state.Combine(Rect(10, 10, 20, 20), 9);
  EXPECT_EQ(state.CurrentClip(), nullptr);
  EXPECT_EQ(listener.clips, 1);
}

TEST(GdiClipState, MetaRegion) {
  GdiClipState state(kBounds);
  CountingListener listener;
  state.Listeners().Add(&listener);
  state.Combine(Rect(0, 0, 50, 50), RegionMode::Copy);
  state.SetMetaRgn();
  EXPECT_EQ(state.CurrentClip(), nullptr);
  ASSERT_NE(state.MetaRegion(), nullptr);
  state.SetMetaRgn();  // no clip: the meta region stays
  ASSERT_NE(state.MetaRegion(), nullptr);
  EXPECT_EQ(listener.clips, 1);  // SetMetaRgn leaves the effective clip as it was
  state.Combine(Rect(25, 25, 50, 50), RegionMode::And);
  EXPECT_TRUE(Visible(state, {30, 30}));
  EXPECT_FALSE(Visible(state, {10, 10}));  // outside the new region
  EXPECT_FALSE(Visible(state, {60, 60}));  // outside the meta region
  state.SetMetaRgn();                       // meta becomes meta AND clip
  EXPECT_TRUE(Visible(state, {30, 30}));
  EXPECT_FALSE(Visible(state, {10, 10}));
  state.ResetClip();
  EXPECT_FALSE(Visible(state, {10, 10}));  // the meta region still clips
}

TEST(GdiClipState, Offset) {
  GdiClipState state(kBounds);
  CountingListener listener;
  state.Listeners().Add(&listener);
  state.Offset(5, 5);  // no clip: nothing
  state.Combine(Rect(0, 0, 10, 10), RegionMode::Copy);
  state.Offset(0, 0);
  EXPECT_EQ(listener.clips, 1);
  state.Offset(20, 0);
  EXPECT_EQ(listener.clips, 2);
  EXPECT_TRUE(Visible(state, {25, 5}));
  EXPECT_FALSE(Visible(state, {5, 5}));
}

TEST(GdiClipState, ClipPathIsCachedAndCutWhenHuge) {
  GdiClipState state(kBounds);
  EXPECT_EQ(state.GetClipPath(), nullptr);
  EXPECT_FALSE(state.IsClipEmpty());

  // An AND with a region beyond +-4,000,000 units is cut to the bounds.
  state.Combine(Rect(-5000000, -10, 5000100, 50), RegionMode::And);
  const std::shared_ptr<PathNode> cut = state.GetClipPath();
  EXPECT_EQ(PathBounds(cut), (RectangleF{0, 0, 100, 40}));
  EXPECT_EQ(state.GetClipPath(), cut);  // kept until the clip changes

  // Inside the limit the path is used as it is, even past the bounds.
  state.Combine(Rect(-300, -300, 1000, 1000), RegionMode::Copy);
  EXPECT_EQ(PathBounds(state.GetClipPath()), (RectangleF{-300, -300, 1000, 1000}));

  state.Combine(Rect(0, 0, 0, 0), RegionMode::And);
  EXPECT_TRUE(state.IsClipEmpty());
}

TEST(GdiClipState, SaveAndRestoreShareUntilAChange) {
  GdiClipState state(kBounds);
  state.Combine(Rect(0, 0, 50, 50), RegionMode::Copy);
  const std::shared_ptr<PathNode> path = state.GetClipPath();
  const SavedClipState saved = state.Save();
  EXPECT_EQ(saved.CurrentClip(), state.CurrentClip());  // shared, not copied
  EXPECT_EQ(saved.ClipPath(), path);
  state.Combine(Rect(40, 40, 50, 50), RegionMode::And);
  EXPECT_NE(saved.CurrentClip(), state.CurrentClip());  // the change copied first
  EXPECT_TRUE(Visible(state, {45, 45}));
  EXPECT_FALSE(Visible(state, {10, 10}));

  CountingListener listener;
  state.Listeners().Add(&listener);
  state.Restore(saved);
  EXPECT_EQ(listener.clips, 1);
  EXPECT_TRUE(Visible(state, {10, 10}));
  EXPECT_EQ(state.GetClipPath(), path);
  state.Dispose();
  EXPECT_EQ(state.CurrentClip(), nullptr);
  EXPECT_NE(saved.CurrentClip(), nullptr);
}

// n clip changes, each followed by the copies a SaveDC and a drawn node take:
// no copy carries the history of how the clip was built, so each costs the
// clip's shape and n changes cost n copies (the benchmark times it).
TEST(GdiClipState, CopiesAfterEveryChangeCarryNoHistory) {
  GdiClipState state({0, 0, 1000, 1000});
  std::vector<SavedClipState> saves;
  size_t longestHistory = 0;
  for (int i = 0; i < 1000; ++i) {
    state.Combine(Rect(static_cast<float>(i % 7), 0, 900, 900), RegionMode::And);
    saves.push_back(state.Save());
    longestHistory = std::max(longestHistory, state.GetEffectiveRegion()->Elements().size());
    longestHistory = std::max(longestHistory, state.CurrentClip()->Elements().size());
    (void)state.GetClipPath();
  }
  EXPECT_LE(longestHistory, 2u);
  EXPECT_TRUE(Visible(state, {500, 500}));
  EXPECT_FALSE(Visible(state, {3, 950}));
}

}  // namespace
}  // namespace nelto::metafile
