// The integer rectangle family through its exports: construction, edges that
// wrap at the int32 limits, the geometric tests and combinations, the float
// conversions, and the copies that setters and mutators leave alone.
#include "capi/helper.h"
#include "geometry_test_support.h"
#include "nelto/nelto.h"
#include "ocr/ocr_text.h"

namespace nelto_test {
namespace {

using RectangleTest = GeometryTest;

TEST_F(RectangleTest, ConstructorsStoreTheFieldsAsDocumented) {
  // FromLTRB keeps the corner and stores differences, so right 5 and left 10 give width -5. At the
  // limits they wrap modulo 2^32: kMax - kMin is 2^32 - 1, stored as -1, and kMin - kMax becomes
  // 1. A location of handle 0 reads as (0, 0).
  struct Case {
    const char* name;
    NeltoHandle handle;
    Ints4 expected;
  } cases[] = {
      {"Create", Rectangle_Create(slot()), {0, 0, 0, 0}},
      {"Empty", Rectangle_Empty(slot()), {0, 0, 0, 0}},
      {"CreateXYWH", Rectangle_CreateXYWH(1, -2, 30, -40, slot()), {1, -2, 30, -40}},
      {"CreateLS", Rectangle_CreateLS(Pt(5, 6), Sz(-7, 8), slot()), {5, 6, -7, 8}},
      {"CreateLS of handle 0", Rectangle_CreateLS(0, Sz(3, 4), slot()), {0, 0, 3, 4}},
      {"FromLTRB", Rectangle_FromLTRB(10, 20, 5, 25, slot()), {10, 20, -5, 5}},
      {"FromLTRB wraps", Rectangle_FromLTRB(kMin, kMax, kMax, kMin, slot()), {kMin, kMax, -1, 1}},
  };
  // The handles were made while the table was initialised, so this has to come before the loop
  // reads them.
  ExpectNoFailure("constructors");
  for (const Case& c : cases) EXPECT_EQ(ReadRect(c.handle), c.expected) << c.name;
}

TEST_F(RectangleTest, EdgesWrapAroundInThirtyTwoBits) {
  // Right is X + Width and Bottom is Y + Height, modulo 2^32: kMax + 1 is kMin, kMin - 1 is kMax,
  // and kMax + kMax is 4294967294, read as -2. Signed overflow is undefined in C++, so a plain
  // int32_t sum could not be relied on for these rows.
  struct Case {
    Ints4 rect;
    int32_t left, top, right, bottom;
  } cases[] = {
      {{1, 2, 3, 4}, 1, 2, 4, 6},
      {{kMax, 0, 1, 0}, kMax, 0, kMin, 0},
      {{0, kMin, 0, -1}, 0, kMin, 0, kMax},
      {{-5, -5, -10, -10}, -5, -5, -15, -15},
      {{kMax, kMax, kMax, kMax}, kMax, kMax, -2, -2},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = Rect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    EXPECT_EQ(Rectangle_get_Left(r, slot()), c.left);
    EXPECT_EQ(Rectangle_get_Top(r, slot()), c.top);
    EXPECT_EQ(Rectangle_get_Right(r, slot()), c.right) << c.rect[0];
    EXPECT_EQ(Rectangle_get_Bottom(r, slot()), c.bottom) << c.rect[1];
  }
  ExpectNoFailure("edges");
}

TEST_F(RectangleTest, OnlyTheAllZeroRectangleIsEmpty) {
  EXPECT_TRUE(Rectangle_get_IsEmpty(Rect(0, 0, 0, 0), slot()));
  EXPECT_TRUE(Rectangle_get_IsEmpty(0, slot()));
  // A zero size is not enough here: {5, 5, 0, 0} is not empty, and neither is a negative width.
  // This differs from RectangleF, where a width or height of zero or less makes the rectangle
  // empty.
  for (const Ints4& r : {Ints4{5, 5, 0, 0}, Ints4{0, 0, 0, 1}, Ints4{0, 0, -1, 0}, Ints4{1, 0, 0, 0}})
    EXPECT_FALSE(Rectangle_get_IsEmpty(Rect(r[0], r[1], r[2], r[3]), slot())) << r[0] << r[1] << r[2] << r[3];
  ExpectNoFailure("IsEmpty");
}

TEST_F(RectangleTest, PointContainmentIncludesOnlyTheLeftAndTopEdges) {
  // The test is X <= x < Right, and likewise for y, with Right already wrapped. At X = kMax and
  // width 1, Right is kMin, so not even the corner is inside; at kMax - 1, Right is kMax and the
  // corner is. A zero or negative width leaves no x that satisfies both sides unless the sum
  // wraps.
  struct Case {
    Ints4 rect;
    int32_t x, y;
    bool inside;
  } cases[] = {
      {{0, 0, 10, 10}, 0, 0, true},     {{0, 0, 10, 10}, 9, 9, true},    {{0, 0, 10, 10}, 10, 5, false},
      {{0, 0, 10, 10}, 5, 10, false},   {{0, 0, 10, 10}, -1, 0, false},  {{0, 0, 0, 10}, 0, 0, false},
      {{0, 0, -5, -5}, -2, -2, false},  {{kMax, 0, 1, 1}, kMax, 0, false} /* Right wraps below X */,
      {{kMax - 1, 0, 1, 1}, kMax - 1, 0, true},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = Rect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    EXPECT_EQ(Rectangle_Contains(r, c.x, c.y, slot()) != 0, c.inside) << c.x << "," << c.y;
    EXPECT_EQ(Rectangle_ContainsP(r, Pt(c.x, c.y), slot()) != 0, c.inside) << c.x << "," << c.y;
  }
  ExpectNoFailure("Contains");
}

TEST_F(RectangleTest, ContainmentOverlapIntersectionAndUnion) {
  // For "overlap" the left is max(0, 5) = 5, the right min(10, 15) = 10, the top max(0, -5) = 0
  // and the bottom min(10, 5) = 5, hence {5, 0, 5, 5}. In "right edge wraps", a ends at kMin + 8,
  // left of its own start. It therefore meets nothing, and the union takes its left and right
  // edges from b alone. Containment allows equal edges, so a zero-size rectangle on the border is
  // contained without intersecting.
  struct Case {
    const char* name;
    Ints4 a, b;
    bool contains, intersects;
    Ints4 intersection, unionOf;
  } cases[] = {
      {"itself", {0, 0, 10, 10}, {0, 0, 10, 10}, true, true, {0, 0, 10, 10}, {0, 0, 10, 10}},
      {"inside", {0, 0, 10, 10}, {2, 2, 4, 4}, true, true, {2, 2, 4, 4}, {0, 0, 10, 10}},
      {"touching edge", {0, 0, 10, 10}, {10, 0, 5, 5}, false, false, {10, 0, 0, 5}, {0, 0, 15, 10}},
      {"apart", {0, 0, 10, 10}, {20, 20, 5, 5}, false, false, {0, 0, 0, 0}, {0, 0, 25, 25}},
      {"empty operand", {0, 0, 0, 0}, {10, 10, 5, 5}, false, false, {0, 0, 0, 0}, {0, 0, 15, 15}},
      // The overlap test compares edges only, so a zero-size rectangle strictly
      // inside intersects; on an edge it does not.
      {"zero size inside", {0, 0, 10, 10}, {5, 5, 0, 0}, true, true, {5, 5, 0, 0}, {0, 0, 10, 10}},
      {"zero size on the edge", {0, 0, 10, 10}, {0, 5, 0, 0}, true, false, {0, 5, 0, 0}, {0, 0, 10, 10}},
      {"overlap", {0, 0, 10, 10}, {5, -5, 10, 10}, false, true, {5, 0, 5, 5}, {0, -5, 15, 15}},
      {"right edge wraps", {kMax - 1, 0, 10, 10}, {0, 0, 10, 10}, false, false, {0, 0, 0, 0}, {0, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    const NeltoHandle a = Rect(c.a[0], c.a[1], c.a[2], c.a[3]);
    const NeltoHandle b = Rect(c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(Rectangle_ContainsR(a, b, slot()) != 0, c.contains) << c.name;
    EXPECT_EQ(Rectangle_IntersectsWith(a, b, slot()) != 0, c.intersects) << c.name;
    EXPECT_EQ(Rectangle_IntersectsWith(b, a, slot()) != 0, c.intersects) << c.name << " (swapped)";
    // An intersection of zero width or height keeps its position, as in "touching edge". All zeros
    // come back only when the edges are truly apart, so this result cannot replace IntersectsWith.
    EXPECT_EQ(ReadRect(Rectangle_IntersectAB(a, b, slot())), c.intersection) << c.name;
    EXPECT_EQ(ReadRect(Rectangle_IntersectAB(b, a, slot())), c.intersection) << c.name << " (swapped)";
    // This Union takes just the two operands, unlike RectangleF_Union, which has a leading handle
    // before them.
    EXPECT_EQ(ReadRect(Rectangle_Union(a, b, slot())), c.unionOf) << c.name;
  }
  ExpectNoFailure("combinations");
}

TEST_F(RectangleTest, InflateMovesTheCornerAndGrowsBothSides) {
  // X becomes X - x and Width becomes Width + 2x, both wrapping. Shrinking a 1 x 1 rectangle by 1
  // gives size -1 without clamping. From X = kMin, one step left lands on kMax, and kMax + 2 is
  // kMin + 1. In the last row, doubling kMin wraps to 0, so the height stays as it was.
  struct Case {
    Ints4 rect;
    int32_t x, y;
    Ints4 expected;
  } cases[] = {
      {{10, 10, 20, 20}, 3, -2, {7, 12, 26, 16}},
      {{0, 0, 1, 1}, -1, -1, {1, 1, -1, -1}},
      {{kMin, 0, kMax, 0}, 1, 0, {kMax, 0, kMin + 1, 0}},
      {{0, kMax, 0, kMin}, 0, kMin, {0, -1, 0, kMin}},
  };
  for (const Case& c : cases) {
    const NeltoHandle r = Rect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    EXPECT_EQ(ReadRect(Rectangle_InflateRXY(r, c.x, c.y, slot())), c.expected) << c.x << "," << c.y;
    // InflateRXY returns its result in a new rectangle and must leave the source as it was.
    EXPECT_EQ(ReadRect(r), c.rect);
  }
  ExpectNoFailure("InflateRXY");
}

TEST_F(RectangleTest, FloatRectanglesConvertByEachRoundingRule) {
  // 2147483648 is 2^31, one more than int32 can hold. Floats just below it are 128 apart, so
  // 2147483520 is the largest that still fits.
  const float big = 2147483648.0f, justInside = 2147483520.0f;
  // NaN, the infinities and values out of range all become kMin, even on the positive side. A
  // plain C++ cast is undefined for these, so the conversion must give that value itself. -2^31
  // fits exactly and reaches kMin by ordinary conversion. The value 0.49999997 guards against
  // rounding by adding 0.5 first: that float sum is 1, not the wanted 0.
  struct Case {
    const char* name;
    // Round and Truncate share this signature, so one loop runs both. Ceiling takes another handle
    // and needs its own table.
    NeltoHandle (*convert)(NeltoHandle, char**);
    Floats4 from;
    Ints4 expected;
  } cases[] = {
      {"Round halves to even", &Rectangle_Round, F4(0.5f, 1.5f, 2.5f, -2.5f), {0, 2, 2, -2}},
      {"Round nearest", &Rectangle_Round, F4(2.6f, -0.5f, -1.5f, 0.49999997f), {3, 0, -2, 0}},
      {"Round limits", &Rectangle_Round, F4(justInside, -big, big, kInf), {2147483520, kMin, kMin, kMin}},
      {"Round NaN and -0", &Rectangle_Round, F4(kNaN, -0.0f, -kInf, 1e30f), {kMin, 0, kMin, kMin}},
      {"Truncate", &Rectangle_Truncate, F4(-1.9f, 1.9f, big, -big), {-1, 1, kMin, kMin}},
      {"Truncate limits", &Rectangle_Truncate, F4(justInside, kNaN, kInf, -2147483904.0f), {2147483520, kMin, kMin, kMin}},
      {"Truncate small", &Rectangle_Truncate, F4(2.7f, -2.7f, -0.5f, 0.99999994f), {2, -2, 0, 0}},
  };
  for (const Case& c : cases) {
    const NeltoHandle f = RectF(c.from[0].value, c.from[1].value, c.from[2].value, c.from[3].value);
    EXPECT_EQ(ReadRect(c.convert(f, slot())), c.expected) << c.name;
  }
  // Ceiling takes a leading handle that is never read.
  struct CeilingCase {
    // Ceiling rounds towards positive infinity: 0.1 gives 1, -2.7 gives -2, and -0.5 gives a
    // negative zero that is stored as plain 0. Range and NaN handling match the other two
    // conversions.
    Floats4 from;
    Ints4 expected;
  } ceilings[] = {
      {F4(-0.5f, 0.1f, 3e9f, kNaN), {0, 1, kMin, kMin}},
      {F4(2.1f, -2.7f, -kInf, justInside), {3, -2, kMin, 2147483520}},
      {F4(-big, -justInside, -0.0f, 1.0f), {kMin, -2147483520, 0, 1}},
  };
  for (const CeilingCase& c : ceilings) {
    const NeltoHandle f = RectF(c.from[0].value, c.from[1].value, c.from[2].value, c.from[3].value);
    // The Point would raise an invalid cast if the leading handle were checked, as op_Equality
    // does with its own.
    EXPECT_EQ(ReadRect(Rectangle_Ceiling(Pt(1, 1), f, slot())), c.expected);
    EXPECT_EQ(ReadRect(Rectangle_Ceiling(0x7EADBEEF, f, slot())), c.expected);
  }
  ExpectNoFailure("conversions");
}

TEST_F(RectangleTest, SettersAnswerNewHandlesAndLeaveTheOldValue) {
  const NeltoHandle r = Rect(1, 2, 3, 4);
  // set_Location is not among these because the integer version returns no handle; it is covered
  // with the mutators. Every row starts from the same r, so a setter that wrote into it would also
  // upset the rows after it.
  struct Case {
    const char* name;
    NeltoHandle result;
    Ints4 expected;
  } cases[] = {
      {"set_X", Rectangle_set_X(r, 10, slot()), {10, 2, 3, 4}},
      {"set_Y", Rectangle_set_Y(r, -20, slot()), {1, -20, 3, 4}},
      {"set_Width", Rectangle_set_Width(r, kMax, slot()), {1, 2, kMax, 4}},
      {"set_Height", Rectangle_set_Height(r, kMin, slot()), {1, 2, 3, kMin}},
      {"set_Size", Rectangle_set_Size(r, Sz(7, 8), slot()), {1, 2, 7, 8}},
  };
  ExpectNoFailure("setters");
  for (const Case& c : cases) {
    // A fresh handle is part of the contract: a caller that keeps using the old one goes on seeing
    // the old fields.
    EXPECT_NE(c.result, r) << c.name;
    EXPECT_EQ(ReadRect(c.result), c.expected) << c.name;
  }
  EXPECT_EQ(ReadRect(r), (Ints4{1, 2, 3, 4}));
  EXPECT_EQ(ReadPt(Rectangle_get_Location(r, slot())), (Ints2{1, 2}));
  EXPECT_EQ(ReadSz(Rectangle_get_Size(r, slot())), (Ints2{3, 4}));
}

TEST_F(RectangleTest, MutatorsWithoutResultChangeNothingAndMakeNoHandle) {
  const NeltoHandle r = Rect(1, 2, 3, 4), other = Rect(2, 3, 1, 1), p = Pt(5, 6), s = Sz(7, 8);
  // Taken once r, other, p and s exist, so that a handle made by one of the calls below shows up
  // as a difference.
  const size_t handles = HandleCount();
  Rectangle_set_Location(r, p, slot());
  ExpectNoFailure("set_Location");
  Rectangle_Intersect(r, other, slot());
  ExpectNoFailure("Intersect");
  Rectangle_Inflate(r, 100, 100, slot());
  ExpectNoFailure("Inflate");
  Rectangle_InflateS(r, s, slot());
  ExpectNoFailure("InflateS");
  Rectangle_Offset(r, p, slot());
  ExpectNoFailure("Offset");
  Rectangle_OffsetXY(r, -100, 100, slot());
  ExpectNoFailure("OffsetXY");
  EXPECT_EQ(HandleCount(), handles);
  EXPECT_EQ(ReadRect(r), (Ints4{1, 2, 3, 4}));
  EXPECT_EQ(ReadRect(other), (Ints4{2, 3, 1, 1}));
  EXPECT_EQ(ReadPt(p), (Ints2{5, 6}));
  EXPECT_EQ(ReadSz(s), (Ints2{7, 8}));

  // They still check their handles.
  struct Bad {
    const char* name;
    // The lambdas capture nothing and so convert to this plain function pointer. All get the same
    // three handles and name just the ones they use, passing one of the wrong type as receiver or
    // argument.
    void (*call)(NeltoHandle r, NeltoHandle p, NeltoHandle s, char** error);
  } bad[] = {
      {"set_Location with a Size", [](NeltoHandle r, NeltoHandle, NeltoHandle s, char** e) { Rectangle_set_Location(r, s, e); }},
      {"Intersect with a Point", [](NeltoHandle r, NeltoHandle p, NeltoHandle, char** e) { Rectangle_Intersect(r, p, e); }},
      {"Inflate on a Point", [](NeltoHandle, NeltoHandle p, NeltoHandle, char** e) { Rectangle_Inflate(p, 1, 1, e); }},
      {"InflateS with a Point", [](NeltoHandle r, NeltoHandle p, NeltoHandle, char** e) { Rectangle_InflateS(r, p, e); }},
      {"Offset with a Size", [](NeltoHandle r, NeltoHandle, NeltoHandle s, char** e) { Rectangle_Offset(r, s, e); }},
      {"OffsetXY on a Size", [](NeltoHandle, NeltoHandle, NeltoHandle s, char** e) { Rectangle_OffsetXY(s, 1, 1, e); }},
  };
  for (const Bad& b : bad) {
    // Each call is checked before the next one runs, so a failure is tied to the row that caused
    // it.
    b.call(r, p, s, slot());
    ExpectInvalidCast(b.name);
  }
  // The failing calls must leave the receiver alone too.
  EXPECT_EQ(ReadRect(r), (Ints4{1, 2, 3, 4}));
}

TEST_F(RectangleTest, EqualityAndHashCodes) {
  const NeltoHandle a = Rect(1, 2, 3, 4), same = Rect(1, 2, 3, 4), other = Rect(4, 3, 2, 1);
  // The first argument is not compared: a and same are equal whether it is 0 or a different
  // rectangle.
  EXPECT_TRUE(Rectangle_op_Equality(0, a, same, slot()));
  EXPECT_TRUE(Rectangle_op_Equality(other, a, same, slot()));
  EXPECT_FALSE(Rectangle_op_Equality(0, a, other, slot()));
  EXPECT_TRUE(Rectangle_op_Inequality(Pt(0, 0), a, other, slot()));  // never read
  // An unknown leading handle has no effect on op_Inequality. Its answer comes from the second and
  // third arguments.
  EXPECT_FALSE(Rectangle_op_Inequality(0x7EADBEEF, a, same, slot()));
  EXPECT_TRUE(Rectangle_Equals(a, same, slot()));
  EXPECT_FALSE(Rectangle_Equals(a, other, slot()));
  // The same four numbers in a RectangleF are not equal: Equals looks at the type before the
  // fields and answers false with no failure.
  EXPECT_FALSE(Rectangle_Equals(a, RectF(1, 2, 3, 4), slot()));
  // Handle 0 behaves differently on the two sides. As the argument it is no rectangle and gives
  // false; as the receiver, two lines down, it reads as the zero rectangle and equals one.
  EXPECT_FALSE(Rectangle_Equals(Rect(0, 0, 0, 0), 0, slot()));
  EXPECT_FALSE(Rectangle_Equals(Rect(0, 0, 0, 0), Pt(0, 0), slot()));
  EXPECT_TRUE(Rectangle_Equals(0, Rect(0, 0, 0, 0), slot()));
  EXPECT_EQ(Rectangle_GetHashCode(a, slot()), Rectangle_GetHashCode(same, slot()));
  // Different hashes are not promised for unequal rectangles in general. These two hold the same
  // numbers in reverse, so a hash that ignored field order, such as a plain sum, would fail.
  EXPECT_NE(Rectangle_GetHashCode(a, slot()), Rectangle_GetHashCode(other, slot()));
  EXPECT_EQ(Rectangle_GetHashCode(0, slot()), Rectangle_GetHashCode(Rect(0, 0, 0, 0), slot()));
  ExpectNoFailure("equality");

  // The checked leading handle of op_Equality must be a Rectangle.
  EXPECT_FALSE(Rectangle_op_Equality(Pt(0, 0), a, same, slot()));
  ExpectInvalidCast("op_Equality with a Point first");
}

TEST_F(RectangleTest, TextForm) {
  // Fields are printed in plain decimal with no spaces or digit grouping. kMin is worth a row
  // because its magnitude does not fit in int32, so a formatter that negates first would overflow.
  struct Case {
    Ints4 rect;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0}, "{X=0,Y=0,Width=0,Height=0}"},
      {{1, -2, 30, 40}, "{X=1,Y=-2,Width=30,Height=40}"},
      {{kMin, kMax, -1, 1000000}, "{X=-2147483648,Y=2147483647,Width=-1,Height=1000000}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Take(Rectangle_ToString(Rect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]), slot())), c.text);
  ExpectNoFailure("ToString");
}

TEST_F(RectangleTest, HandlesOfAnotherTypeFailAndUnknownOnesReadAsZero) {
  // Reading through handle 0 or an unknown handle gives zeros and no failure. The calls further
  // down pass live handles of the wrong type, which do fail.
  EXPECT_EQ(Rectangle_get_X(0, slot()), 0);
  EXPECT_EQ(Rectangle_get_Width(0x7EADBEEF, slot()), 0);
  EXPECT_EQ(Take(Rectangle_ToString(0, slot())), "{X=0,Y=0,Width=0,Height=0}");
  ExpectNoFailure("zero handles");

  const NeltoHandle p = Pt(1, 2), r = Rect(1, 2, 3, 4);
  EXPECT_EQ(Rectangle_get_X(p, slot()), 0);
  ExpectInvalidCast("get_X of a Point");
  // The RectangleF is all zeros, so a true here would mean its fields had been read. False is the
  // fallback of a failed call, and callers need the error slot to tell it from a real answer.
  EXPECT_FALSE(Rectangle_get_IsEmpty(RectF(0, 0, 0, 0), slot()));
  ExpectInvalidCast("IsEmpty of a RectangleF");
  EXPECT_EQ(Rectangle_Truncate(r, slot()), 0);
  ExpectInvalidCast("Truncate of a Rectangle");
  // The leading handle 0 is passed over; the failure comes from the second argument, which must be
  // a RectangleF.
  EXPECT_EQ(Rectangle_Ceiling(0, r, slot()), 0);
  ExpectInvalidCast("Ceiling of a Rectangle");
  EXPECT_EQ(Rectangle_CreateLS(Sz(1, 1), Sz(1, 1), slot()), 0);
  ExpectInvalidCast("CreateLS with a Size location");
  EXPECT_EQ(Rectangle_Union(r, p, slot()), 0);
  ExpectInvalidCast("Union with a Point");
  // The fallback for text is a null pointer, not an empty string.
  EXPECT_EQ(Rectangle_ToString(p, slot()), nullptr);
  ExpectInvalidCast("ToString of a Point");
}

// The box of a text block is a Rectangle handle like any other.
TEST_F(RectangleTest, TextBlockBoxIsReadByTheRectangleGetters) {
  auto block = std::make_shared<nelto::ocr::OcrTextBlock>(u"line", nelto::Rectangle{12, 34, 560, 78}, 0.9f);
  // The block is registered under its interface type, which is what get_Box is then called on.
  const NeltoHandle blockHandle = nelto::capi::Out<nelto::ocr::IOCRTextBlock>(block);
  const NeltoHandle box = IOCRTextBlock_get_Box(blockHandle, slot());
  ExpectNoFailure("get_Box");
  // Reading the box this way works only if get_Box hands out a handle of the Rectangle type
  // itself, as the getters reject other types. Right is then derived as usual, 12 + 560 = 572.
  EXPECT_EQ(ReadRect(box), (Ints4{12, 34, 560, 78}));
  EXPECT_EQ(Rectangle_get_Right(box, slot()), 572);
  EXPECT_EQ(Take(Rectangle_ToString(box, slot())), "{X=12,Y=34,Width=560,Height=78}");
  // Equals checks type as well as fields, so this also shows that the box has the same type as a
  // rectangle built through the exports.
  EXPECT_TRUE(Rectangle_Equals(box, Rect(12, 34, 560, 78), slot()));
}

}  // namespace
}  // namespace nelto_test
