/*
 * Checks how a pen turns into stroke paint: PenPaintFactory::CreatePaint maps width, joins, caps
 * and colour, and PenStyle works out the dash intervals and phase. Most tests run a table of pens
 * through one of the two and compare the result field by field. The scale passed to CreatePaint
 * decides the stroke width, whereas PenStyle sees the pen alone, so its dash lengths cannot depend
 * on that scale.
 */
#include "render/pen_paint_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "gfx/path/path_effect.h"

namespace nelto::render {
namespace {

using imaging::DrPen;
using ::testing::ElementsAre;
using ::testing::FloatEq;

std::shared_ptr<DrPen> Pen(float width) {
  return std::make_shared<DrPen>(std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::FromArgb(0xFF123456)),
                                 width);
}

TEST(PenPaintFactoryTest, WidthBelowOneAfterScalingIsAHairline) {
  const struct {
    float width, scale, expected;
  } cases[] = {{0.5f, 1, 0}, {1, 1, 1}, {0.5f, 4, 2}, {0.99f, 1, 0}, {3, 0.25f, 0}, {std::nanf(""), 1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PenPaintFactory::CreatePaint(Pen(c.width).get(), c.scale).strokeWidth, c.expected)
        << c.width << " x " << c.scale;
  }
}

TEST(PenPaintFactoryTest, JoinsByCodeAndEverythingElseRound) {
  const struct {
    int32_t code;
    gfx::StrokeJoin join;
  } cases[] = {{0, gfx::StrokeJoin::Miter}, {1, gfx::StrokeJoin::Bevel}, {2, gfx::StrokeJoin::Round},
               {3, gfx::StrokeJoin::Round}, {4, gfx::StrokeJoin::Round}, {-1, gfx::StrokeJoin::Round}};
  for (const auto& c : cases) {
    auto pen = Pen(2);
    pen->lineJoin = c.code;
    // Expected back for each join code, so the limit is copied whether or not the join is a miter.
    pen->miterLimit = 7;
    const gfx::Paint paint = PenPaintFactory::CreatePaint(pen.get(), 1);
    EXPECT_EQ(paint.join, c.join) << c.code;
    EXPECT_EQ(paint.miterLimit, 7);
    EXPECT_EQ(paint.style, gfx::Paint::Style::Stroke);
    EXPECT_EQ(paint.color, 0xFF123456u);
  }
}

TEST(PenPaintFactoryTest, CapsAndDashes) {
  // A solid pen keeps its start cap; a dashed one takes the dash cap.
  const struct {
    int32_t startCap;
    gfx::StrokeCap cap;
  } caps[] = {{0x00, gfx::StrokeCap::Butt},   {0x01, gfx::StrokeCap::Square}, {0x02, gfx::StrokeCap::Round},
              {0x03, gfx::StrokeCap::Butt},   {0x11, gfx::StrokeCap::Square}, {0x12, gfx::StrokeCap::Round},
              {0x14, gfx::StrokeCap::Butt},   {0xFF, gfx::StrokeCap::Butt},   {0x42, gfx::StrokeCap::Butt}};
  for (const auto& c : caps) {
    auto pen = Pen(2);
    pen->startCap = c.startCap;
    const gfx::Paint solid = PenPaintFactory::CreatePaint(pen.get(), 1);
    EXPECT_EQ(solid.cap, c.cap) << c.startCap;
    EXPECT_EQ(solid.pathEffect, nullptr);
    // The same pen, now dashed: whatever start cap the row gave it, the dash cap decides.
    pen->SetDashStyle(imaging::LineStyle::Dash);
    pen->dashCap = imaging::DashedLineCapType::Round;
    EXPECT_EQ(PenPaintFactory::CreatePaint(pen.get(), 1).cap, gfx::StrokeCap::Round) << c.startCap;
  }
}

TEST(PenPaintFactoryTest, DashIntervalsScaleByThePensOwnWidth) {
  const struct {
    float width;
    int32_t style, dashCap;
    float offset;
    std::vector<float> intervals;
    float phase;
  } cases[] = {
      {3, imaging::LineStyle::Dash, imaging::DashedLineCapType::Flat, 2, {9, 3}, 6},
      {2, imaging::LineStyle::Dash, imaging::DashedLineCapType::Round, 0, {4, 4}, 0},
      {2, imaging::LineStyle::Dot, imaging::DashedLineCapType::Round, 0, {0.02f, 4}, 0},
      // A pen thinner than 1 scales by 1, not by its width.
      {0.5f, imaging::LineStyle::Dash, imaging::DashedLineCapType::Flat, 1, {3, 1}, 1},
      {1, imaging::LineStyle::DashDot, imaging::DashedLineCapType::Triangle, 0, {3, 1, 1, 1}, 0},
  };
  for (const auto& c : cases) {
    auto pen = Pen(c.width);
    pen->SetDashStyle(c.style);
    pen->dashCap = c.dashCap;
    pen->dashOffset = c.offset;
    const PenStyle style(*pen);
    ASSERT_TRUE(style.Dashed());
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the
    // expected length.
    ASSERT_EQ(style.Intervals().size(), c.intervals.size());
    for (size_t i = 0; i < c.intervals.size(); ++i) EXPECT_FLOAT_EQ(style.Intervals()[i], c.intervals[i]) << i;
    EXPECT_FLOAT_EQ(style.Phase(), c.phase);
    const gfx::Paint paint = PenPaintFactory::CreatePaint(pen.get(), 1);
    ASSERT_NE(paint.pathEffect, nullptr);
  }
  // One entry draws solid.
  auto pen = Pen(1);
  // A lone entry has no gap to alternate with, so neither PenStyle nor the paint treats the pen as
  // dashed.
  pen->SetDashPattern(std::make_shared<const std::vector<float>>(std::vector<float>{2}));
  EXPECT_FALSE(PenStyle(*pen).Dashed());
  EXPECT_EQ(PenPaintFactory::CreatePaint(pen.get(), 1).pathEffect, nullptr);
}

TEST(PenPaintFactoryTest, NoBrushStrokesBlackAndNoPenFails) {
  DrPen pen;
  EXPECT_EQ(PenPaintFactory::CreatePaint(&pen, 1).color, 0xFF000000u);
  try {
    PenPaintFactory::CreatePaint(nullptr, 1);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Pen cannot be null");
  }
}

}  // namespace
}  // namespace nelto::render
