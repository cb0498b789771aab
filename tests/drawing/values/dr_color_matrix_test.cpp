/*
 * Checks 5x5 colour matrices and the image attributes that use them. A colour is a row vector
 * multiplied from the left, so in a product the left matrix acts first. Two small sample matrices
 * that do not commute are used throughout, so that a swapped order shows up in the numbers.
 * SetColorMatrix builds on the same product, and the last test covers the channel ranges of a
 * colour key.
 */
#include "drawing/values/dr_color_matrix.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "drawing/values/dr_image_attributes.h"

namespace nelto::imaging {
namespace {

// Scales red by 2 and adds 0.1 to blue.
DrColorMatrix ScaleRedShiftBlue() {
  DrColorMatrix m = DrColorMatrix::Identity();
  m.Set(0, 0, 2);
  // Row 4 holds the constant part: the fifth component of a colour is 1, so 1 * 0.1 is added to
  // column 2, blue.
  m.Set(4, 2, 0.1f);
  return m;
}

// Copies red into green (green := red).
DrColorMatrix RedIntoGreen() {
  DrColorMatrix m = DrColorMatrix::Identity();
  // Green's own diagonal entry is cleared first; otherwise the result would be red plus green
  // instead of a copy of red.
  m.Set(1, 1, 0);
  m.Set(0, 1, 1);
  return m;
}

// The colour (R, G, B, A) as a row vector times the matrix.
std::array<float, 5> Apply(const DrColorMatrix& m, std::array<float, 5> colour) {
  // Each output channel j is the sum over k of colour[k] * m(k, j). The fifth component passed in
  // must be 1 for the constant row to take effect.
  std::array<float, 5> out{};
  for (int j = 0; j < 5; ++j) {
    for (int k = 0; k < 5; ++k) out[static_cast<size_t>(j)] += colour[static_cast<size_t>(k)] * m.Get(k, j);
  }
  return out;
}

TEST(DrColorMatrixTest, NewMatrixIsZeroAndIdentityHasTheDiagonal) {
  const DrColorMatrix zero;
  // A new matrix maps every colour to zero, so code that wants no change has to start from
  // Identity().
  EXPECT_FALSE(zero.IsIdentity());
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) EXPECT_EQ(zero.Get(i, j), 0);
  }
  DrColorMatrix identity = DrColorMatrix::Identity();
  EXPECT_TRUE(identity.IsIdentity());
  identity.Set(4, 3, 0.5f);
  EXPECT_FALSE(identity.IsIdentity());
}

TEST(DrColorMatrixTest, IndexOutsideFiveByFiveFails) {
  DrColorMatrix m;
  // Each pair puts just one index out of range, by one step, so that both bounds of row and column
  // are checked separately. The message is the same in each case.
  for (const auto& [row, column] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{-1, 0}, std::pair{0, -1}}) {
    try {
      m.Set(row, column, 1);
      ADD_FAILURE() << row << "," << column;
    } catch (const IndexOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), "DrColorMatrix has size 5x5.");
    }
    EXPECT_THROW((void)m.Get(row, column), IndexOutOfRangeException);
  }
}

TEST(DrColorMatrixTest, MultiplyAppliesTheLeftMatrixFirst) {
  const DrColorMatrix a = ScaleRedShiftBlue(), b = RedIntoGreen();
  const DrColorMatrix identity = DrColorMatrix::Identity();
  EXPECT_EQ(DrColorMatrix::Multiply(&identity, &a), a);
  EXPECT_EQ(DrColorMatrix::Multiply(&a, &identity), a);

  // (0.25, 0.5, 0.5, 1): a gives (0.5, 0.5, 0.6, 1), then b copies red into green.
  const std::array<float, 5> colour = {0.25f, 0.5f, 0.5f, 1, 1};
  const auto ab = Apply(DrColorMatrix::Multiply(&a, &b), colour);
  EXPECT_FLOAT_EQ(ab[0], 0.5f);
  EXPECT_FLOAT_EQ(ab[1], 0.5f);
  EXPECT_FLOAT_EQ(ab[2], 0.6f);
  EXPECT_FLOAT_EQ(ab[3], 1);
  EXPECT_FLOAT_EQ(ab[4], 1);
  // b first copies 0.25 into green; a then doubles red only.
  const auto ba = Apply(DrColorMatrix::Multiply(&b, &a), colour);
  EXPECT_FLOAT_EQ(ba[0], 0.5f);
  EXPECT_FLOAT_EQ(ba[1], 0.25f);
  EXPECT_FLOAT_EQ(ba[2], 0.6f);

  // Element (0, 1) of a x b: sum over k of a[0, k] * b[k, 1] = 2 * 1.
  EXPECT_EQ(DrColorMatrix::Multiply(&a, &b).Get(0, 1), 2);
  // In the other order the sum is b(0, 0) * a(0, 1) + b(0, 1) * a(1, 1) = 1 * 0 + 1 * 1 = 1,
  // because the doubling no longer applies to the copied red.
  EXPECT_EQ(DrColorMatrix::Multiply(&b, &a).Get(0, 1), 1);
}

TEST(DrColorMatrixTest, MultiplyNamesTheMissingArgument) {
  const DrColorMatrix m;
  // The exception is caught by hand because the parameter name has to be inspected, which
  // EXPECT_THROW does not allow.
  try {
    (void)DrColorMatrix::Multiply(nullptr, &m);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "leftMatrix");
  }
  try {
    (void)DrColorMatrix::Multiply(&m, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "rightMatrix");
  }
}

TEST(DrImageAttributesTest, DefaultsChangeNothing) {
  const DrImageAttributes attributes;
  EXPECT_TRUE(attributes.remapEntries.empty());
  EXPECT_EQ(attributes.colorMatrix, nullptr);
  EXPECT_EQ(attributes.adjustment, nullptr);
  EXPECT_EQ(attributes.threshold, -1);
}

TEST(DrImageAttributesTest, SetColorMatrixComposesInCallOrder) {
  DrImageAttributes attributes;
  const DrColorMatrix m1 = ScaleRedShiftBlue(), m2 = RedIntoGreen();
  attributes.SetColorMatrix(&m1);
  ASSERT_NE(attributes.colorMatrix, nullptr);
  EXPECT_EQ(*attributes.colorMatrix, m1);
  // A second call does not replace the matrix but multiplies it on the right of the existing one,
  // so effects apply in the order of the calls.
  attributes.SetColorMatrix(&m2);
  EXPECT_EQ(*attributes.colorMatrix, DrColorMatrix::Multiply(&m1, &m2));
  EXPECT_NE(*attributes.colorMatrix, DrColorMatrix::Multiply(&m2, &m1));

  const auto before = attributes.colorMatrix;
  try {
    attributes.SetColorMatrix(nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "colorMatrix");
  }
  // The null argument is refused before anything changes: the attributes still hold the same
  // matrix object.
  EXPECT_EQ(attributes.colorMatrix, before);
}

TEST(DrColorKeyAdjustmentTest, AcceptsChannelsWithinTheKeys) {
  DrColorKeyAdjustment key;
  EXPECT_FALSE(key.HasKeyColor());
  // Without any key no colour is accepted, not even black, whose channels are all 0.
  EXPECT_FALSE(key.Accepts(0, 0, 0));
  key.lowKey = DrColor::FromArgb(static_cast<int32_t>(0xFF102030));
  EXPECT_TRUE(key.HasKeyColor());
  // With only the low key set, the match is exact: one step more in blue is already refused.
  EXPECT_TRUE(key.Accepts(0x10, 0x20, 0x30));
  EXPECT_FALSE(key.Accepts(0x10, 0x20, 0x31));
  key.highKey = DrColor::FromArgb(static_cast<int32_t>(0xFF203040));
  // With both keys each channel has its own inclusive range: red 0x10 to 0x20, green 0x20 to 0x30,
  // blue 0x30 to 0x40. One channel outside is enough to refuse, as red 0x21 and green 0x1F show
  // below.
  EXPECT_TRUE(key.Accepts(0x20, 0x25, 0x40));
  EXPECT_FALSE(key.Accepts(0x21, 0x25, 0x40));
  EXPECT_FALSE(key.Accepts(0x10, 0x1F, 0x30));
}

}  // namespace
}  // namespace nelto::imaging
