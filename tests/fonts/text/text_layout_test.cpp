// The text layout: breaks checked against widths computed by hand from the
// faces' advances (read with fontTools), tolerance, word splitting, alignment,
// justification, line admission, vertical placement, fallback faces, the
// nodes, and the string format and units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/font_source.h"
#include "fonts/font_test_support.h"
#include "fonts/text/emf_plus_string_format.h"
#include "fonts/text/text_layout.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/text_run_node.h"

namespace nelto::fonts::text {
namespace {

using testing::FindFont;
using testing::OpenFace;
using testing::Utf8;

// Zero margins and a tracking of 1 leave a text's width equal to the sum of its advances, so
// expected values can be added up by hand. Tests change single fields from here.
EmfPlusStringFormat PlainFormat() {
  EmfPlusStringFormat format;
  format.LeadingMargin = 0;
  format.TrailingMargin = 0;
  format.Tracking = 1;
  format.Trimming = 0;
  return format;
}

// The face is opened once and shared by every font made here; only the SizedFont is new on each
// call. At an em of 2048 one design unit measures exactly 1.
std::shared_ptr<SizedFont> DejaVu(float em) {
  static const auto face = OpenFace(FindFont("/DejaVuSans.ttf"));
  return std::make_shared<SizedFont>(0, face, false, false, em);
}

// The visible range is half open and leaves out the spaces at the line's end, so the first line of
// "ab cd ab" at 5632 reads "ab cd".
std::string VisibleText(const TextParagraph& paragraph, const TextLine& line) {
  std::u16string text;
  for (size_t i = line.VisibleFirst(); i < line.VisibleLast(); ++i) {
    for (const TextWord& piece : paragraph.Items[i].Pieces) text += piece.Text();
  }
  return Utf8(text);
}

// Runs one paragraph without the engine. The height is unbounded, so only the width decides the
// breaks, and the null font source rules out fallback faces. The factory keeps a pointer to
// laidOut, which therefore has to be declared first and outlive its use.
std::vector<std::string> Lines(const std::u16string& text, double width, EmfPlusStringFormat format = PlainFormat(),
                               float em = 2048) {
  TextSource source(text, format, nullptr, DejaVu(em), false);
  LaidOutText laidOut(format, {static_cast<float>(width), LaidOutText::kUnbounded}, {0, 0}, {0, 0});
  LineFitterFactory factory{&laidOut, nullptr};
  TextParagraph paragraph(source, factory);
  paragraph.Init(width);
  std::vector<std::string> lines;
  for (const TextLine& line : paragraph.Lines) lines.push_back(VisibleText(paragraph, line));
  return lines;
}

// DejaVu Sans at an em of 2048 (its units per em): a 1255, b 1300, c 1126,
// d 1300, space 651; "ab" 2555, "cd" 2426, "ab cd" 5632.
TEST(TextLayout, LineBreaksTable) {
  using V = std::vector<std::string>;
  // In the last case the width is 5761. "abcdab" does not fit after "ab ", so it moves whole to
  // the next line; there "abcd" (4981) fits, but one more "a" would make 6236, so the cut falls
  // after "d". In the "abc" case every letter is wider than 100, and a line still takes one, or
  // the fitting could not advance.
  const struct {
    const char16_t* text;
    double width;
    V lines;
  } cases[] = {
      {u"ab cd", 2555, {"ab", "cd"}},
      {u"ab cd", 5632, {"ab cd"}},
      {u"ab cd", 5631.99, {"ab cd"}},  // within the 0.02 tolerance
      {u"ab cd", 5631, {"ab", "cd"}},
      {u"ab cd ab", 5632, {"ab cd", "ab"}},
      {u"abab", 2555, {"ab", "ab"}},       // split: "aba" is 3810
      {u"abc", 100, {"a", "b", "c"}},      // one character each at least
      {u"ab\ncd", 1e6, {"ab", "cd"}},      // a break ends the line
      {u"ab\r\n", 1e6, {"ab"}},            // no empty line after a final break
      {u"ab  cd", LaidOutText::kUnbounded, {"ab  cd"}},
      {u"   ", 100, {""}},                 // only spaces: nothing visible
      // A long word is cut only when it starts a line: 7536 wide, "abcd" is 4981.
      {u"ab abcdab", 2555 + 651 + 2555, {"ab", "abcd", "ab"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << Utf8(c.text) << " at " << c.width;
}

// The text is 5632 wide, 0.01 more than the limit. Without splitting that is enough to break the
// line, though the same text and width give one line in the table above. With the splitting flag
// set, the base fitter keeps all the items on one line.
TEST(TextLayout, BaseFitterHasNoToleranceAndSplitsNothing) {
  const auto format = PlainFormat();
  TextSource source(u"ab cd", format, nullptr, DejaVu(2048), false);
  for (bool splitting : {false, true}) {
    LineFitter fitter(splitting);
    const auto lines = fitter.Fit(ItemListBuilder::Build(source, nullptr), {true, 5631.99, 5631.99});
    EXPECT_EQ(lines.size(), splitting ? 1u : 2u);
  }
}

// Cut pieces measure exactly as MeasureText measures their text.
TEST(TextLayout, SplitWidthsMatchMeasureText) {
  EmfPlusStringFormat format = PlainFormat();
  format.Tracking = 1.03f;
  std::u16string word;
  // 7 and 26 share no factor, so the letters run through the whole alphabet (a, h, o, v, c, ...)
  // before repeating. The pieces thus differ in width, and with no space in the word each break
  // has to be a cut.
  for (int i = 0; i < 997; ++i) word += static_cast<char16_t>(u'a' + (i * 7) % 26);
  const auto font = DejaVu(12);
  TextSource source(word, format, nullptr, font, false);
  LaidOutText laidOut(format, {55, LaidOutText::kUnbounded}, {0, 0}, {0, 0});
  LineFitterFactory factory{&laidOut, nullptr};
  TextParagraph paragraph(source, factory);
  paragraph.Init(55);
  ASSERT_GT(paragraph.Lines.size(), 10u);
  std::u16string joined;
  for (const LayoutItem& item : paragraph.Items) {
    ASSERT_EQ(item.Pieces.size(), 1u);
    const std::u16string text = item.Pieces.front().Text();
    joined += text;
    bool kerned = false;
    // The comparison is exact, so the order of conversions matters: the measured float is widened
    // first and then multiplied by 1.03f widened to double, which is not the same number as the
    // double 1.03.
    const double expected =
        static_cast<double>(font->Face()->MeasureText(text, false, -1, false, kerned, 12)) * static_cast<double>(1.03f);
    EXPECT_EQ(item.Width, expected) << Utf8(text);
    EXPECT_LE(item.Width, 55 + LineFitter::kTolerance);
  }
  // Joined in order, the pieces give back the word, so no cut drops or repeats a character.
  EXPECT_EQ(joined, word);
}

// 1.1 million W of 2025 units sum past 2^31: the total is kept in 64 bits.
TEST(TextLayout, LongTextsMeasureWithoutOverflow) {
  const std::u16string text(1100000, u'W');
  const auto font = DejaVu(2048);
  bool kerned = false;
  // The product is 2227500000, and a float near that size moves in steps of 256, so the expected
  // value is rounded to 2227500032. The sum has to stay an integer until the end; adding floats
  // one by one could round differently.
  const float expected = static_cast<float>(int64_t{1100000} * 2025);
  EXPECT_EQ(font->Face()->MeasureText(text, false, -1, false, kerned, 2048), expected);
  TextSource source(text, PlainFormat(), nullptr, font, false);
  const auto items = ItemListBuilder::Build(source, nullptr);
  // Building the items never cuts a word, whatever its length; that is left to the fitting against
  // a width.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Width, static_cast<double>(expected));
}

// Both parts live in one heap object because the fitter factory holds the address of laidOut.
// Moving the unique_ptr that owns them leaves that address unchanged.
struct Placed {
  LaidOutText laidOut;
  TextLayoutEngine engine;
};

// The origin is fixed at (10, 20), which is where the 10 and 20 in the expected positions come
// from. The words refer to the source, so callers keep it alive as long as the result.
std::unique_ptr<Placed> LayOut(const TextSource& source, SizeF max, SizeF box, IFontSource* fonts = nullptr) {
  auto placed = std::unique_ptr<Placed>(new Placed{LaidOutText(source.Format, max, {10, 20}, box), {}});
  LineFitterFactory factory{&placed->laidOut, fonts};
  placed->engine.Layout(source, factory);
  return placed;
}

TEST(TextLayout, AlignmentJustificationAndAdmission) {
  auto format = PlainFormat();
  format.Alignment = 1;  // centre
  TextSource centred(u"ab cd ", format, nullptr, DejaVu(2048), false);
  auto placed = LayOut(centred, {10000, LaidOutText::kUnbounded}, {10000, 0});
  const TextParagraph& p = *placed->engine.Paragraphs[0];
  ASSERT_EQ(p.Lines.size(), 1u);
  EXPECT_EQ(p.Lines[0].X, 10);
  // Item positions are relative to the line, whose own X holds the origin's 10. The free room is
  // 10000 - 5632 = 4368, and half of it, 2184, comes before the first word; "cd" then starts at
  // 2184 + 2555 + 651 = 5390.
  EXPECT_EQ(p.Items[0].X, (10000 - 5632) * 0.5);  // trailing spaces take no room
  EXPECT_EQ(p.Items[2].X, (10000 - 5632) * 0.5 + 2555 + 651);

  // Justification stretches the spaces only.
  TextParagraph& q = *placed->engine.Paragraphs[0];
  // Position overwrites the widths and positions of the line that was just centred, so the
  // centring checks have to come first. The words take 4981 of the 10000, and the single inner
  // space grows from 651 to 5019, which puts "cd" at 7574.
  q.Lines[0].Position(3, 0, 10000, 10000);
  EXPECT_EQ(q.Items[1].Width, 10000 - 2555 - 2426);
  EXPECT_EQ(q.Items[2].X, 10000 - 2426);
  // Alignments run from 0 to 3; other values are refused, not treated as one of the known ones.
  EXPECT_THROW(q.Lines[0].Position(4, 0, 1, 1), ArgumentOutOfRangeException);

  // Admission: the second line would end 0.5 below the limit.
  const auto font = DejaVu(20);
  const IFontLineMetrics& m = font->GetLineMetrics();
  // The second line starts one line spacing down and needs its ascent and descent below that, so
  // this limit cuts it by half a unit. With trimming 0 even the third line, wholly past the limit,
  // is shown; with trimming 1 the second is refused and Stopped keeps out what follows.
  const float limit = m.LineSpacing() + m.Ascent() + m.Descent() - 0.5f;
  for (int32_t trimming : {0, 1}) {
    auto f = PlainFormat();
    f.Trimming = trimming;
    TextSource source(u"ab\ncd\nab", f, nullptr, font, false);
    auto laid = LayOut(source, {1000, limit}, {1000, limit});
    const auto& lines = laid->engine.Paragraphs[0]->Lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].IsShown);
    EXPECT_EQ(lines[1].IsShown, trimming == 0);
    EXPECT_EQ(lines[2].IsShown, trimming == 0) << "a refused line stops the rest";
    EXPECT_EQ(laid->laidOut.Stopped, trimming != 0);
    EXPECT_EQ(lines[0].Y, 20 + static_cast<double>(m.Ascent()));
  }
  // LineLimit alone also refuses; the first line always goes in.
  auto limited = PlainFormat();
  limited.Flags = 0x2000;
  TextSource tall(u"ab\ncd", limited, nullptr, font, false);
  // A height of 1 is less than any line needs, yet the first line is shown, so a box that is too
  // small still gets some text.
  auto laid = LayOut(tall, {1000, 1}, {1000, 1});
  EXPECT_TRUE(laid->engine.Paragraphs[0]->Lines[0].IsShown);
  EXPECT_FALSE(laid->engine.Paragraphs[0]->Lines[1].IsShown);
}

TEST(TextLayout, VerticalPlacement) {
  const auto font = DejaVu(20);
  const double spacing = font->GetLineMetrics().LineSpacing();
  const double ascent = font->GetLineMetrics().Ascent();
  const struct {
    int32_t lineAlignment;
    uint32_t flags;
    // With flag 2 the near and far ends change places: line alignment 0 puts the block at the
    // bottom and 2 puts it at the top.
    double offset;  // of the block's top
  } cases[] = {{0, 0, 0}, {1, 0, (100 - spacing) * 0.5}, {2, 0, 100 - spacing}, {0, 2, 100 - spacing},
               {2, 2, 0}};
  for (const auto& c : cases) {
    auto format = PlainFormat();
    format.LineAlignment = c.lineAlignment;
    format.Flags = c.flags;
    TextSource source(u"ab", format, nullptr, font, false);
    auto laid = LayOut(source, {1000, 100}, {1000, 100});
    // A line's Y is its baseline, not its top, so the ascent is added to the block's offset.
    EXPECT_DOUBLE_EQ(laid->engine.Paragraphs[0]->Lines[0].Y, 20 + c.offset + ascent) << c.lineAlignment;
  }
}

TEST(TextLayout, NodesUnderlineRightToLeftAndColour) {
  auto format = PlainFormat();
  format.Tracking = 1.5f;
  TextSource source(u"אב ab", format, std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::FromArgb(0x7F102030)),
                    DejaVu(20), true);
  auto laid = LayOut(source, {1000, 1000}, {1000, 1000});
  // The tree nests as root, paragraph, line, word and piece; a piece holds its text run first and
  // the underline, asked for by the source's last argument, second. The casts below follow that
  // order.
  const auto root = laid->engine.BuildNodes();
  ASSERT_EQ(root->ChildCount(), 1);
  const auto paragraph = std::dynamic_pointer_cast<imaging::GroupNode>(root->Children()[0]);
  const auto line = std::dynamic_pointer_cast<imaging::GroupNode>(paragraph->Children()[0]);
  ASSERT_EQ(line->ChildCount(), 3);  // word, space, word
  const auto word = std::dynamic_pointer_cast<imaging::GroupNode>(line->Children()[0]);
  const auto piece = std::dynamic_pointer_cast<imaging::GroupNode>(word->Children()[0]);
  ASSERT_EQ(piece->ChildCount(), 2);
  const auto run = std::dynamic_pointer_cast<imaging::TextRunNode>(piece->Children()[0]);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->rightToLeft);
  EXPECT_EQ(run->fillColor.Argb(), 0x7F102030);
  EXPECT_EQ(run->outlineColor.Argb(), 0);
  EXPECT_EQ(run->size.height, source.Font->GetLineMetrics().Ascent());
  // Extra spacing: (1.5 - 1) x the unstretched width / 2 code points.
  bool kerned = false;
  const float plain = source.Font->Face()->MeasureText(u"אב", false, -1, false, kerned, 20);
  // The tracking stretch is given to the run as a spacing per character, so the run's glyphs keep
  // their own widths.
  EXPECT_FLOAT_EQ(run->storedValue, static_cast<float>(0.5 * plain / 2));
  const auto underline = std::dynamic_pointer_cast<imaging::PathNode>(piece->Children()[1]);
  ASSERT_NE(underline, nullptr);
  EXPECT_FLOAT_EQ(underline->pen->width, 1.34f);
  const auto latin = std::dynamic_pointer_cast<imaging::GroupNode>(line->Children()[2]);
  // Direction is set for each run, so the Latin word stays left to right beside the Hebrew one.
  EXPECT_FALSE(std::dynamic_pointer_cast<imaging::TextRunNode>(
                   std::dynamic_pointer_cast<imaging::GroupNode>(latin->Children()[0])->Children()[0])
                   ->rightToLeft);

  TextSource black(u"a", format, nullptr, DejaVu(20), false);
  // Without a brush the text is opaque black. Argb is a signed 32-bit value, and 0xFF000000 needs
  // the cast to compare as the same bits.
  EXPECT_EQ(black.TextColour().Argb(), static_cast<int32_t>(0xFF000000u));
}

TEST(TextLayout, CjkLinesAndFallbackFaces) {
  const auto zenhei = OpenFace(FindFont("/wqy-zenhei.ttc"), 0);
  auto font = std::make_shared<SizedFont>(0, zenhei, false, true, 1024);
  // 中 and 文 are 1024 wide, a is 552: "中文a" is one word (the Latin letter
  // joins the CJK run's word), and a CJK run starts a word of its own.
  TextSource source(u"ab中文a", PlainFormat(), nullptr, font, false);
  const auto items = ItemListBuilder::Build(source, nullptr);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Width, 1024 + 1024 + 552);
  // One item can hold several pieces: the trailing "a" belongs to the same unbreakable word but
  // not to the piece with the CJK characters.
  EXPECT_EQ(Utf8(items[1].Pieces[0].Text()), "中文");

  // DejaVu Sans has no 中: it becomes a piece of its own in a face that has it.
  TextSource mixed(u"a中b", PlainFormat(), nullptr, DejaVu(12), false);
  const auto pieces = WordSplitter::Split(mixed, &FontSourceChain::Default());
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].Font(), mixed.Font);
  EXPECT_NE(pieces[1].Font()->Face(), mixed.Font->Face());
  EXPECT_TRUE(pieces[1].Font()->Face()->HasGlyph(0x4E2D));
  // The fallback font takes the em size of the source font, but it has CJK widening on although
  // the source font was made without it.
  EXPECT_EQ(pieces[1].Font()->EmSize(), 12);
  EXPECT_TRUE(pieces[1].Font()->WidenCjkMetrics());
  // Without a font source it stays in the source font.
  EXPECT_EQ(WordSplitter::Split(mixed, nullptr)[1].Font(), mixed.Font);
}

TEST(EmfPlusStringFormat, ReadUnitsAndTracking) {
  // The last four words before the trimming value at the end include floats given by their bits:
  // 0x3E800000 is 0.25, 0x3F000000 is 0.5 and 0x3FC00000 is 1.5.
  const uint32_t words[] = {0xDBC01002, 0x7000, 0x409, 1, 2, 0, 0, 0, 0, 0x3E800000, 0x3F000000, 0x3FC00000, 0};
  BoundedReader reader({reinterpret_cast<const uint8_t*>(words), sizeof words});
  const auto format = EmfPlusStringFormat::Read(reader);
  EXPECT_TRUE(format.NoWrap() && format.LineLimit() && format.NoClip());
  EXPECT_EQ(format.Alignment, 1);
  EXPECT_EQ(format.LineAlignment, 2);
  EXPECT_EQ(format.LeadingMargin, 0.25f);
  EXPECT_EQ(format.TrailingMargin, 0.5f);
  EXPECT_EQ(format.Tracking, 1.5f);
  EXPECT_EQ(format.Trimming, 0);
  // The record is used to its last byte, so one byte less must fail and not give a partly filled
  // format.
  BoundedReader shorter({reinterpret_cast<const uint8_t*>(words), sizeof words - 1});
  EXPECT_THROW(EmfPlusStringFormat::Read(shorter), EndOfStreamException);
  const EmfPlusStringFormat defaults;
  // A default format widens text by 3 percent and adds margins, which is why PlainFormat sets
  // these fields itself.
  EXPECT_EQ(defaults.Tracking, 1.03f);
  EXPECT_EQ(defaults.LeadingMargin, 1.0f / 6);
  EXPECT_EQ(defaults.Trimming, 1);

  EmfPlusUnitConverter units;
  // At the initial 96 dots per inch, 72 points, 300 document units and 25.4 millimetres are each
  // one inch. Unit 2 is already pixels and passes through unchanged.
  EXPECT_EQ(units.ToPixels(3, 72), 96.0);
  EXPECT_EQ(units.ToPixels(5, 300), 96.0);
  EXPECT_DOUBLE_EQ(units.ToPixels(6, 25.4), 96.0);
  EXPECT_EQ(units.ToPixels(2, 5), 5.0);
  EXPECT_THROW(units.ToPixels(7, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(units.ToPixels(-1, 1), ArgumentOutOfRangeException);
  const RectangleF r = units.RectToPixels(4, {1, 1, 2, 2});
  EXPECT_EQ(r.x, 96);
  EXPECT_EQ(r.width, 192);
  units.DpiX = 120;
  units.DpiY = 60;
  // With different resolutions on the two axes, a single length is converted with DpiX.
  EXPECT_EQ(units.ToPixels(4, 1), 120.0);

  auto tracked = PlainFormat();
  tracked.Tracking = 1.5f;
  TextSource source(u"", tracked, nullptr, DejaVu(2048), false);
  const TextWord empty(source.Font, &source, 0, std::make_shared<PieceText>(PieceText{u"", {0}, {0}}), 0, 0);
  // An empty word has no characters to share the extra width, so the result is 0 and not a
  // division by zero.
  EXPECT_EQ(source.Measurer.ExtraSpacingPerChar(empty), 0);
  // The last list holds running widths, one entry more than the characters, ending at 20. Tracking
  // makes that 20 x 1.5 = 30, and the extra 10 over four characters gives 2.5 each.
  const TextWord four(source.Font, &source, 0, std::make_shared<PieceText>(PieceText{u"abcd", {0, 1, 2, 3, 4}, {0, 5, 10, 15, 20}}), 0, 4);
  EXPECT_EQ(source.Measurer.MeasureWidth(four), 30);
  EXPECT_EQ(source.Measurer.ExtraSpacingPerChar(four), 2.5);
}

}  // namespace
}  // namespace nelto::fonts::text
