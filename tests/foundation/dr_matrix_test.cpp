/*
 * Checks a 2D affine matrix that keeps a state bit mask beside its six elements and uses it to
 * skip arithmetic. A plain double-precision model computes the expected product, and the helpers
 * compare a matrix with that model and check that the mask still describes the elements. The broad
 * test combines starting matrices of all eight states with scaling, translation, rotation and
 * multiplication in both orders. The narrower tests fix what the model can't show: which bits an
 * operation leaves set, exact quarter turns, error messages, equality and hashing. Order 0
 * prepends, so the new transform acts on a point first; order 1 appends it.
 */
#include "foundation/collections/typed_list.h"
#include "foundation/dr_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/exception.h"

namespace nelto::imaging {
namespace {

// The full affine formula in double precision: what every fast path must agree with.
struct Affine {
  // The defaults form the identity, so Affine{} serves as the expected value for a matrix times
  // its inverse.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // The order is a, b, c, d, e, f with shearY before shearX. Points are row vectors: x' = a*x +
  // c*y + e and y' = b*x + d*y + f. Swapping the shears would transpose the 2x2 part.
  static Affine Of(const DrMatrix& m) {
    return {m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY};
  }
  // this x n: this acts first.
  Affine Then(const Affine& n) const {
    // The translation of the first transform passes through the 2x2 part of the second. Scale (2,
    // 5) with offset (1, 1), followed by b = 2, c = -3 and a = d = 0, gives e = 1*0 + 1*(-3) = -3
    // and f = 1*2 + 1*0 = 2.
    return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c,
            c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
  }
  static Affine Rotation(double degrees) {
    const double r = degrees * 0.017453292519943295;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  }
};

// Elements are compared within a tolerance because the matrix holds floats and the model doubles.
// The state is not looked at here; ExpectStateInvariant covers it.
void ExpectElements(const DrMatrix& m, const Affine& want, const std::string& what) {
  const double tolerance = 1e-4;
  EXPECT_NEAR(m.scaleX, want.a, tolerance) << what;
  EXPECT_NEAR(m.shearY, want.b, tolerance) << what;
  EXPECT_NEAR(m.shearX, want.c, tolerance) << what;
  EXPECT_NEAR(m.scaleY, want.d, tolerance) << what;
  EXPECT_NEAR(m.translateX, want.e, tolerance) << what;
  EXPECT_NEAR(m.translateY, want.f, tolerance) << what;
}

// The invariant that lets TransformPoint skip the parts a clear bit marks absent.
void ExpectStateInvariant(const DrMatrix& m, const std::string& what) {
  // A failed ASSERT leaves only this helper, so the calling test carries on with its next case.
  ASSERT_GE(m.state, 0) << what;
  ASSERT_LE(m.state, 7) << what;
  // Only clear bits make a promise about the elements. A set bit may go with neutral values, as
  // after appending a zero translation, so the reverse is not checked.
  if ((m.state & DrMatrix::kTranslation) == 0) {
    EXPECT_TRUE(m.translateX == 0 && m.translateY == 0) << what << " state " << m.state;
  }
  if ((m.state & DrMatrix::kShear) == 0) {
    EXPECT_TRUE(m.shearX == 0 && m.shearY == 0) << what << " state " << m.state;
    if ((m.state & DrMatrix::kScale) == 0) {
      EXPECT_TRUE(m.scaleX == 1 && m.scaleY == 1) << what << " state " << m.state;
    }
  } else if ((m.state & DrMatrix::kScale) == 0) {
    // With shear alone the diagonal must be zero, not one, because TransformPoint leaves the scale
    // terms out of the sum in this state.
    EXPECT_TRUE(m.scaleX == 0 && m.scaleY == 0) << what << " state " << m.state;
  }
  // Both coordinates are non-zero and differ, so a wrongly skipped or swapped element shows up in
  // the result.
  const PointF p{3, -7};
  const PointF q = m.TransformPoint(p);
  EXPECT_NEAR(q.x, m.scaleX * p.x + m.shearX * p.y + m.translateX, 1e-3) << what;
  EXPECT_NEAR(q.y, m.shearY * p.x + m.scaleY * p.y + m.translateY, 1e-3) << what;
}

// One matrix of every state 0..7.
std::vector<DrMatrix> MatricesOfEveryState() {
  // The position in the list equals the state: translation counts 1, scale 2 and shear 4. Tests
  // use the index as the state, so the order must be kept.
  return {DrMatrix(),
          DrMatrix(1, 0, 0, 1, 5, -2),
          DrMatrix(2, 0, 0, 3, 0, 0),
          DrMatrix(2, 0, 0, 3, 5, -2),
          DrMatrix(0, 2, -3, 0, 0, 0),
          DrMatrix(0, 2, -3, 0, 5, -2),
          DrMatrix(1.5f, 0.5f, -0.25f, 2, 0, 0),
          DrMatrix(1.5f, 0.5f, -0.25f, 2, 5, -2)};
}

TEST(DrMatrixTest, DerivesTheStateFromTheElements) {
  const auto matrices = MatricesOfEveryState();
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(matrices[static_cast<size_t>(i)].state, i);
  // A shear with a scale of (0, 1) is still a general 2x2 part.
  EXPECT_EQ(DrMatrix(0, 1, 1, 1, 0, 0).state, 6);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares unequal to 0 and to 1, so a NaN element counts as present and sets its bit.
  EXPECT_EQ(DrMatrix(1, 0, 0, 1, nan, 0).state, 1);
  // The NaN shear sets the shear bit, and next to a shear the diagonal of ones is no longer
  // neutral, so the scale bit is set too: 4 + 2 = 6.
  EXPECT_EQ(DrMatrix(1, nan, 0, 1, 0, 0).state, 6);
}

TEST(DrMatrixTest, AppendedIdentityScaleSetsTheScaleBitButStaysIdentity) {
  DrMatrix m;
  EXPECT_EQ(m.state, 0);
  m.Scale(1, 1, 1);
  EXPECT_EQ(m.state, DrMatrix::kScale);
  // The state is 2 here although the elements are those of the identity, so IsIdentity can't be
  // answered by testing for state 0 alone.
  EXPECT_TRUE(m.IsIdentity());
  EXPECT_EQ(m.TransformPoint({3.5f, -2}), (PointF{3.5f, -2}));
  // Prepending the same scale does not set the bit.
  DrMatrix p;
  p.ScalePrepend(1, 1);
  EXPECT_EQ(p.state, 0);
}

TEST(DrMatrixTest, AppendedZeroTranslationSetsTheTranslationBitButPrependedOnesClearIt) {
  DrMatrix appended;
  appended.Translate(1, 0, 0);
  EXPECT_EQ(appended.state, DrMatrix::kTranslation);
  EXPECT_TRUE(appended.IsIdentity());

  DrMatrix prepended;
  prepended.TranslatePrepend(3, 4);
  EXPECT_EQ(prepended.state, DrMatrix::kTranslation);
  // Prepending works the bit out again from the new offset: 3 - 3 and 4 - 4 are both zero, so it
  // is cleared.
  prepended.TranslatePrepend(-3, -4);
  EXPECT_EQ(prepended.state, 0);
  prepended.Translate(0, 0, 0);  // order 0 prepends
  EXPECT_EQ(prepended.state, 0);
}

TEST(DrMatrixTest, PrependedScaleBackToOneClearsTheScaleBit) {
  DrMatrix m(2, 0, 0, 4, 0, 0);
  // 2 * 0.5 and 4 * 0.25 both give exactly 1, so the comparison with one needs no tolerance.
  m.ScalePrepend(0.5f, 0.25f);
  EXPECT_EQ(m.state, 0);
  DrMatrix sheared(0, 2, 3, 0, 1, 1);
  sheared.ScalePrepend(0, 0);  // the shear vanishes; the zero scale stays marked
  // A prepended scale leaves the existing offset (1, 1) alone, so the translation bit stays: 1 + 2
  // = 3.
  EXPECT_EQ(sheared.state, DrMatrix::kTranslation | DrMatrix::kScale);
}

TEST(DrMatrixTest, PrependAndAppendApplyInOppositeOrder) {
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so the operands are written
    // inside each one.
    void (*op)(DrMatrix&);
    PointF want;
  };
  // Start from scale (2, 3); the point (1, 1).
  const Case cases[] = {
      {"translate append", [](DrMatrix& m) { m.Translate(1, 10, 20); }, {12, 23}},
      {"translate prepend", [](DrMatrix& m) { m.Translate(0, 10, 20); }, {22, 63}},
      {"scale append", [](DrMatrix& m) { m.Scale(1, 5, 7); }, {10, 21}},
      {"rotate append 90", [](DrMatrix& m) { m.Rotate(1, 90); }, {-3, 2}},
      {"rotate prepend 90", [](DrMatrix& m) { m.Rotate(0, 90); }, {-2, 3}},
      {"multiply append", [](DrMatrix& m) { m.Multiply(DrMatrix(1, 0, 0, 1, 10, 20), 1); }, {12, 23}},
      {"multiply prepend", [](DrMatrix& m) { m.Multiply(DrMatrix(1, 0, 0, 1, 10, 20), 0); }, {22, 63}},
  };
  for (const Case& c : cases) {
    DrMatrix m(2, 0, 0, 3, 0, 0);
    c.op(m);
    const PointF p = m.TransformPoint({1, 1});
    EXPECT_NEAR(p.x, c.want.x, 1e-5) << c.name;
    EXPECT_NEAR(p.y, c.want.y, 1e-5) << c.name;
    ExpectStateInvariant(m, c.name);
  }
}

// Every operation, from a matrix of every state, agrees with the full formula
// and keeps the state invariant.
TEST(DrMatrixTest, EveryOperationFromEveryStateMatchesTheFullProduct) {
  const auto starts = MatricesOfEveryState();
  const auto others = MatricesOfEveryState();
  for (size_t s = 0; s < starts.size(); ++s) {
    const Affine base = Affine::Of(starts[s]);
    const std::string from = "from state " + std::to_string(s);
    for (int order : {0, 1}) {
      // Turns the order into the model's terms: for order 0 the new transform acts before the
      // base, for order 1 after it.
      const auto place = [&](const Affine& t) { return order == 0 ? t.Then(base) : base.Then(t); };
      const std::string how = from + (order == 0 ? " prepend" : " append");
      {
        DrMatrix m = starts[s];
        m.Scale(order, 2, -0.5f);
        ExpectElements(m, place({2, 0, 0, -0.5, 0, 0}), how + " scale");
        ExpectStateInvariant(m, how + " scale");
      }
      {
        DrMatrix m = starts[s];
        m.Translate(order, 4, 6);
        ExpectElements(m, place({1, 0, 0, 1, 4, 6}), how + " translate");
        ExpectStateInvariant(m, how + " translate");
      }
      // Quarter and half turns in both directions sit beside 30 and -135 degrees, which need a
      // real sine and cosine.
      for (float angle : {90.0f, -90.0f, 270.0f, -270.0f, 180.0f, -180.0f, 30.0f, -135.0f}) {
        DrMatrix m = starts[s];
        m.Rotate(order, angle);
        const std::string what = how + " rotate " + std::to_string(angle);
        ExpectElements(m, place(Affine::Rotation(angle)), what);
        ExpectStateInvariant(m, what);
      }
      // This covers 8 x 8 state pairs in each order, 128 products in all.
      for (size_t o = 0; o < others.size(); ++o) {
        DrMatrix m = starts[s];
        m.Multiply(others[o], order);
        const std::string what = how + " multiply by state " + std::to_string(o);
        ExpectElements(m, place(Affine::Of(others[o])), what);
        ExpectStateInvariant(m, what);
      }
    }
  }
}

// The state each rule leaves, where a set bit is allowed but the rule fixes it.
TEST(DrMatrixTest, StateLeftByEachRule) {
  struct Case {
    const char* name;
    DrMatrix start;
    void (*op)(DrMatrix&);
    DrMatrix want;
    // The state is listed separately because it can differ from the one the constructor derives
    // for the wanted elements. Scale and translation times an appended shear ends in 7 with a zero
    // diagonal, while a matrix built from those elements gets 5.
    int32_t wantState;
  };
  // A pure shear; the capture-free operations below read the static copy.
  static const DrMatrix kSwap(0, 2, -3, 0, 0, 0);
  const DrMatrix swap = kSwap;
  // Two shears make a scale: with b = 2 and c = -3 both diagonal products are 2 * -3 = -6 and the
  // off-diagonal ones vanish, so the shear bit must go and the scale bit must appear.
  const Case cases[] = {
      {"shear times shear, prepended", swap, [](DrMatrix& m) { m.MultiplyPrepend(kSwap); },
       DrMatrix(-6, 0, 0, -6, 0, 0), 2},
      {"shear+translation times shear, prepended", DrMatrix(0, 2, -3, 0, 1, 1),
       [](DrMatrix& m) { m.MultiplyPrepend(kSwap); }, DrMatrix(-6, 0, 0, -6, 1, 1), 3},
      {"scale times shear, prepended", DrMatrix(2, 0, 0, 5, 0, 0), [](DrMatrix& m) { m.MultiplyPrepend(kSwap); },
       DrMatrix(0, 10, -6, 0, 0, 0), 4},
      {"translation times shear, prepended", DrMatrix(1, 0, 0, 1, 7, 8),
       [](DrMatrix& m) { m.MultiplyPrepend(kSwap); }, DrMatrix(0, 2, -3, 0, 7, 8), 5},
      {"shear times shear, appended", swap, [](DrMatrix& m) { m.Multiply(kSwap, 1); }, DrMatrix(-6, 0, 0, -6, 0, 0),
       2},
      {"scale+translation times shear, appended", DrMatrix(2, 0, 0, 5, 1, 1),
       [](DrMatrix& m) { m.Multiply(kSwap, 1); }, DrMatrix(0, 4, -15, 0, -3, 2), 7},
      {"general times shear, appended", DrMatrix(1, 1, 1, 2, 0, 0), [](DrMatrix& m) { m.Multiply(kSwap, 1); },
       DrMatrix(-3, 2, -6, 2, 0, 0), 6},
      {"general times scale+translation, prepended", DrMatrix(1, 1, 1, 2, 0, 0),
       [](DrMatrix& m) { m.MultiplyPrepend(DrMatrix(2, 0, 0, 2, 1, 0)); }, DrMatrix(2, 2, 2, 4, 1, 1), 7},
      {"quarter turn back to identity", DrMatrix(0, -1, 1, 0, 0, 0), [](DrMatrix& m) { m.RotatePrepend(90); },
       DrMatrix(1, 0, 0, 1, 0, 0), 0},
      {"quarter turn of a scale", DrMatrix(2, 0, 0, 3, 0, 0), [](DrMatrix& m) { m.RotatePrepend(-90); },
       DrMatrix(0, -3, 2, 0, 0, 0), 4},
      {"half turn back to identity", DrMatrix(-1, 0, 0, -1, 0, 0), [](DrMatrix& m) { m.RotatePrepend(180); },
       DrMatrix(1, 0, 0, 1, 0, 0), 0},
      {"half turn of identity", DrMatrix(), [](DrMatrix& m) { m.RotatePrepend(-180); }, DrMatrix(-1, 0, 0, -1, 0, 0),
       2},
      {"prepended scale of a shear", swap, [](DrMatrix& m) { m.ScalePrepend(2, 3); }, DrMatrix(0, 4, -9, 0, 0, 0), 4},
      {"appended scale of a shear", swap, [](DrMatrix& m) { m.Scale(1, 2, 3); }, DrMatrix(0, 6, -6, 0, 0, 0), 4},
  };
  for (const Case& c : cases) {
    DrMatrix m = c.start;
    c.op(m);
    EXPECT_EQ(m.state, c.wantState) << c.name;
    // AreEqual compares the elements and not the state, so the state needs its own check above.
    EXPECT_TRUE(DrMatrix::AreEqual(&m, &c.want)) << c.name;
  }
}

TEST(DrMatrixTest, QuarterTurnOnIdentity) {
  DrMatrix m;
  m.Rotate(1, 90);
  // The comparisons are exact. A floating-point cosine of 90 degrees is tiny but not zero, so a
  // quarter turn computed through it would leave a stray scale here.
  EXPECT_EQ(m.scaleX, 0);  // -0 compares equal
  EXPECT_EQ(m.shearY, 1);
  EXPECT_EQ(m.shearX, -1);
  EXPECT_EQ(m.scaleY, 0);
  EXPECT_EQ(m.state, DrMatrix::kShear);
  const PointF p = m.TransformPoint({1, 0});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 1);
}

TEST(DrMatrixTest, FullTurnAndZeroAngleChangeNothing) {
  for (int order : {0, 1}) {
    for (float angle : {0.0f, 360.0f, -360.0f, 720.0f}) {
      DrMatrix m(2, 0, 0, 3, 0, 0);
      m.Rotate(order, angle);
      EXPECT_TRUE(DrMatrix::AreEqual(&m, std::make_unique<DrMatrix>(2, 0, 0, 3, 0, 0).get())) << angle;
      // The state must stay at scale alone, so a full turn may not add a shear bit through a
      // rounded sine.
      EXPECT_EQ(m.state, DrMatrix::kScale);
    }
  }
}

TEST(DrMatrixTest, RotationThereAndBackIsIdentityOnlyWithinRounding) {
  DrMatrix m;
  m.Rotate(1, 45);
  m.Rotate(1, -45);
  EXPECT_NEAR(m.scaleX, 1, 1e-6);
  EXPECT_NEAR(m.shearY, 0, 1e-6);
  EXPECT_NEAR(m.shearX, 0, 1e-6);
  EXPECT_NEAR(m.scaleY, 1, 1e-6);
  ExpectStateInvariant(m, "45 then -45");
}

TEST(DrMatrixTest, RotateAtKeepsTheCentre) {
  DrMatrix m;
  m.RotateAt(90, {10, 10});
  const PointF centre = m.TransformPoint({10, 10});
  EXPECT_NEAR(centre.x, 10, 1e-5);
  EXPECT_NEAR(centre.y, 10, 1e-5);
  // The point lies (1, 0) from the centre; a quarter turn makes that (0, 1), which lands on (10,
  // 11).
  const PointF other = m.TransformPoint({11, 10});
  EXPECT_NEAR(other.x, 10, 1e-5);
  EXPECT_NEAR(other.y, 11, 1e-5);
}

TEST(DrMatrixTest, TransformRectangleUsesOneDiagonalOnly) {
  DrMatrix m;
  m.Rotate(1, 45);
  const RectangleF box = m.TransformRectangle({0, 0, 10, 10});
  // (0, 0) stays and (10, 10) goes to (0, 14.14); the corners (10, 0) and
  // (0, 10), which would widen the box to [-7.07, 7.07], are not looked at.
  EXPECT_NEAR(box.x, 0, 1e-4);
  EXPECT_NEAR(box.y, 0, 1e-4);
  EXPECT_NEAR(box.width, 0, 1e-4);
  EXPECT_NEAR(box.height, 14.1421356f, 1e-4);

  DrMatrix flip(-1, 0, 0, 1, 0, 0);
  // The corners (1, 2) and (4, 6) go to (-1, 2) and (-4, 6). The box starts at the smaller x, so
  // its width stays positive.
  EXPECT_EQ(flip.TransformRectangle({1, 2, 3, 4}), (RectangleF{-4, 2, 3, 4}));
}

TEST(DrMatrixTest, InverseTimesMatrixIsIdentity) {
  for (const DrMatrix& a : MatricesOfEveryState()) {
    const DrMatrix inverse = a.CreateInverse();
    for (int order : {0, 1}) {
      DrMatrix product = a;
      product.Multiply(inverse, order);
      ExpectElements(product, Affine{}, "state " + std::to_string(a.state) + " order " + std::to_string(order));
    }
  }
  const DrMatrix inverse = DrMatrix(2, 0, 0, 4, 10, 20).CreateInverse();
  // The inverse offset is the negated offset times the inverse scale: -10 * 0.5 = -5 and -20 *
  // 0.25 = -5.
  ExpectElements(inverse, {0.5, 0, 0, 0.25, -5, -5}, "scale and translation");
  EXPECT_EQ(inverse.state, DrMatrix::kScale | DrMatrix::kTranslation);
}

TEST(DrMatrixTest, SingularMatrixCannotBeInverted) {
  // The determinants vanish in different ways: 2*0 - 0*0, then 1*4 - 2*2 with no zero in the 2x2
  // part, then all zeros.
  for (const DrMatrix& m : {DrMatrix(2, 0, 0, 0, 1, 1), DrMatrix(1, 2, 2, 4, 0, 0), DrMatrix(0, 0, 0, 0, 0, 0)}) {
    EXPECT_EQ(m.GetDeterminant(), 0);
    try {
      (void)m.CreateInverse();
      ADD_FAILURE() << "inverted a singular matrix";
    } catch (const InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "Can't invert transform");
    }
  }
  // A NaN determinant is not zero: the inverse is made, full of NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(DrMatrix(nan, 0, 0, 1, 0, 0).CreateInverse().scaleX));
}

TEST(DrMatrixTest, AStateOutsideTheRangeIsReported) {
  DrMatrix m;
  // The state is a public field, so it can be set to a value that no combination of the three bits
  // gives.
  m.state = 8;
  try {
    (void)m.TransformPoint({1, 1});
    ADD_FAILURE() << "no failure";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Missing case in transform state switch.");
  }
  // These calls reuse the same matrix, so they also rely on the state still being 8 after each
  // refusal.
  EXPECT_THROW(m.Scale(1, 2, 2), InvalidOperationException);
  EXPECT_THROW(m.TranslatePrepend(1, 1), InvalidOperationException);
  EXPECT_THROW(m.Rotate(0, 30), InvalidOperationException);
}

TEST(DrMatrixTest, FromRectanglesMapsCorners) {
  // The scale is the ratio of the sizes, 20/10 = 2 and 40/10 = 4, so (10, 10) goes to (100 + 20,
  // 100 + 40).
  const DrMatrix m = DrMatrix::FromRectangles({0, 0, 10, 10}, {100, 100, 20, 40});
  EXPECT_EQ(m.TransformPoint({0, 0}), (PointF{100, 100}));
  EXPECT_EQ(m.TransformPoint({10, 10}), (PointF{120, 140}));
  const DrMatrix degenerate = DrMatrix::FromRectangles({0, 0, 0, 10}, {0, 0, 5, 5});
  // A source of zero width is not refused: the division 5 / 0 gives infinity in floating point.
  EXPECT_TRUE(std::isinf(degenerate.scaleX));
}

TEST(DrMatrixTest, FromParallelogram) {
  // The three points are the images of the top-left, top-right and bottom-left corners. Here
  // scaleX = (30 - 10) / 10 = 2, shearX = (15 - 10) / 20 = 0.25 and scaleY = (60 - 20) / 20 = 2,
  // so all three bits are set.
  const std::vector<PointF> points = {{10, 20}, {30, 20}, {15, 60}};
  const DrMatrix m = DrMatrix::FromParallelogram({0, 0, 10, 20}, &points);
  EXPECT_EQ(m.TransformPoint({0, 0}), (PointF{10, 20}));
  EXPECT_EQ(m.TransformPoint({10, 0}), (PointF{30, 20}));
  EXPECT_EQ(m.TransformPoint({0, 20}), (PointF{15, 60}));
  EXPECT_EQ(m.state, 7);

  try {
    (void)DrMatrix::FromParallelogram({0, 0, 1, 1}, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "dstParallelogram");
  }
  const std::vector<PointF> two = {{0, 0}, {1, 1}};
  try {
    (void)DrMatrix::FromParallelogram({0, 0, 1, 1}, &two);
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Parallelogram points array should contain 3 points.");
  }
}

TEST(DrMatrixTest, EqualityAndHashTreatSignedZeroAlikeAndNaNAsUnequal) {
  // Zero and negative zero compare equal but have different bit patterns, so a hash of the raw
  // bits would break the rule that equal matrices hash alike.
  const DrMatrix plus(1, 0, 0, 1, 0, 0), minus(1, -0.0f, -0.0f, 1, -0.0f, 0);
  EXPECT_TRUE(plus.Equals(&minus));
  EXPECT_EQ(plus.GetHashCode(), minus.GetHashCode());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DrMatrix withNaN(1, 0, 0, 1, nan, 0);
  const DrMatrix copy = withNaN.Clone();
  EXPECT_FALSE(withNaN.Equals(&copy));
  // Comparing a matrix with itself succeeds despite the NaN, so identity of the object counts
  // before the elements do. The clone with the same elements is unequal.
  EXPECT_TRUE(withNaN.Equals(&withNaN));
  // The two NaNs differ in the sign bit, yet the hash has to treat them as one value.
  EXPECT_EQ(withNaN.GetHashCode(), DrMatrix(1, 0, 0, 1, -nan, 0).GetHashCode());
  EXPECT_TRUE(DrMatrix::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(DrMatrix::AreEqual(&plus, nullptr));
  EXPECT_FALSE(plus.Equals(nullptr));
}

TEST(DrMatrixTest, HashFollowsTheElementOrderAceBdf) {
  // h = a; h = h*31 + next for c, e, b, d, f; then low ^ high.
  const DrMatrix m(1, 0, 0, 1, 0, 0);
  // This is the bit pattern of 1.0f. The sum needs 64 bits, since five multiplications by 31 carry
  // it far beyond 32, and the upper half is then folded in by the exclusive or.
  int64_t h = 0x3F800000;  // a = 1
  for (int32_t next : {0, 0, 0, 0x3F800000, 0}) h = h * 31 + next;
  EXPECT_EQ(m.GetHashCode(), static_cast<int32_t>(static_cast<uint32_t>(h) ^ static_cast<uint32_t>(h >> 32)));
  // Swapping b and c changes the hash.
  EXPECT_NE(DrMatrix(1, 2, 3, 1, 0, 0).GetHashCode(), DrMatrix(1, 3, 2, 1, 0, 0).GetHashCode());
}

TEST(DrMatrixTest, FormatsTheSixElements) {
  EXPECT_EQ(DrMatrix(1, 0, 0, 1, 2.5f, -3).ToString(), u"1, 0, 0, 1, 2.5, -3");
}

TEST(DrMatrixTest, TransformPointListReplacesEveryPoint) {
  PointFList list;
  list.Add({1, 2});
  list.Add({3, 4});
  // The list is changed in place: (1, 2) becomes (2*1 + 1, 2*2 + 1) = (3, 5).
  DrMatrix(2, 0, 0, 2, 1, 1).TransformPointList(list);
  EXPECT_EQ(list[0], (PointF{3, 5}));
  EXPECT_EQ(list[1], (PointF{7, 9}));
}

}  // namespace
}  // namespace nelto::imaging
