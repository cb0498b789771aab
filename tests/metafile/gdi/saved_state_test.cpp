// SaveDC and RestoreDC through the playback context: what a restore brings
// back (colours, modes, objects, clip regions, the path bracket), what it
// leaves (the arc direction), one level per RestoreDC whatever its index, and
// saves that share what they hold until the state changes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/regions/region_test_geometry.h"
#include "metafile/gdi/gdi_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;
using testing::PathPoints;
using testing::TestPlayback;

double ClipArea(DeviceContextState& dc) {
  const ClipRegion* clip = dc.Clip().CurrentClip();
  return clip == nullptr ? -1 : imaging::Area(*clip);
}

TEST(SavedDeviceContext, RestoreBringsBackOneLevelOfState) {
  TestPlayback p;
  PlaybackContext& context = p.device.Context();
  DeviceContextState& dc = p.Dc();
  // An empty stack: nothing changes.
  dc.textColor = DrColor(static_cast<int32_t>(0xFF010203));
  context.Restore();
  EXPECT_EQ(dc.textColor, DrColor(static_cast<int32_t>(0xFF010203)));

  // Three levels, each with its own text colour, brush and clip.
  const uint32_t colors[] = {0xFF000001, 0xFF000002, 0xFF000003};
  const int32_t brushes[] = {INT32_MIN, INT32_MIN + 1, INT32_MIN + 2};  // the first stock brushes
  std::vector<double> areas;
  for (int i = 0; i < 3; ++i) {
    dc.textColor = DrColor(static_cast<int32_t>(colors[i]));
    dc.SelectObject(brushes[i]);
    dc.IntersectClipRect({0, 0, 100.0f - 10 * i, 100});
    areas.push_back(ClipArea(dc));
    context.Save();
  }
  dc.arcDirection = ArcDirection::Clockwise;
  dc.textColor = DrColor::White();
  dc.backgroundMode = BackgroundMode::Transparent;
  dc.SelectObject(static_cast<int32_t>(0x80000004));
  dc.ExcludeClipRect({0, 0, 50, 50});
  dc.Mapper().SetMapMode(MapMode::LowMetric);
  ASSERT_LT(ClipArea(dc), areas[2]);

  // A RestoreDC of index -3 restores the third save only.
  context.Restore();
  EXPECT_EQ(dc.textColor, DrColor(static_cast<int32_t>(colors[2])));
  EXPECT_EQ(dc.Brush(), dc.Objects().GetShared(brushes[2]));
  EXPECT_EQ(dc.backgroundMode, BackgroundMode::Opaque);
  EXPECT_EQ(dc.Mapper().GetMapMode(), MapMode::Text);
  EXPECT_DOUBLE_EQ(ClipArea(dc), areas[2]);
  // The arc direction is no part of a save.
  EXPECT_EQ(dc.arcDirection, ArcDirection::Clockwise);
  EXPECT_EQ(context.SavedStates().size(), 2u);

  context.Restore();
  EXPECT_EQ(dc.textColor, DrColor(static_cast<int32_t>(colors[1])));
  EXPECT_DOUBLE_EQ(ClipArea(dc), areas[1]);
  context.Restore();
  EXPECT_EQ(dc.Brush(), dc.Objects().GetShared(brushes[0]));
  EXPECT_DOUBLE_EQ(ClipArea(dc), areas[0]);
}

TEST(SavedDeviceContext, RestoreBringsBackTheBracket) {
  TestPlayback p;
  DeviceContextState& dc = p.Dc();
  PathBracketRecorder& bracket = dc.PathBracket();
  bracket.BeginPath();
  const std::vector<PointF> first{{0, 0}, {10, 0}};
  p.device.DrawPolyline(first);
  p.device.Context().Save();
  p.device.DrawPolyline(std::vector<PointF>{{10, 0}, {10, 10}});
  p.device.DrawPolyline(std::vector<PointF>{{50, 50}, {60, 60}});
  bracket.EndPath();
  ASSERT_FALSE(bracket.IsRecording());
  p.device.Context().Restore();
  EXPECT_TRUE(bracket.IsRecording());
  EXPECT_EQ(bracket.RecordingPath().ChildCount(), 0);
  EXPECT_EQ(testing::SegmentPoints(*bracket.CurrentFigure().Children()[0]), first);
  EXPECT_EQ(bracket.FinishedPath(), nullptr);
  // Recording goes on from the saved figure.
  p.device.DrawPolyline(std::vector<PointF>{{10, 0}, {20, 0}});
  bracket.EndPath();
  ASSERT_NE(bracket.FinishedPath(), nullptr);
  EXPECT_EQ(PathPoints(*bracket.FinishedPath()), (std::vector<PointF>{{0, 0}, {10, 0}, {10, 0}, {20, 0}}));

  // A finished path saved and then used comes back with the restore.
  p.device.Context().Save();
  p.device.FillPath();
  EXPECT_EQ(bracket.FinishedPath(), nullptr);
  p.device.Context().Restore();
  ASSERT_NE(bracket.FinishedPath(), nullptr);
  EXPECT_EQ(PathPoints(*bracket.FinishedPath()).size(), 4u);
  // The filled path was a copy: closing it did not close the saved one.
  EXPECT_FALSE(bracket.FinishedPath()->FigureAt(0)->closed);
}

// 10^5 SaveDC in a bracket of 10^4 points and under a clip: every save shares
// the bracket's path and the clip region instead of copying them, so the saves
// cost the same whatever the bracket holds; the first change after them copies
// once and leaves every save as it was.
TEST(SavedDeviceContext, SavesShareTheBracketAndTheClip) {
  TestPlayback p;
  DeviceContextState& dc = p.Dc();
  PlaybackContext& context = p.device.Context();
  dc.IntersectClipRect({0, 0, 500, 500});
  dc.PathBracket().BeginPath();
  for (int i = 0; i < 100; ++i) {
    std::vector<PointF> points;
    for (int j = 0; j < 100; ++j) points.push_back({static_cast<float>(i * 1000 + j), static_cast<float>(j)});
    p.device.DrawPolyline(points);
  }
  dc.PathBracket().EndFigure();
  ASSERT_EQ(PathPoints(dc.PathBracket().RecordingPath()).size(), 10000u);

  constexpr int kSaves = 100000;
  for (int i = 0; i < kSaves; ++i) context.Save();
  ASSERT_EQ(context.SavedStates().size(), size_t{kSaves});
  const PathNode* recording = &dc.PathBracket().RecordingPath();
  const ClipRegion* clip = dc.Clip().CurrentClip();
  for (const SavedDeviceContext& saved : context.SavedStates()) {
    ASSERT_EQ(saved.PathBracket().RecordingPath().get(), recording);
    ASSERT_EQ(saved.Clip().CurrentClip(), clip);
  }

  p.device.DrawPolyline(std::vector<PointF>{{-5, -5}, {-6, -6}});
  dc.PathBracket().EndFigure();
  dc.ExcludeClipRect({0, 0, 10, 10});
  EXPECT_NE(&dc.PathBracket().RecordingPath(), recording);
  EXPECT_NE(dc.Clip().CurrentClip(), clip);
  EXPECT_EQ(PathPoints(*context.SavedStates().front().PathBracket().RecordingPath()).size(), 10000u);
  EXPECT_DOUBLE_EQ(imaging::Area(*context.SavedStates().back().Clip().CurrentClip()), 500.0 * 500.0);

  for (int i = 0; i < kSaves; ++i) context.Restore();
  EXPECT_EQ(&dc.PathBracket().RecordingPath(), recording);
  EXPECT_DOUBLE_EQ(ClipArea(dc), 500.0 * 500.0);
}

}  // namespace
}  // namespace nelto::metafile
