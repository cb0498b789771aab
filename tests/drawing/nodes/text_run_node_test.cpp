#include "drawing/nodes/text_run_node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drawing/nodes/node_test_support.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::RecordingVisitor;
using ::testing::ElementsAre;

// A font without a face: fixed metrics, codes unchanged.
class StubFont final : public TextRunFont {
 public:
  StubFont(float em, int32_t style, bool cjk) : em_(em), style_(style), cjk_(cjk) {}
  float RunEmSize() const override { return em_; }
  float RunAscent() const override { return 9; }
  float RunCellHeight() const override { return 12; }
  int32_t RunStyle() const override { return style_; }
  void ScaleRun(float f) override { em_ *= f; }
  float MeasureRun(std::u16string_view text) const override { return 10.0f * static_cast<float>(text.size()); }
  float RunStrikeoutPosition() const override { return 6; }
  bool RunFaceIsCjk() const override { return cjk_; }
  bool RunFaceIsItalic() const override { return false; }
  std::u16string MapRunToFaceCodes(std::u16string_view text) const override { return std::u16string(text); }
  std::shared_ptr<TextRunFont> CopyAtEmSize(float em) const override {
    return std::make_shared<StubFont>(em, style_, cjk_);
  }

 private:
  float em_;
  int32_t style_;
  bool cjk_;
};

const DrColor kFill = DrColor::FromArgb(static_cast<int32_t>(0xFF112233));

std::shared_ptr<TextRunNode> MakeRun(int32_t style, bool cjk, std::u16string text = u"abcde") {
  return std::make_shared<TextRunNode>(std::make_shared<StubFont>(20, style, cjk), kFill, DrColor::Empty(), text,
                                       PointF{10, 100}, 0.0f);
}

// The decoration lines are made for the visit and gone after it: taken down as they are seen.
class LineRecorder : public RecordingVisitor {
 public:
  std::vector<std::pair<PointF, PointF>> lines;
  float width = 0;
  void EnterPath(PathNode& path) override {
    RecordingVisitor::EnterPath(path);
    width = path.pen->width;
    EXPECT_EQ(static_cast<DrSolidBrush&>(*path.pen->brush).Color(), kFill);
  }
  void VisitPolyline(PolylineSegment& segment) override {
    RecordingVisitor::VisitPolyline(segment);
    lines.emplace_back(segment.points[0], segment.points[1]);
  }
};

std::vector<std::pair<PointF, PointF>> Lines(TextRunNode& run, LineRecorder& visitor, float* width) {
  run.Accept(visitor);
  *width = visitor.width;
  return visitor.lines;
}

TEST(TextRunNodeTest, StrikeoutLineFollowsTheRun) {
  // A 20-unit font with the strikeout bit at (10, 100), 50 wide, S = 6.
  auto run = MakeRun(8, false);
  EXPECT_EQ(run->Size().width, 50);
  LineRecorder visitor;
  float width = 0;
  const auto lines = Lines(*run, visitor, &width);
  EXPECT_THAT(visitor.calls, ElementsAre("VisitText", "EnterPath", "EnterFigure", "VisitPolyline", "LeaveFigure",
                                         "LeavePath"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, (PointF{10, 94.5f}));
  EXPECT_EQ(lines[0].second, (PointF{60, 94.5f}));
  EXPECT_EQ(width, 1);
  // On a CJK face the line sits lower.
  LineRecorder cjk;
  EXPECT_EQ(Lines(*MakeRun(8, true), cjk, &width)[0].first.y, 95.5f);
}

TEST(TextRunNodeTest, UnderlinesAndDoubleStrikeouts) {
  const struct {
    int32_t underline;
    bool doubleStrikeout;
    std::vector<float> ys;
  } cases[] = {
      {1, false, {101.5f}}, {99, false, {101.5f}}, {2, false, {101, 103}}, {4, false, {101, 103}},
      {7, false, {}},       {0, true, {94.5f, 92}}, {3, true, {101.5f, 94.5f, 92}},
  };
  for (const auto& c : cases) {
    auto run = MakeRun(0, false);
    run->underlineKind = c.underline;
    run->doubleStrikeout = c.doubleStrikeout;
    LineRecorder visitor;
    float width = 0;
    const auto lines = Lines(*run, visitor, &width);
    std::vector<float> ys;
    for (const auto& l : lines) ys.push_back(l.first.y);
    EXPECT_EQ(ys, c.ys) << c.underline << c.doubleStrikeout;
  }
}

TEST(TextRunNodeTest, BoundsItalicsAndDisplayText) {
  auto run = std::make_shared<TextRunNode>(std::make_shared<StubFont>(20, 0, false), kFill, DrColor::Empty(),
                                           u"abcd", false, PointF{5, 30}, SizeF{40, 12}, 0.0f, nullptr, false);
  const RectangleF bounds = run->GetBounds();
  EXPECT_EQ(bounds.x, 5);
  EXPECT_EQ(bounds.y, 21);
  EXPECT_EQ(bounds.width, 40);
  EXPECT_EQ(bounds.height, 12);
  run->origin = {0, 10};
  const DrMatrix italic = run->SyntheticItalicMatrix();
  EXPECT_NEAR(italic.TransformPoint({0, 0}).x, 3.490658f, 1e-5);
  EXPECT_EQ(italic.TransformPoint({5, 10}), (PointF{5, 10}));
  // Right to left reverses by code point (alef bet gimel), a pair kept whole.
  auto hebrew = std::make_shared<TextRunNode>(std::make_shared<StubFont>(20, 0, false), kFill, DrColor::Empty(),
                                              u"\u05D0\u05D1\u05D2\U0001F600", true, PointF{}, SizeF{}, 0.0f, nullptr,
                                              false);
  EXPECT_EQ(hebrew->GetDisplayText(), u"\U0001F600\u05D2\u05D1\u05D0");
  hebrew->rightToLeft = false;
  EXPECT_EQ(hebrew->GetDisplayText(), u"\u05D0\u05D1\u05D2\U0001F600");
  // Arabic with a combining mark comes back decomposed: the presentation form
  // of beh (U+FE91) is beh (U+0628) again.
  auto arabic = std::make_shared<TextRunNode>(std::make_shared<StubFont>(20, 0, false), kFill, DrColor::Empty(),
                                              u"\uFE91\u064E", true, PointF{}, SizeF{}, 0.0f, nullptr, false);
  EXPECT_EQ(arabic->GetDisplayText(), u"\u064E\u0628");
}

TEST(TextRunNodeTest, WithoutAFontTheTextWaitsAndNothingIsMeasured) {
  auto run = std::make_shared<TextRunNode>(nullptr, kFill, DrColor::Empty(), u"xyz", PointF{1, 2}, 0.0f);
  EXPECT_TRUE(run->faceText.empty());
  ASSERT_TRUE(run->sourceText);
  EXPECT_EQ(run->Size().width, 0);
  EXPECT_EQ(run->GetTop(), 2);
  LineRecorder visitor;
  run->Accept(visitor);
  EXPECT_THAT(visitor.calls, ElementsAre("VisitText"));
  // A font set later maps the kept text, and the size is measured then.
  run->font = std::make_shared<StubFont>(20, 0, false);
  EXPECT_EQ(run->GetFaceText(), u"xyz");
  EXPECT_EQ(run->Size().width, 30);
}

TEST(TextRunNodeTest, CloneOwnsFontTransformAndClip) {
  auto run = MakeRun(8, false);
  run->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 2, 3);
  run->clip = PathNode::FromRectangle({0, 0, 1, 1});
  const auto copy = std::static_pointer_cast<TextRunNode>(run->Clone());
  EXPECT_NE(copy->font, run->font);
  EXPECT_EQ(copy->font->RunEmSize(), 20);
  EXPECT_NE(copy->transform, run->transform);
  EXPECT_NE(copy->clip, run->clip);
  // Enlarged decorations use a font of em / 0.8 to one decimal: 25, t = 1.25.
  run->enlargedDecorationFont = true;
  run->transform = nullptr;
  LineRecorder visitor;
  float width = 0;
  Lines(*run, visitor, &width);
  EXPECT_EQ(width, 1.25f);
}

}  // namespace
}  // namespace nelto::imaging
