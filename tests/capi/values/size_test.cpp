// The integer and float size families: setters that replace, wrap-around and
// IEEE arithmetic, the rounding exports with their leading handles, equality,
// hash codes and texts.
#include "geometry_test_support.h"

namespace nelto_test {
namespace {

using SizeTest = GeometryTest;

TEST_F(SizeTest, SettersReplaceTheFieldAndLeaveTheOldValue) {
  const NeltoHandle s = Sz(3, 4);
  EXPECT_EQ(ReadSz(Size_set_Width(s, 10, slot())), (Ints2{10, 4}));
  EXPECT_EQ(ReadSz(Size_set_Height(s, kMin, slot())), (Ints2{3, kMin}));
  EXPECT_EQ(ReadSz(s), (Ints2{3, 4}));
  const NeltoHandle f = SzF(1.5f, 2.5f);
  EXPECT_EQ(ReadSzF(SizeF_set_Height(f, 0.5f, slot())), F2(1.5f, 0.5f));
  EXPECT_EQ(ReadSzF(SizeF_set_Width(f, -0.0f, slot())), F2(-0.0f, 2.5f));
  EXPECT_EQ(ReadSzF(f), F2(1.5f, 2.5f));
  ExpectNoFailure("setters");
}

TEST_F(SizeTest, ConstructorsAndConversions) {
  EXPECT_EQ(ReadSz(Size_Create(slot())), (Ints2{0, 0}));
  EXPECT_EQ(ReadSz(Size_Empty(slot())), (Ints2{0, 0}));
  EXPECT_EQ(ReadSz(Size_CreateWH(-5, 0, slot())), (Ints2{-5, 0}));
  const NeltoHandle original = Sz(6, 7);
  const NeltoHandle copy = Size_CreateS(original, slot());
  EXPECT_NE(copy, original);
  EXPECT_EQ(ReadSz(copy), (Ints2{6, 7}));
  EXPECT_EQ(ReadSz(Size_CreateP(Pt(kMin, 9), slot())), (Ints2{kMin, 9}));
  EXPECT_EQ(ReadPt(Size_op_Explicit(Sz(640, 480), slot())), (Ints2{640, 480}));
  EXPECT_EQ(ReadSzF(Size_op_Implicit(Sz(16777217, 3), slot())), F2(16777216, 3));

  EXPECT_EQ(ReadSzF(SizeF_Create(slot())), F2(0, 0));
  EXPECT_EQ(ReadSzF(SizeF_CreateWH(kNaN, -0.0f, slot())), F2(kNaN, -0.0f));
  EXPECT_EQ(ReadSzF(SizeF_CreateS(SzF(1.5f, -2), slot())), F2(1.5f, -2));
  EXPECT_EQ(ReadSzF(SizeF_CreateP(PtF(-0.0f, kInf), slot())), F2(-0.0f, kInf));
  EXPECT_EQ(ReadPtF(SizeF_op_Explicit(SzF(1.5f, -2), slot())), F2(1.5f, -2));
  EXPECT_EQ(ReadPtF(SizeF_ToPointF(SzF(1.5f, -2), slot())), F2(1.5f, -2));
  ExpectNoFailure("conversions");
  EXPECT_EQ(Size_CreateP(PtF(1, 2), slot()), 0);
  ExpectInvalidCast("CreateP of a PointF");
}

TEST_F(SizeTest, ArithmeticWrapsForIntegersAndFollowsIeeeForFloats) {
  using Op = NeltoHandle (*)(NeltoHandle, NeltoHandle, char**);
  struct Case {
    Ints2 a, b, sum, difference;
  } cases[] = {
      {{2147483647, 1}, {1, 0}, {kMin, 1}, {kMax - 1, 1}},
      {{0, 0}, {kMin, 1}, {kMin, 1}, {kMin, -1}},
      {{-5, 7}, {5, -7}, {0, 0}, {-10, 14}},
  };
  for (const Case& c : cases) {
    const NeltoHandle a = Sz(c.a[0], c.a[1]), b = Sz(c.b[0], c.b[1]);
    for (Op add : {Op{&Size_op_Addition}, Op{&Size_Add}}) EXPECT_EQ(ReadSz(add(a, b, slot())), c.sum);
    for (Op sub : {Op{&Size_op_Subtraction}, Op{&Size_Subtract}}) EXPECT_EQ(ReadSz(sub(a, b, slot())), c.difference);
  }
  const NeltoHandle fa = SzF(3e38f, 0.1f), fb = SzF(3e38f, 0.2f);
  for (Op add : {Op{&SizeF_op_Addition}, Op{&SizeF_Add}}) EXPECT_EQ(ReadSzF(add(fa, fb, slot())), F2(kInf, 0.3f));
  for (Op sub : {Op{&SizeF_op_Subtraction}, Op{&SizeF_Subtract}})
    EXPECT_EQ(ReadSzF(sub(fa, fb, slot())), F2(0, -0.1f));
  ExpectNoFailure("arithmetic");
}

TEST_F(SizeTest, FloatSizesRoundToIntegers) {
  struct Case {
    Floats2 from;
    Ints2 truncated, ceiling, rounded;
  } cases[] = {
      {F2(2.5f, 3.5f), {2, 3}, {3, 4}, {2, 4}},
      {F2(-0.5f, 0.1f), {0, 0}, {0, 1}, {0, 0}},
      {F2(-1.9f, 1.9f), {-1, 1}, {-1, 2}, {-2, 2}},
      {F2(3e9f, kNaN), {kMin, kMin}, {kMin, kMin}, {kMin, kMin}},
      {F2(-kInf, 2147483520.0f), {kMin, 2147483520}, {kMin, 2147483520}, {kMin, 2147483520}},
  };
  for (const Case& c : cases) {
    const NeltoHandle f = SzF(c.from[0].value, c.from[1].value);
    EXPECT_EQ(ReadSz(Size_Truncate(f, slot())), c.truncated) << c.from[0];
    EXPECT_EQ(ReadSz(SizeF_ToSize(f, slot())), c.truncated) << c.from[0];
    EXPECT_EQ(ReadSz(Size_Ceiling(f, slot())), c.ceiling) << c.from[0];
    EXPECT_EQ(ReadSz(Size_Round(0, f, slot())), c.rounded) << c.from[0];
    EXPECT_EQ(ReadSz(Size_Round(Sz(9, 9), f, slot())), c.rounded) << c.from[0];
  }
  ExpectNoFailure("rounding");

  // Round checks its leading handle after the float size.
  EXPECT_EQ(Size_Round(SzF(1, 1), SzF(2.5f, 3.5f), slot()), 0);
  ExpectInvalidCast("Round with a SizeF first");
  EXPECT_EQ(Size_Ceiling(Sz(1, 1), slot()), 0);
  ExpectInvalidCast("Ceiling of a Size");
}

TEST_F(SizeTest, EqualityInequalityAndItsLeadingHandle) {
  EXPECT_TRUE(Size_op_Equality(Sz(1, 2), Sz(1, 2), slot()));
  EXPECT_FALSE(Size_op_Equality(Sz(1, 2), Sz(2, 1), slot()));
  EXPECT_TRUE(Size_op_Inequality(0, Sz(1, 2), Sz(2, 1), slot()));
  EXPECT_FALSE(Size_op_Inequality(Sz(5, 5), Sz(1, 2), Sz(1, 2), slot()));
  EXPECT_TRUE(Size_Equals(Sz(1, 2), Sz(1, 2), slot()));
  for (NeltoHandle other : {Pt(1, 2), SzF(1, 2), NeltoHandle{0}, NeltoHandle{0x7EADBEEF}})
    EXPECT_FALSE(Size_Equals(Sz(1, 2), other, slot()));
  ExpectNoFailure("Size equality");

  EXPECT_FALSE(Size_op_Inequality(Pt(0, 0), Sz(1, 2), Sz(2, 1), slot()));
  ExpectInvalidCast("op_Inequality with a Point first");

  const NeltoHandle nanSize = SzF(kNaN, 1);
  EXPECT_FALSE(SizeF_op_Equality(nanSize, nanSize, slot()));
  EXPECT_TRUE(SizeF_op_Inequality(nanSize, nanSize, slot()));
  EXPECT_FALSE(SizeF_Equals(nanSize, nanSize, slot()));
  EXPECT_TRUE(SizeF_op_Equality(SzF(-0.0f, 1), SzF(0.0f, 1), slot()));
  EXPECT_TRUE(SizeF_Equals(SzF(-0.0f, 1), SzF(0.0f, 1), slot()));
  EXPECT_FALSE(SizeF_Equals(SzF(1, 2), Sz(1, 2), slot()));
  EXPECT_FALSE(SizeF_Equals(SzF(1, 2), PtF(1, 2), slot()));
  ExpectNoFailure("SizeF equality");
}

TEST_F(SizeTest, EmptinessAndHashCodes) {
  EXPECT_TRUE(Size_get_IsEmpty(Sz(0, 0), slot()));
  EXPECT_FALSE(Size_get_IsEmpty(Sz(-5, 0), slot()));
  EXPECT_TRUE(SizeF_get_IsEmpty(SzF(-0.0f, 0), slot()));
  EXPECT_FALSE(SizeF_get_IsEmpty(SzF(0, kNaN), slot()));

  EXPECT_EQ(Size_GetHashCode(Sz(1, 2), slot()), Size_GetHashCode(Sz(1, 2), slot()));
  EXPECT_NE(Size_GetHashCode(Sz(1, 2), slot()), Size_GetHashCode(Sz(2, 1), slot()));
  EXPECT_EQ(Size_GetHashCode(Sz(1, 2), slot()), Point_GetHashCode(Pt(1, 2), slot()));
  EXPECT_EQ(SizeF_GetHashCode(SzF(-0.0f, 1), slot()), SizeF_GetHashCode(SzF(0.0f, 1), slot()));
  EXPECT_EQ(SizeF_GetHashCode(SzF(1, kNaN), slot()), SizeF_GetHashCode(SzF(1, -kNaN), slot()));
  EXPECT_EQ(SizeF_GetHashCode(SzF(1, 2), slot()), PointF_GetHashCode(PtF(1, 2), slot()));
  ExpectNoFailure("hash codes");
}

TEST_F(SizeTest, TextFormsHaveABlankAfterTheComma) {
  EXPECT_EQ(Take(Size_ToString(Sz(0, 0), slot())), "{Width=0, Height=0}");
  EXPECT_EQ(Take(Size_ToString(Sz(640, -1), slot())), "{Width=640, Height=-1}");
  EXPECT_EQ(Take(Size_ToString(Sz(kMin, kMax), slot())), "{Width=-2147483648, Height=2147483647}");
  EXPECT_EQ(Take(SizeF_ToString(SzF(1.5f, 0.25f), slot())), "{Width=1.5, Height=0.25}");
  EXPECT_EQ(Take(SizeF_ToString(SzF(1e10f, -0.0f), slot())), "{Width=1E+10, Height=-0}");
  EXPECT_EQ(Take(SizeF_ToString(SzF(1e8f, 1e9f), slot())), "{Width=100000000, Height=1E+09}");
  EXPECT_EQ(Take(SizeF_ToString(SzF(kInf, kNaN), slot())), "{Width=Infinity, Height=NaN}");
  ExpectNoFailure("ToString");
}

TEST_F(SizeTest, HandleZeroReadsAsZero) {
  EXPECT_EQ(Size_get_Width(0, slot()), 0);
  EXPECT_EQ(Bits{SizeF_get_Height(0x7EADBEEF, slot())}, Bits{0.0f});
  ExpectNoFailure("zero handles");
  EXPECT_EQ(Size_get_Height(Pt(1, 2), slot()), 0);
  ExpectInvalidCast("get_Height of a Point");
  EXPECT_EQ(Bits{SizeF_get_Width(Sz(1, 2), slot())}, Bits{0.0f});
  ExpectInvalidCast("SizeF get_Width of a Size");
}

}  // namespace
}  // namespace nelto_test
