/*
 * Checks which dash patterns are accepted, how the phase is reduced, and where dashes fall on a
 * straight line. Make gives a null pointer for a refused pattern, and Filter gives an optional
 * path that is empty when no dashing is done. The lines run along the x axis, so x coordinates
 * alone describe the dashes.
 */
#include "gfx/path/path_effect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nelto::gfx {
namespace {

TEST(DashPathEffectTest, ValidityRules) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> intervals;
    float phase;
    bool valid;
  };
  // A valid pattern has an even, nonzero number of finite intervals, none negative, with a sum
  // above zero. A single zero is fine: {5, 0} passes, {0, 0} does not.
  const Case cases[] = {
      {{5, 5}, 0, true},      {{5, 0}, 0, true},   {{0, 5, 0, 5}, 0, true}, {{}, 0, false},
      {{5}, 0, false},        {{5, 5, 5}, 0, false}, {{5, -1}, 0, false},   {{0, 0}, 0, false},
      {{5, nan}, 0, false},   {{5, inf}, 0, false}, {{5, 5}, nan, false},   {{5, 5}, inf, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DashPathEffect::Make(c.intervals, c.phase) != nullptr, c.valid) << ::testing::PrintToString(c.intervals);
  }
  // The phase is kept within one period, here 4 + 6 = 10: -12 + 20 = 8 and 25 - 20 = 5. A negative
  // multiple such as -10 must give 0, not 10.
  auto phase = [](float p) {
    return static_cast<const DashPathEffect&>(*DashPathEffect::Make({4, 6}, p)).Phase();
  };
  EXPECT_FLOAT_EQ(phase(-2), 8);
  EXPECT_FLOAT_EQ(phase(-12), 8);
  EXPECT_FLOAT_EQ(phase(25), 5);
  EXPECT_FLOAT_EQ(phase(-10), 0);
}

TEST(DashPathEffectTest, DashesAndSumsOfEffects) {
  Path line;
  line.MoveTo({0, 0});
  line.LineTo({22, 0});
  const auto dash = DashPathEffect::Make({5, 5}, 0);
  const std::optional<Path> dashed = dash->Filter(line, 1);
  ASSERT_TRUE(dashed);
  // Dashes [0, 5], [10, 15], [20, 22].
  std::vector<float> xs;
  for (const PointF& p : dashed->Points()) xs.push_back(p.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 5, 10, 15, 20, 22}));
  // Phase 7 starts two units into the gap.
  const auto shifted = DashPathEffect::Make({5, 5}, 7)->Filter(line, 1);
  // Three units of the gap remain, so the first dash begins at x = 3.
  EXPECT_EQ(shifted->Points().front(), (PointF{3, 0}));
  // A sum draws both effects' outputs.
  const auto sum = SumPathEffect::Make(dash, DashPathEffect::Make({1, 21}, 0));
  // The second pattern's period of 22 equals the line's length, so it adds one dash, [0, 1], with
  // two points.
  EXPECT_EQ(sum->Filter(line, 1)->CountPoints(), dashed->CountPoints() + 2);
  EXPECT_EQ(SumPathEffect::Make(nullptr, dash), dash);
  // With a cull rectangle only the pieces meeting it are built, in the same places.
  Path longLine;
  longLine.MoveTo({0, 0});
  longLine.LineTo({100000, 0});
  // Dashes [20, 25] and [30, 35] meet x = 18 to 31. The latter is kept whole, not clipped at 31.
  const Rect cull{18, -1, 31, 1};
  const auto culled = dash->Filter(longLine, 1, &cull);
  std::vector<float> kept;
  for (const PointF& p : culled->Points()) kept.push_back(p.x);
  EXPECT_THAT(kept, ::testing::Pointwise(::testing::FloatNear(0.01f), std::vector<float>{20, 25, 30, 35}));
  // A pattern that would cut a path into millions of pieces leaves it undashed.
  Path huge;
  huge.MoveTo({0, 0});
  huge.LineTo({1e9f, 0});
  EXPECT_FALSE(DashPathEffect::Make({0.5f, 0.5f}, 0)->Filter(huge, 1));
}

}  // namespace
}  // namespace nelto::gfx
