// The integer and float point families: setters that add, wrap-around and
// IEEE arithmetic, conversions to integers, equality, hash codes and texts.
#include "geometry_test_support.h"

namespace nelto_test {
namespace {

using PointTest = GeometryTest;

TEST_F(PointTest, SettersAddToTheCoordinateAndLeaveTheOldValue) {
  const NeltoHandle p = Pt(3, 4);
  const NeltoHandle movedX = Point_set_X(p, 10, slot());
  const NeltoHandle movedY = Point_set_Y(p, -10, slot());
  ExpectNoFailure("Point setters");
  EXPECT_EQ(ReadPt(movedX), (Ints2{13, 4}));
  EXPECT_EQ(ReadPt(movedY), (Ints2{3, -6}));
  EXPECT_EQ(ReadPt(p), (Ints2{3, 4}));
  EXPECT_EQ(ReadPt(Point_set_X(Pt(kMax, 0), 1, slot())), (Ints2{kMin, 0}));
  EXPECT_EQ(ReadPt(Point_set_Y(Pt(0, kMin), -1, slot())), (Ints2{0, kMax}));

  const NeltoHandle f = PtF(1.5f, 2.5f);
  EXPECT_EQ(ReadPtF(PointF_set_Y(f, 0.5f, slot())), F2(1.5f, 3));
  EXPECT_EQ(ReadPtF(PointF_set_X(f, -1.5f, slot())), F2(0, 2.5f));
  EXPECT_EQ(ReadPtF(PointF_set_X(PtF(-0.0f, 0), -0.0f, slot())), F2(-0.0f, 0));
  EXPECT_EQ(ReadPtF(PointF_set_X(PtF(3e38f, 0), 3e38f, slot())), F2(kInf, 0));
  EXPECT_EQ(ReadPtF(f), F2(1.5f, 2.5f));
  ExpectNoFailure("PointF setters");
}

TEST_F(PointTest, IntegerArithmeticWrapsAround) {
  struct Case {
    Ints2 point, size, sum, difference;
  } cases[] = {
      {{1, 2}, {10, 20}, {11, 22}, {-9, -18}},
      {{kMax, 0}, {1, 0}, {kMin, 0}, {kMax - 1, 0}},
      {{kMin, 0}, {1, 1}, {kMin + 1, 1}, {kMax, -1}},
      {{0, 0}, {kMin, kMin}, {kMin, kMin}, {kMin, kMin}},
  };
  using Op = NeltoHandle (*)(NeltoHandle, NeltoHandle, char**);
  for (const Case& c : cases) {
    const NeltoHandle p = Pt(c.point[0], c.point[1]), s = Sz(c.size[0], c.size[1]);
    for (Op add : {Op{&Point_op_Addition}, Op{&Point_Add}}) EXPECT_EQ(ReadPt(add(p, s, slot())), c.sum);
    for (Op sub : {Op{&Point_op_Subtraction}, Op{&Point_Subtract}})
      EXPECT_EQ(ReadPt(sub(p, s, slot())), c.difference);
  }
  ExpectNoFailure("arithmetic");
}

TEST_F(PointTest, FloatArithmeticRoundsIntegerSizesToFloatFirst) {
  using Op = NeltoHandle (*)(NeltoHandle, NeltoHandle, char**);
  const NeltoHandle p = PtF(0.5f, 0), size = Sz(16777217, -3), sizeF = SzF(0.25f, kInf);
  for (Op add : {Op{&PointF_op_Addition}, Op{&PointF_Add}}) EXPECT_EQ(ReadPtF(add(p, size, slot())), F2(16777216, -3));
  for (Op sub : {Op{&PointF_op_Subtraction}, Op{&PointF_Subtract}})
    EXPECT_EQ(ReadPtF(sub(p, size, slot())), F2(-16777216, 3));
  for (Op add : {Op{&PointF_op_AdditionPS}, Op{&PointF_AddPS}}) EXPECT_EQ(ReadPtF(add(p, sizeF, slot())), F2(0.75f, kInf));
  for (Op sub : {Op{&PointF_op_SubtractionPS}, Op{&PointF_SubtractPS}})
    EXPECT_EQ(ReadPtF(sub(p, sizeF, slot())), F2(0.25f, -kInf));
  ExpectNoFailure("float arithmetic");
  // A SizeF is no Size and a Size no SizeF.
  EXPECT_EQ(PointF_op_Addition(p, sizeF, slot()), 0);
  ExpectInvalidCast("op_Addition with a SizeF");
  EXPECT_EQ(PointF_AddPS(p, size, slot()), 0);
  ExpectInvalidCast("AddPS with a Size");
}

TEST_F(PointTest, ConversionsBetweenIntegerAndFloat) {
  EXPECT_EQ(ReadPtF(Point_op_Implicit(Pt(16777217, -3), slot())), F2(16777216, -3));
  EXPECT_EQ(ReadPtF(Point_op_Implicit(Pt(kMax, kMin), slot())), F2(2147483648.0f, -2147483648.0f));
  EXPECT_EQ(ReadSz(Point_op_Explicit(Pt(640, -480), slot())), (Ints2{640, -480}));

  struct Case {
    Floats2 from;
    Ints2 truncated, ceiling, rounded;
  } cases[] = {
      {F2(0.5f, 1.5f), {0, 1}, {1, 2}, {0, 2}},
      {F2(2.5f, -2.5f), {2, -2}, {3, -2}, {2, -2}},
      {F2(-0.5f, 0.1f), {0, 0}, {0, 1}, {0, 0}},
      {F2(-1.9f, 1.9f), {-1, 1}, {-1, 2}, {-2, 2}},
      {F2(2.7f, -2.7f), {2, -2}, {3, -2}, {3, -3}},
      {F2(3e9f, kNaN), {kMin, kMin}, {kMin, kMin}, {kMin, kMin}},
      {F2(-2147483648.0f, 2147483520.0f), {kMin, 2147483520}, {kMin, 2147483520}, {kMin, 2147483520}},
      {F2(2147483648.0f, -2147483904.0f), {kMin, kMin}, {kMin, kMin}, {kMin, kMin}},
      {F2(kInf, -kInf), {kMin, kMin}, {kMin, kMin}, {kMin, kMin}},
      {F2(0.49999997f, -0.49999997f), {0, 0}, {1, 0}, {0, 0}},
      {F2(4194304.5f, -4194305.5f), {4194304, -4194305}, {4194305, -4194305}, {4194304, -4194306}},
  };
  for (const Case& c : cases) {
    const NeltoHandle f = PtF(c.from[0].value, c.from[1].value);
    EXPECT_EQ(ReadPt(Point_Truncate(f, slot())), c.truncated) << c.from[0] << "," << c.from[1];
    EXPECT_EQ(ReadPt(Point_Ceiling(f, slot())), c.ceiling) << c.from[0] << "," << c.from[1];
    EXPECT_EQ(ReadPt(Point_Round(f, slot())), c.rounded) << c.from[0] << "," << c.from[1];
  }
  ExpectNoFailure("conversions");
  EXPECT_EQ(Point_Ceiling(Pt(1, 2), slot()), 0);
  ExpectInvalidCast("Ceiling of a Point");
}

TEST_F(PointTest, EmptinessAndEquality) {
  EXPECT_TRUE(Point_get_IsEmpty(Pt(0, 0), slot()));
  EXPECT_FALSE(Point_get_IsEmpty(Pt(0, 1), slot()));
  EXPECT_TRUE(PointF_get_IsEmpty(PtF(-0.0f, 0.0f), slot()));
  EXPECT_FALSE(PointF_get_IsEmpty(PtF(kNaN, 0), slot()));
  EXPECT_TRUE(PointF_get_IsEmpty(0, slot()));

  EXPECT_TRUE(Point_op_Equality(Pt(1, 2), Pt(1, 2), slot()));
  EXPECT_FALSE(Point_op_Inequality(Pt(1, 2), Pt(1, 2), slot()));
  EXPECT_TRUE(Point_op_Inequality(Pt(1, 2), Pt(2, 1), slot()));
  EXPECT_TRUE(Point_Equals(Pt(7, 8), Pt(7, 8), slot()));
  for (NeltoHandle other : {PtF(0, 0), Sz(0, 0), NeltoHandle{0}, NeltoHandle{0x7EADBEEF}, Rect(0, 0, 0, 0)})
    EXPECT_FALSE(Point_Equals(Pt(0, 0), other, slot()));

  const NeltoHandle nanPoint = PtF(kNaN, 1);
  EXPECT_FALSE(PointF_op_Equality(nanPoint, nanPoint, slot()));
  EXPECT_TRUE(PointF_op_Inequality(nanPoint, nanPoint, slot()));
  EXPECT_FALSE(PointF_Equals(nanPoint, nanPoint, slot()));
  EXPECT_TRUE(PointF_op_Equality(PtF(-0.0f, 1), PtF(0.0f, 1), slot()));
  EXPECT_TRUE(PointF_Equals(PtF(-0.0f, 1), PtF(0.0f, 1), slot()));
  EXPECT_FALSE(PointF_Equals(PtF(0, 0), Pt(0, 0), slot()));
  ExpectNoFailure("equality");
}

TEST_F(PointTest, HashCodesAgreeWithEquality) {
  EXPECT_EQ(Point_GetHashCode(Pt(3, -4), slot()), Point_GetHashCode(Pt(3, -4), slot()));
  EXPECT_NE(Point_GetHashCode(Pt(3, -4), slot()), Point_GetHashCode(Pt(-4, 3), slot()));
  // A Point and a Size of the same numbers share their code.
  EXPECT_EQ(Point_GetHashCode(Pt(3, -4), slot()), Size_GetHashCode(Sz(3, -4), slot()));
  EXPECT_EQ(PointF_GetHashCode(PtF(-0.0f, 1), slot()), PointF_GetHashCode(PtF(0.0f, 1), slot()));
  EXPECT_EQ(PointF_GetHashCode(PtF(kNaN, 1), slot()),
            PointF_GetHashCode(PtF(std::bit_cast<float>(0xFF812345u), 1), slot()));
  EXPECT_NE(PointF_GetHashCode(PtF(kNaN, 1), slot()), PointF_GetHashCode(PtF(1, 1), slot()));
  EXPECT_EQ(PointF_GetHashCode(0, slot()), PointF_GetHashCode(PtF(0, -0.0f), slot()));
  ExpectNoFailure("hash codes");
}

TEST_F(PointTest, OffsetsChangeNothing) {
  const NeltoHandle p = Pt(1, 2), q = Pt(3, 4);
  const size_t handles = HandleCount();
  Point_Offset(p, 10, 10, slot());
  ExpectNoFailure("Offset");
  Point_OffsetP(p, q, slot());
  ExpectNoFailure("OffsetP");
  EXPECT_EQ(HandleCount(), handles);
  EXPECT_EQ(ReadPt(p), (Ints2{1, 2}));
  EXPECT_EQ(ReadPt(q), (Ints2{3, 4}));
  Point_Offset(PtF(1, 2), 1, 1, slot());
  ExpectInvalidCast("Offset of a PointF");
  Point_OffsetP(p, Sz(1, 1), slot());
  ExpectInvalidCast("OffsetP by a Size");
}

TEST_F(PointTest, TextForms) {
  struct IntCase {
    Ints2 point;
    const char* text;
  } ints[] = {{{0, 0}, "{X=0,Y=0}"}, {{10, -3}, "{X=10,Y=-3}"}, {{kMin, kMax}, "{X=-2147483648,Y=2147483647}"}};
  for (const IntCase& c : ints) EXPECT_EQ(Take(Point_ToString(Pt(c.point[0], c.point[1]), slot())), c.text);

  struct FloatCase {
    Floats2 point;
    const char* text;
  } floats[] = {
      {F2(0, 0), "{X=0, Y=0}"},
      {F2(1.5f, -2), "{X=1.5, Y=-2}"},
      {F2(0.1f, 0), "{X=0.1, Y=0}"},
      {F2(-0.0f, 1e10f), "{X=-0, Y=1E+10}"},
      {F2(0.0001f, 0.000015f), "{X=0.0001, Y=1.5E-05}"},
      {F2(1e8f, 1e9f), "{X=100000000, Y=1E+09}"},
      {F2(kNaN, -kInf), "{X=NaN, Y=-Infinity}"},
      {F2(1.17549435e-38f, 1e-45f), "{X=1.1754944E-38, Y=1E-45}"},
      {F2(-123.456f, 100), "{X=-123.456, Y=100}"},
  };
  for (const FloatCase& c : floats)
    EXPECT_EQ(Take(PointF_ToString(PtF(c.point[0].value, c.point[1].value), slot())), c.text);
  ExpectNoFailure("ToString");
}

TEST_F(PointTest, HandleZeroReadsAsOriginAndOtherKindsFail) {
  EXPECT_EQ(Point_get_X(0, slot()), 0);
  EXPECT_EQ(Bits{PointF_get_Y(0x7EADBEEF, slot())}, Bits{0.0f});
  EXPECT_EQ(ReadPtF(PointF_Create(slot())), F2(0, 0));
  EXPECT_EQ(ReadPt(Point_Empty(slot())), (Ints2{0, 0}));
  ExpectNoFailure("zero handles");
  EXPECT_EQ(Point_get_Y(Sz(1, 2), slot()), 0);
  ExpectInvalidCast("get_Y of a Size");
  EXPECT_EQ(Bits{PointF_get_X(Pt(1, 2), slot())}, Bits{0.0f});
  ExpectInvalidCast("PointF get_X of a Point");
  EXPECT_EQ(Point_op_Addition(Pt(1, 2), Pt(1, 2), slot()), 0);
  ExpectInvalidCast("op_Addition with a Point");
  EXPECT_FALSE(Point_op_Equality(Pt(0, 0), PtF(0, 0), slot()));
  ExpectInvalidCast("op_Equality with a PointF");
}

}  // namespace
}  // namespace nelto_test
