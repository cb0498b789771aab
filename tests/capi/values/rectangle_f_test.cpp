// The float rectangle family: IEEE arithmetic, NaN and signed zeros in the
// tests, combinations, equality and hash codes, and the float text form.
#include "geometry_test_support.h"

namespace nelto_test {
namespace {

using RectangleFTest = GeometryTest;

// Fields are compared as bit patterns, so an expected NaN can match and -0 differs from +0. A
// plain float comparison would reject the NaN rows and let a lost sign through.
TEST_F(RectangleFTest, ConstructorsKeepTheBits) {
  // A quiet NaN with the payload 0x1234. A constructor that swapped it for the usual NaN,
  // 0x7FC00000, would fail the CreateXYWH row.
  const float payloadNaN = std::bit_cast<float>(0x7FC01234u);
  // FromLTRB stores differences: 1 - 1.5 gives width -0.5, unclamped, and 3e38 - (-3e38) passes
  // the float range and becomes infinity. The implicit conversion rounds to the nearest float:
  // 16777217 (2^24 + 1) lies halfway between two floats and goes to the even one, 16777216, while
  // kMax goes up to 2147483648.
  struct Case {
    const char* name;
    NeltoHandle handle;
    Floats4 expected;
  } cases[] = {
      {"Create", RectangleF_Create(slot()), F4(0, 0, 0, 0)},
      {"Empty", RectangleF_Empty(slot()), F4(0, 0, 0, 0)},
      {"CreateXYWH", RectangleF_CreateXYWH(-0.0f, payloadNaN, kInf, 1.5f, slot()), F4(-0.0f, payloadNaN, kInf, 1.5f)},
      {"CreateLS", RectangleF_CreateLS(PtF(1.5f, -0.0f), SzF(2.5f, kNaN), slot()), F4(1.5f, -0.0f, 2.5f, kNaN)},
      {"FromLTRB", RectangleF_FromLTRB(1.5f, 2, 1, 4, slot()), F4(1.5f, 2, -0.5f, 2)},
      {"FromLTRB overflows", RectangleF_FromLTRB(-3e38f, 0, 3e38f, kInf, slot()), F4(-3e38f, 0, kInf, kInf)},
      {"op_Implicit", RectangleF_op_Implicit(Rect(16777217, kMin, kMax, -3), slot()),
       F4(16777216.0f, -2147483648.0f, 2147483648.0f, -3)},
  };
  // The exports ran while the table was being initialised, so failures are looked for here, before
  // any of the handles is read.
  ExpectNoFailure("constructors");
  for (const Case& c : cases) EXPECT_EQ(ReadRectF(c.handle), c.expected) << c.name;
}

TEST_F(RectangleFTest, EdgesAreFloatSums) {
  // Right is X + Width and Bottom is Y + Height, rounded to float. 3e38 + 3e38 overflows to
  // infinity, 16777216 + 1 falls back to 16777216, inf + -inf is NaN, and 0 + -0 is +0, which the
  // bit comparison tells from -0.
  struct Case {
    Floats4 rect;
    Bits right, bottom;
  } cases[] = {
      {F4(1.5f, 2, 0.25f, -4), {1.75f}, {-2}},
      {F4(3e38f, -3e38f, 3e38f, -3e38f), {kInf}, {-kInf}},
      {F4(16777216.0f, 0, 1, kNaN), {16777216.0f}, {kNaN}},
      {F4(kInf, 0, -kInf, -0.0f), {kNaN}, {0.0f}},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = RectF(c.rect[0].value, c.rect[1].value, c.rect[2].value, c.rect[3].value);
    // Left and Top are the stored X and Y with no arithmetic, so they must match to the bit.
    EXPECT_EQ(Bits{RectangleF_get_Left(r, slot())}, c.rect[0]);
    EXPECT_EQ(Bits{RectangleF_get_Top(r, slot())}, c.rect[1]);
    const Bits right{RectangleF_get_Right(r, slot())}, bottom{RectangleF_get_Bottom(r, slot())};
    // Any NaN will do where NaN is expected.
    if (std::isnan(c.right.value)) EXPECT_TRUE(std::isnan(right.value)); else EXPECT_EQ(right, c.right);
    if (std::isnan(c.bottom.value)) EXPECT_TRUE(std::isnan(bottom.value)); else EXPECT_EQ(bottom, c.bottom);
  }
  ExpectNoFailure("edges");
}

TEST_F(RectangleFTest, EmptyMeansANonPositiveWidthOrHeight) {
  // The rule is width <= 0 or height <= 0. Comparisons with NaN are false, so NaN x 5 is not
  // empty, but NaN x -1 is, through its height. Writing the rule as !(width > 0) would flip the
  // first of these. -0 counts as zero, and the denormal 1e-45 still counts as positive.
  struct Case {
    Floats4 rect;
    bool empty;
  } cases[] = {
      {F4(0, 0, 0, 5), true},     {F4(3, 3, -1, 5), true},          {F4(5, 5, 0.001f, 0.001f), false},
      {F4(0, 0, kNaN, 5), false}, {F4(0, 0, kNaN, -1), true},       {F4(0, 0, -0.0f, 5), true},
      {F4(0, 0, 5, kInf), false}, {F4(0, 0, 1e-45f, 1e-45f), false}, {F4(0, 0, 0, 0), true},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = RectF(c.rect[0].value, c.rect[1].value, c.rect[2].value, c.rect[3].value);
    EXPECT_EQ(RectangleF_get_IsEmpty(r, slot()) != 0, c.empty) << c.rect[2] << " x " << c.rect[3];
  }
  ExpectNoFailure("IsEmpty");
}

TEST_F(RectangleFTest, PointContainmentAndNaN) {
  // A point is inside when X <= x < X + Width, and likewise for y, so (10, 5) is outside a 10 x 10
  // square at the origin. A NaN on either side makes a comparison false and the answer with it. -0
  // passes the test against 0, and an infinite right edge admits 1e38.
  struct Case {
    Floats4 rect;
    float x, y;
    bool inside;
  } cases[] = {
      {F4(0, 0, 10, 10), 0, 0, true},          {F4(0, 0, 10, 10), 9.999f, 9.999f, true},
      {F4(0, 0, 10, 10), 10, 5, false},        {F4(0, 0, 10, 10), kNaN, 5, false},
      {F4(0, 0, kNaN, 10), 1, 1, false},       {F4(0, 0, 10, 10), -0.0f, -0.0f, true},
      {F4(0, 0, kInf, kInf), 1e38f, 1e38f, true}, {F4(-kInf, 0, kInf, 1), 0, 0, false} /* -inf + inf is NaN */,
  };
  for (const Case& c : cases) {
    const NeltoHandle r = RectF(c.rect[0].value, c.rect[1].value, c.rect[2].value, c.rect[3].value);
    EXPECT_EQ(RectangleF_Contains(r, c.x, c.y, slot()) != 0, c.inside) << c.x << "," << c.y;
    // The overload that takes the point as a handle has to agree with the one taking two floats.
    EXPECT_EQ(RectangleF_ContainsP(r, PtF(c.x, c.y), slot()) != 0, c.inside) << c.x << "," << c.y;
  }
  ExpectNoFailure("Contains");
}

TEST_F(RectangleFTest, CombinationsWithNaNAndSignedZeros) {
  // The intersection runs from the larger left to the smaller right. "touching" gives max(0, 10) =
  // 10 and min(10, 15) = 10, so a zero-width rectangle comes back although IntersectsWith says no.
  // If an edge pair is reversed or NaN, the result is all zeros. Union does not skip empty
  // operands: the zero rectangle still pulls the corner to (0, 0). There a NaN edge wins over a
  // number, so "NaN X" yields NaN for both X and Width.
  struct Case {
    const char* name;
    Floats4 a, b;
    bool contains, intersects;
    Floats4 intersection, unionOf;
  } cases[] = {
      {"touching", F4(0, 0, 10, 10), F4(10, 0, 5, 5), false, false, F4(10, 0, 0, 5), F4(0, 0, 15, 10)},
      {"apart", F4(0, 0, 10, 10), F4(20, 20, 5, 5), false, false, F4(0, 0, 0, 0), F4(0, 0, 25, 25)},
      {"inside", F4(0, 0, 10, 10), F4(2.5f, 2.5f, 5, 5), true, true, F4(2.5f, 2.5f, 5, 5), F4(0, 0, 10, 10)},
      {"zero size inside", F4(0, 0, 10, 10), F4(5, 5, 0, 0), true, true, F4(5, 5, 0, 0), F4(0, 0, 10, 10)},
      {"empty operand", F4(0, 0, 0, 0), F4(10, 10, 5, 5), false, false, F4(0, 0, 0, 0), F4(0, 0, 15, 15)},
      {"NaN width", F4(0, 0, kNaN, 10), F4(0, 0, 10, 10), false, false, F4(0, 0, 0, 0), F4(0, 0, kNaN, 10)},
      {"NaN X", F4(0, 0, 10, 10), F4(kNaN, 0, 5, 5), false, false, F4(0, 0, 0, 0), F4(kNaN, 0, kNaN, 10)},
      // +0 is the larger of the two zeros, -0 the smaller, whichever comes first.
      {"signed zeros", F4(-0.0f, -0.0f, 5, 5), F4(0.0f, -0.0f, 5, 5), true, true, F4(0.0f, -0.0f, 5, 5),
       F4(-0.0f, -0.0f, 5, 5)},
  };
  // An expected NaN accepts any NaN, since arithmetic need not keep a payload or sign. Other
  // fields must match in bits, which is what makes the signed zero row count. Fields 0 to 3 are X,
  // Y, Width and Height.
  auto expectSame = [](const Floats4& got, const Floats4& want, const std::string& what) {
    for (size_t i = 0; i < 4; ++i) {
      if (std::isnan(want[i].value))
        EXPECT_TRUE(std::isnan(got[i].value)) << what << " field " << i;
      else
        EXPECT_EQ(got[i], want[i]) << what << " field " << i;
    }
  };
  for (const Case& c : cases) {
    const NeltoHandle a = RectF(c.a[0].value, c.a[1].value, c.a[2].value, c.a[3].value);
    const NeltoHandle b = RectF(c.b[0].value, c.b[1].value, c.b[2].value, c.b[3].value);
    EXPECT_EQ(RectangleF_ContainsR(a, b, slot()) != 0, c.contains) << c.name;
    EXPECT_EQ(RectangleF_IntersectsWith(a, b, slot()) != 0, c.intersects) << c.name;
    // Both operand orders are tried because a minimum or maximum built on a plain < returns a
    // different operand for NaN or equal zeros when they are swapped.
    EXPECT_EQ(RectangleF_IntersectsWith(b, a, slot()) != 0, c.intersects) << c.name << " (swapped)";
    expectSame(ReadRectF(RectangleF_IntersectAB(a, b, slot())), c.intersection, c.name);
    expectSame(ReadRectF(RectangleF_IntersectAB(b, a, slot())), c.intersection, std::string(c.name) + " (swapped)");
    // The first argument of this Union is a leading handle, not an operand.
    expectSame(ReadRectF(RectangleF_Union(0, a, b, slot())), c.unionOf, c.name);
    // Here the leading handle is a and the operands are b and a, so this is the swapped order and
    // not a union of three.
    expectSame(ReadRectF(RectangleF_Union(a, b, a, slot())), c.unionOf, std::string(c.name) + " (swapped)");
  }
  ExpectNoFailure("combinations");
  EXPECT_TRUE(RectangleF_ContainsR(RectF(0, 0, 10, 10), RectF(0, 0, 10, 10), slot()));
  // The right edge is NaN, and NaN <= NaN is false, so this rectangle does not contain its own
  // equal.
  EXPECT_FALSE(RectangleF_ContainsR(RectF(0, 0, kNaN, 10), RectF(0, 0, kNaN, 10), slot()));
}

TEST_F(RectangleFTest, InflateAndSetters) {
  const NeltoHandle r = RectF(10, 10, 20, 20);
  // The corner moves by the amount and the size grows by twice it: 10 - 3 = 7 and 20 + 6 = 26,
  // while -2 shrinks the height to 16.
  EXPECT_EQ(ReadRectF(RectangleF_InflateRXY(r, 3, -2, slot())), F4(7, 12, 26, 16));
  // Doubling 2e38 leaves the float range, so the width becomes infinity while X stays finite.
  EXPECT_EQ(ReadRectF(RectangleF_InflateRXY(r, 2e38f, 0.25f, slot())), F4(-2e38f, 9.75f, kInf, 20.5f));
  // All the setters start from the same r, so each row differs from it in just the fields that
  // setter replaces. A setter that wrote through to r would spoil the later rows. Negative and
  // infinite sizes are stored unclamped.
  struct Case {
    const char* name;
    NeltoHandle result;
    Floats4 expected;
  } cases[] = {
      {"set_X", RectangleF_set_X(r, -0.0f, slot()), F4(-0.0f, 10, 20, 20)},
      {"set_Y", RectangleF_set_Y(r, 1.5f, slot()), F4(10, 1.5f, 20, 20)},
      {"set_Width", RectangleF_set_Width(r, kInf, slot()), F4(10, 10, kInf, 20)},
      {"set_Height", RectangleF_set_Height(r, -3, slot()), F4(10, 10, 20, -3)},
      {"set_Location answers a new rectangle", RectangleF_set_Location(r, PtF(1, 2), slot()), F4(1, 2, 20, 20)},
      {"set_Size", RectangleF_set_Size(r, SzF(0.5f, 0.25f), slot()), F4(10, 10, 0.5f, 0.25f)},
  };
  ExpectNoFailure("setters");
  for (const Case& c : cases) {
    EXPECT_NE(c.result, r) << c.name;
    EXPECT_EQ(ReadRectF(c.result), c.expected) << c.name;
  }
  EXPECT_EQ(ReadRectF(r), F4(10, 10, 20, 20));
  EXPECT_EQ(ReadPtF(RectangleF_get_Location(r, slot())), F2(10, 10));
  EXPECT_EQ(ReadSzF(RectangleF_get_Size(r, slot())), F2(20, 20));
}

TEST_F(RectangleFTest, MutatorsWithoutResultChangeNothingAndMakeNoHandle) {
  const NeltoHandle r = RectF(1, 2, 3, 4), other = RectF(2, 3, 1, 1), p = PtF(5, 6), s = SzF(7, 8);
  // Counted after the four operands exist, so a later difference can come only from the calls
  // under test.
  const size_t handles = HandleCount();
  RectangleF_Intersect(r, other, slot());
  ExpectNoFailure("Intersect");
  RectangleF_Inflate(r, 100, 100, slot());
  ExpectNoFailure("Inflate");
  RectangleF_InflateS(r, s, slot());
  ExpectNoFailure("InflateS");
  RectangleF_Offset(r, p, slot());
  ExpectNoFailure("Offset");
  RectangleF_OffsetXY(r, -100, 100, slot());
  ExpectNoFailure("OffsetXY");
  EXPECT_EQ(HandleCount(), handles);
  EXPECT_EQ(ReadRectF(r), F4(1, 2, 3, 4));
  EXPECT_EQ(ReadRectF(other), F4(2, 3, 1, 1));
  EXPECT_EQ(ReadPtF(p), F2(5, 6));
  EXPECT_EQ(ReadSzF(s), F2(7, 8));

  // These are created after the count was compared, since they add handles of their own. Although
  // the mutators change nothing, they still check the type of the receiver and of the argument.
  const NeltoHandle integerPoint = Pt(5, 6), integerSize = Sz(7, 8);
  RectangleF_Offset(r, integerPoint, slot());
  ExpectInvalidCast("Offset with a Point");
  RectangleF_InflateS(r, integerSize, slot());
  ExpectInvalidCast("InflateS with a Size");
  RectangleF_Intersect(r, Rect(1, 2, 3, 4), slot());
  ExpectInvalidCast("Intersect with a Rectangle");
  RectangleF_OffsetXY(integerPoint, 1, 1, slot());
  ExpectInvalidCast("OffsetXY on a Point");
}

TEST_F(RectangleFTest, EqualityIsIeeeAndHashCodesFollowIt) {
  // This NaN differs from kNaN in sign and payload, to show that the hash does not depend on which
  // NaN is stored.
  const float otherNaN = std::bit_cast<float>(0xFFC00001u);
  const NeltoHandle withNaN = RectF(0, 0, kNaN, 1), withOtherNaN = RectF(0, 0, otherNaN, 1);
  EXPECT_FALSE(RectangleF_op_Equality(withNaN, withNaN, slot()));
  EXPECT_TRUE(RectangleF_op_Inequality(withNaN, withNaN, slot()));
  // Equals follows the same IEEE rule as the operator, so a rectangle holding NaN is not equal
  // even to itself.
  EXPECT_FALSE(RectangleF_Equals(withNaN, withNaN, slot()));
  EXPECT_EQ(RectangleF_GetHashCode(withNaN, slot()), RectangleF_GetHashCode(withOtherNaN, slot()));

  const NeltoHandle plus = RectF(0, 0, 1, 1), minus = RectF(-0.0f, 0, 1, 1);
  EXPECT_TRUE(RectangleF_op_Equality(plus, minus, slot()));
  EXPECT_FALSE(RectangleF_op_Inequality(plus, minus, slot()));
  EXPECT_TRUE(RectangleF_Equals(plus, minus, slot()));
  // The two compare equal, so their hashes must agree although X differs in the sign bit. Hashing
  // the raw bits would break this.
  EXPECT_EQ(RectangleF_GetHashCode(plus, slot()), RectangleF_GetHashCode(minus, slot()));
  EXPECT_NE(RectangleF_GetHashCode(plus, slot()), RectangleF_GetHashCode(RectF(0, 0, 1, 2), slot()));
  // As the receiver, handle 0 reads as the zero rectangle, and the signs of the zeros do not reach
  // the hash.
  EXPECT_EQ(RectangleF_GetHashCode(0, slot()), RectangleF_GetHashCode(RectF(-0.0f, -0.0f, 0, -0.0f), slot()));

  // Equals answers false for an argument of another type and records no failure, unlike
  // op_Equality, which rejects it as an invalid cast.
  EXPECT_FALSE(RectangleF_Equals(plus, Rect(0, 0, 1, 1), slot()));
  // As the argument, handle 0 is no rectangle at all, so it does not equal the zero rectangle. An
  // unknown handle is treated the same way.
  EXPECT_FALSE(RectangleF_Equals(RectF(0, 0, 0, 0), 0, slot()));
  EXPECT_FALSE(RectangleF_Equals(RectF(0, 0, 0, 0), 0x7EADBEEF, slot()));
  ExpectNoFailure("equality");
}

TEST_F(RectangleFTest, UnionChecksItsLeadingHandle) {
  const NeltoHandle a = RectF(0, 0, 1, 1), b = RectF(1, 1, 1, 1);
  // The leading handle gives nothing to the result, and an unknown one is let through. One that
  // names an object of another type fails the call, which then returns 0.
  EXPECT_EQ(ReadRectF(RectangleF_Union(0x7EADBEEF, a, b, slot())), F4(0, 0, 2, 2));
  ExpectNoFailure("unknown leading handle");
  EXPECT_EQ(RectangleF_Union(Pt(0, 0), a, b, slot()), 0);
  ExpectInvalidCast("Union with a Point first");
}

TEST_F(RectangleFTest, TextFormUsesTheGeneralFloatForm) {
  // Fixed notation still holds at 999999900 and 0.0001; 1E+09 and 1E-05 switch to an exponent of
  // at least two digits. The digits are the shortest that read back as the same float: 123456789
  // is stored as 123456792 and printed as 123456790. -0 keeps its sign.
  struct Case {
    Floats4 rect;
    const char* text;
  } cases[] = {
      {F4(0, 0, 0, 0), "{X=0,Y=0,Width=0,Height=0}"},
      {F4(1.5f, -2, 0.25f, 100), "{X=1.5,Y=-2,Width=0.25,Height=100}"},
      {F4(1e9f, 1e-5f, 1e-4f, -0.0f), "{X=1E+09,Y=1E-05,Width=0.0001,Height=-0}"},
      {F4(1e8f, kNaN, kInf, -kInf), "{X=100000000,Y=NaN,Width=Infinity,Height=-Infinity}"},
      {F4(123456789.0f, 0.1f, 3.4028235e38f, 1.5e-5f), "{X=123456790,Y=0.1,Width=3.4028235E+38,Height=1.5E-05}"},
      {F4(999999900.0f, -1e10f, 0.00015f, 16777217.0f), "{X=999999900,Y=-1E+10,Width=0.00015,Height=16777216}"},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = RectF(c.rect[0].value, c.rect[1].value, c.rect[2].value, c.rect[3].value);
    EXPECT_EQ(Take(RectangleF_ToString(r, slot())), c.text);
  }
  ExpectNoFailure("ToString");
}

TEST_F(RectangleFTest, HandlesOfAnotherTypeFail) {
  // An unknown handle reads as a zero rectangle without a failure, whereas a live handle of
  // another type returns the same zero and does record one. The value alone cannot tell them
  // apart.
  EXPECT_EQ(Bits{RectangleF_get_Height(0x7EADBEEF, slot())}, Bits{0.0f});
  ExpectNoFailure("unknown handle");
  EXPECT_EQ(Bits{RectangleF_get_Width(Rect(1, 2, 3, 4), slot())}, Bits{0.0f});
  ExpectInvalidCast("get_Width of a Rectangle");
  EXPECT_EQ(RectangleF_op_Implicit(RectF(1, 2, 3, 4), slot()), 0);
  ExpectInvalidCast("op_Implicit of a RectangleF");
  EXPECT_EQ(RectangleF_set_Location(RectF(1, 2, 3, 4), Pt(1, 1), slot()), 0);
  ExpectInvalidCast("set_Location with a Point");
  // Both hold four zeros, yet the answer is false: the operator does not convert an integer
  // rectangle, and false is what a failed call returns.
  EXPECT_FALSE(RectangleF_op_Equality(RectF(0, 0, 0, 0), Rect(0, 0, 0, 0), slot()));
  ExpectInvalidCast("op_Equality with a Rectangle");
}

}  // namespace
}  // namespace nelto_test
