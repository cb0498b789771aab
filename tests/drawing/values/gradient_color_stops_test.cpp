/*
 * Checks how gradient stops are built from an array of positions and an array of colours. The
 * constructor fills in missing stops at 0 and 1 and rejects bad input with a distinct message for
 * each fault. Several inputs break a rule in a known order, so the tests fix which check reports
 * first as well as the texts.
 */
#include "drawing/values/gradient_color_stops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/exception.h"

namespace nelto::imaging {
namespace {

const Color kRed = Color::FromArgb(0xFFFF0000), kBlue = Color::FromArgb(0xFF0000FF);

TEST(GradientColorStopsTest, PadsWithStopsAtZeroAndOne) {
  const std::vector<float> inner = {0.2f, 0.8f};
  const std::vector<Color> colors = {kRed, kBlue};
  const GradientColorStops padded(&inner, &colors);
  EXPECT_EQ(padded.positions, (std::vector<float>{0, 0.2f, 0.8f, 1}));
  // Each added stop repeats its neighbour's colour: red at 0 and 0.2, blue at 0.8 and 1.
  EXPECT_EQ(padded.colors, (std::vector<Color>{kRed, kRed, kBlue, kBlue}));

  const std::vector<float> full = {0, 1};
  const GradientColorStops unchanged(&full, &colors);
  EXPECT_EQ(unchanged.positions, full);
  EXPECT_EQ(unchanged.colors, colors);

  // Just the missing end is filled in: 0 is already there, so a single stop at 1 is added.
  const std::vector<float> startOnly = {0, 0.5f};
  EXPECT_EQ(GradientColorStops(&startOnly, &colors).positions, (std::vector<float>{0, 0.5f, 1}));
}

TEST(GradientColorStopsTest, ChecksInOrder) {
  const std::vector<float> one = {0.5f}, two = {0, 1}, outside = {0, 1.5f}, below = {-0.25f, 1};
  const std::vector<Color> oneColor = {kRed}, twoColors = {kRed, kBlue};
  // Turns the outcome into a string, with a "null: " prefix that tells the two exception types
  // apart as well as their texts.
  auto message = [](const std::vector<float>* f, const std::vector<Color>* c) -> std::string {
    try {
      GradientColorStops stops(f, c);
    } catch (const NullReferenceException& e) {
      return std::string("null: ") + e.what();
    } catch (const ArgumentException& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_EQ(message(nullptr, nullptr), "null: Fractions array cannot be null");
  EXPECT_EQ(message(&two, nullptr), "null: Colors array cannot be null");
  // One position against two colours breaks both the size rule and the minimum of two; the size
  // mismatch is reported.
  EXPECT_EQ(message(&one, &twoColors), "Colors and positions must have equal size");
  EXPECT_EQ(message(&one, &oneColor), "User must specify at least 2 colors");
  EXPECT_EQ(message(&outside, &twoColors), "Fraction values must be in the range 0 to 1: 1.5");
  EXPECT_EQ(message(&below, &twoColors), "Fraction values must be in the range 0 to 1: -0.25");
  // NaN is neither below 0 nor above 1, and it gets through the range check.
  const std::vector<float> withNaN = {0, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_EQ(message(&withNaN, &twoColors), "accepted");
}

}  // namespace
}  // namespace nelto::imaging
