/*
 * Checks the pen value type through its public fields: its defaults, the setters for dash style,
 * dash pattern and compound array, and what a clone shares with its source. Arrays are held
 * through shared pointers, so some checks compare contents and others compare the pointers to
 * prove that nothing was copied. Failures are tested with a try block that calls ADD_FAILURE when
 * nothing is thrown, which lets the handler look at the exception's parameter name or text.
 */
#include "drawing/values/dr_pen.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"

namespace nelto::imaging {
namespace {

// Dereferences the pointer, so callers compare dash lengths by value. It needs a non-null
// dashPattern, which even a default pen has, as an empty array.
std::vector<float> Pattern(const DrPen& pen) { return *pen.dashPattern; }

TEST(DrPenTest, Defaults) {
  const DrPen pen;
  EXPECT_EQ(pen.brush, nullptr);
  EXPECT_EQ(pen.width, 1);
  EXPECT_EQ(pen.miterLimit, 10);
  EXPECT_EQ(pen.dashStyle, 0);
  EXPECT_TRUE(pen.dashPattern->empty());
  EXPECT_TRUE(pen.compoundArray->empty());
  EXPECT_EQ(pen.dashOffset, 0);
  EXPECT_EQ(pen.startCap, LineCapType::Flat);
  EXPECT_EQ(pen.lineJoin, LineJoinType::Miter);
  ASSERT_NE(pen.lineEnds, nullptr);
  EXPECT_EQ(pen.lineEnds->mode, 1);
  EXPECT_EQ(pen.lineEnds->width, 0.75f);

  const DrPen withBrush(std::make_shared<DrSolidBrush>(DrColor::Black()), 2.5f);
  EXPECT_EQ(withBrush.width, 2.5f);
  EXPECT_EQ(withBrush.brush->kind, DrBrush::kSolid);
  // A null brush is refused when passed to the constructor, although a default pen holds one.
  try {
    DrPen bad(nullptr, 1);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "brush");
  }
}

TEST(DrPenTest, DashStyles) {
  DrPen pen;
  const struct {
    int32_t style;
    std::vector<float> pattern;
  } cases[] = {{1, {3, 1}}, {2, {1, 1}}, {4, {3, 1, 1, 1, 1, 1}}, {0, {}}, {3, {3, 1, 1, 1}}, {5, {3, 1, 1, 1}}};
  // One pen runs through the cases in order, so style 0 after style 4 also shows that an old
  // pattern is cleared. Style 5 has to stay last, because the checks after the loop expect its
  // pattern to be left on the pen.
  for (const auto& c : cases) {
    pen.SetDashStyle(c.style);
    EXPECT_EQ(pen.dashStyle, c.style);
    EXPECT_EQ(Pattern(pen), c.pattern) << c.style;
  }
  try {
    pen.SetDashStyle(9);
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Unknown dash style.");
  }
  // The failed call has already stored style 9 but kept the pattern of style 5, so the two fields
  // disagree after the exception.
  EXPECT_EQ(pen.dashStyle, 9);
  EXPECT_EQ(Pattern(pen), (std::vector<float>{3, 1, 1, 1}));
  // The predefined patterns are shared, not copied.
  pen.SetDashStyle(1);
  EXPECT_EQ(pen.dashPattern, DrPen::DashPattern());
}

TEST(DrPenTest, DashPatternAndCompoundArrayAreKeptAsGiven) {
  DrPen pen;
  const FloatArray pattern = std::make_shared<const std::vector<float>>(std::vector<float>{2, 2});
  pen.SetDashPattern(pattern);
  EXPECT_EQ(pen.dashStyle, LineStyle::Custom);
  EXPECT_EQ(pen.dashPattern, pattern);
  pen.SetCompoundArray(pattern);
  EXPECT_EQ(pen.compoundArray, pattern);
  // Both setters have the same signature, so one list of member pointers can cover them.
  for (auto set : {&DrPen::SetDashPattern, &DrPen::SetCompoundArray}) {
    try {
      (pen.*set)(nullptr);
      ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "value");
    }
  }
  EXPECT_EQ(pen.dashPattern, pattern);
}

TEST(DrPenTest, CloneSharesLineEndsButNotTheBrush) {
  auto brush = std::make_shared<DrSolidBrush>(DrColor::Black());
  DrPen pen(brush, 3);
  pen.SetDashStyle(2);
  pen.startCap = LineCapType::Round;
  const auto clone = pen.Clone();
  EXPECT_EQ(clone->width, 3);
  EXPECT_EQ(clone->startCap, LineCapType::Round);
  EXPECT_EQ(clone->dashStyle, 2);
  EXPECT_EQ(clone->dashPattern, pen.dashPattern);
  EXPECT_EQ(clone->compoundArray, pen.compoundArray);

  // A write through the clone shows up in the source pen, because both point to one line-ends
  // object.
  clone->lineEnds->start.type = DrLineEnd::kArrow;
  EXPECT_EQ(pen.lineEnds->start.type, DrLineEnd::kArrow);

  // Must stop the test on failure: with a shared brush, the SetColor call below would recolour the
  // source pen's brush.
  ASSERT_NE(clone->brush, pen.brush);
  static_cast<DrSolidBrush&>(*clone->brush).SetColor(DrColor::White());
  EXPECT_EQ(brush->Color(), DrColor::Black());

  const DrPen noBrush;
  EXPECT_EQ(noBrush.Clone()->brush, nullptr);
}

TEST(DrLineEndTest, ToStringAndClones) {
  DrLineEnd end;
  EXPECT_EQ(end.ToString(), u"Type:0 Length:0 Width:0");
  end.type = DrLineEnd::kCustom;
  end.length = DrLineEnd::kLarge;
  end.width = DrLineEnd::kMedium;
  auto cap = std::make_shared<PathLineCap>();
  cap->baseInset = 0.5f;
  end.customCap = cap;
  EXPECT_EQ(end.ToString(), u"Type:6 Length:2 Width:1");
  const DrLineEnd copy = end.Clone();
  EXPECT_EQ(copy.customCap, cap);  // shared
  EXPECT_EQ(cap->kind, CustomLineCap::kPathCap);

  DrLineEnds ends;
  ends.end = end;
  ends.mode = 0;
  ends.width = 2;
  const auto cloned = ends.Clone();
  cloned->end.type = DrLineEnd::kOval;
  EXPECT_EQ(ends.end.type, DrLineEnd::kCustom);
  EXPECT_EQ(cloned->mode, 0);
  EXPECT_EQ(cloned->width, 2);
  EXPECT_EQ(cloned->end.customCap, cap);
}

}  // namespace
}  // namespace nelto::imaging
