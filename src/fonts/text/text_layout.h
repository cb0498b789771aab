// The layout of a DrawString text into lines: the text is cut into pieces
// (runs of one character class in one face, with fallback faces for what the
// font lacks), grouped into words, spaces and line breaks, fitted into lines,
// placed in the layout rectangle and turned into text-run nodes.
//
// Widths are kept as integer design-unit prefix sums per piece, so a piece cut
// anywhere measures bit for bit as FontFace::MeasureText would measure its
// text, and cutting a word wider than the line costs no re-measuring: laying
// out one long word is linear in its length.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>
#include <memory>
#include <string>
#include <vector>

#include "fonts/sized_font.h"
#include "fonts/text/emf_plus_string_format.h"
#include "drawing/values/dr_brush.h"
#include "drawing/nodes/group_node.h"

namespace nelto::fonts {
class IFontSource;
}

namespace nelto::fonts::text {

class TextSource;

// The code points of one run in one face, with their advances summed.
struct PieceText {
  std::u16string text;
  std::vector<uint32_t> offsets;  // code point i starts at offsets[i]; one more at the end
  std::vector<int64_t> advances;  // advances[i]: design units of code points [0, i)
};

// A text piece: code points [begin, end) of a run, in one font.
class TextWord {
 public:
  TextWord(std::shared_ptr<SizedFont> font, const TextSource* source, int32_t kind,
           std::shared_ptr<const PieceText> run, int32_t begin, int32_t end);

  const std::shared_ptr<SizedFont>& Font() const { return font_; }
  int32_t Kind() const { return kind_; }
  std::u16string Text() const;
  int32_t CodePointCount() const { return end_ - begin_; }
  // FontFace::MeasureText of the text without kerning, at the font's em size.
  float UnstretchedWidth() const { return WidthOf(begin_, end_); }
  // The first count code points and the rest, sharing the run.
  TextWord Head(int32_t count) const;
  TextWord Tail(int32_t count) const;
  float WidthOf(int32_t begin, int32_t end) const;
  // The measured width of the first count code points, as a piece of them would have.
  double HeadWidth(int32_t count) const;
  int32_t Begin() const { return begin_; }

  double X = 0;
  double Width = 0;

  imaging::DrawingNodePtr CreateNode() const;

 private:
  std::shared_ptr<SizedFont> font_;
  const TextSource* source_;
  int32_t kind_;
  std::shared_ptr<const PieceText> run_;
  int32_t begin_, end_;
};

struct LineMetricsMax {
  double Ascent = 0, Descent = 0, LineSpacing = 0;
};

// A word (0), a space (1) or a line break (2).
struct LayoutItem {
  int32_t Kind = 0;
  double Width = 0;
  double X = 0;
  std::vector<TextWord> Pieces;

  void SumWidth();
  LineMetricsMax Metrics() const;
  imaging::DrawingNodePtr CreateNode() const;
};

class WordSplitter {
 public:
  // A source without a font source gets no fallback faces.
  static std::vector<TextWord> Split(const TextSource& source, IFontSource* fonts);
};

class ItemListBuilder {
 public:
  static std::vector<LayoutItem> Build(const TextSource& source, IFontSource* fonts);
};

class TextLine {
 public:
  TextLine(std::vector<LayoutItem>* items, size_t first, size_t last);
  void Measure();
  // alignment: 0 near, 1 centre, 2 far, 3 justify.
  void Position(int32_t alignment, double left, double right, double boxWidth);
  std::shared_ptr<imaging::GroupNode> BuildNodes() const;

  size_t First() const { return first_; }
  size_t Last() const { return last_; }
  size_t VisibleFirst() const { return visibleFirst_; }
  size_t VisibleLast() const { return visibleLast_; }
  LineMetricsMax Metrics;
  double Stretch = 0, Fixed = 0, X = 0, Y = 0;
  bool IsShown = false;

 private:
  std::vector<LayoutItem>* items_;
  size_t first_, last_, visibleFirst_, visibleLast_;
};

struct LineWidths {
  bool IsFirstLine = true;
  double FirstLineWidth = 0, OtherLineWidth = 0;
};

// Fills lines from the items. With word splitting (the fitter the layout
// uses) a line may run 0.02 over, and a word wider than a line is cut so that
// each line gets at least one character of it; the cut pieces take their
// place in the item list without moving the items after them.
class LineFitter {
 public:
  explicit LineFitter(bool wordSplitting) : wordSplitting_(wordSplitting) {}
  // Consumes items; Items() then holds them with the cut words in place.
  std::vector<TextLine> Fit(std::vector<LayoutItem> items, LineWidths widths);
  std::vector<LayoutItem>& Items() { return out_; }

  static constexpr double kTolerance = 0.02;

 private:
  bool HasCurrent() const { return !pending_.empty() || next_ < in_.size(); }
  LayoutItem& Current() { return pending_.empty() ? in_[next_] : pending_.front(); }
  void Take();
  bool StartLine();
  bool AddWhileFits();
  void ConsumeTrailingSpaces();
  bool Overflows(double w) const { return width_ + w > maxWidth_ + (wordSplitting_ ? kTolerance : 0.0); }
  void SplitWord();

  bool wordSplitting_;
  std::vector<LayoutItem> in_;
  size_t next_ = 0;
  std::deque<LayoutItem> pending_;  // cut words, in front of in_[next_]
  std::vector<LayoutItem> out_;
  double width_ = 0, maxWidth_ = 0;
};

// Stretches pieces by the string format's tracking.
class TrackingTextMeasurer {
 public:
  explicit TrackingTextMeasurer(double tracking) : tracking_(tracking) {}
  double Tracking() const { return tracking_; }
  double MeasureWidth(const TextWord& piece) const;
  double ExtraSpacingPerChar(const TextWord& piece) const;

 private:
  double tracking_;
};

class TextSource {
 public:
  TextSource(std::u16string text, EmfPlusStringFormat format, imaging::DrBrushPtr brush,
             std::shared_ptr<SizedFont> font, bool underline);

  std::vector<std::u16string> GetParagraphs() const { return {Text}; }
  int32_t HorizontalAlignment() const;
  int32_t VerticalAlignment() const;
  double LeadingMargin() const { return static_cast<double>(Format.LeadingMargin) * Font->EmSize(); }
  double TrailingMargin() const { return static_cast<double>(Format.TrailingMargin) * Font->EmSize(); }
  double LineHeightFactor() const { return 1.0; }
  imaging::DrColor TextColour() const;
  imaging::DrColor OutlineColour() const { return imaging::DrColor::FromArgb(0); }

  std::u16string Text;
  EmfPlusStringFormat Format;
  imaging::DrBrushPtr Brush;
  std::shared_ptr<SizedFont> Font;
  TrackingTextMeasurer Measurer;
  bool Underline;
};

struct TextLayoutLines {
  std::vector<TextLine*> Lines;
  double UsedHeight = 0, MaxHeight = 0, MaxWidth = 0, OriginX = 0, OriginY = 0;
  void Add(TextLine& line);
  void MoveTo(double newTop);
};

class LaidOutText {
 public:
  static constexpr float kUnbounded = 3.4028235e38f;
  LaidOutText(EmfPlusStringFormat format, SizeF maxSize, PointF origin, SizeF boxSize);
  bool AllowsPartialLines() const { return !Format.LineLimit() && Format.Trimming == 0; }
  void AddLine(TextLine& line, int32_t alignment, double leadingMargin, double trailingMargin);
  void Finish(int32_t verticalAlignment);

  EmfPlusStringFormat Format;
  TextLayoutLines Lines;
  bool Stopped = false;
  float MaxWidth, MaxHeight, OriginX, OriginY, BoxWidth, BoxHeight;
};

struct LineFitterFactory {
  LaidOutText* LaidOut;
  IFontSource* FontSource;
  LineFitter CreateFitter() const { return LineFitter(true); }
};

class TextParagraph {
 public:
  TextParagraph(const TextSource& source, const LineFitterFactory& factory) : source_(source), factory_(factory) {}
  void Init(double maxWidth);
  void Layout(LaidOutText& laidOut);
  std::shared_ptr<imaging::GroupNode> BuildNodes() const;

  std::vector<LayoutItem> Items;
  std::vector<TextLine> Lines;

 private:
  const TextSource& source_;
  const LineFitterFactory& factory_;
};

class TextLayoutEngine {
 public:
  void Layout(const TextSource& source, const LineFitterFactory& factory);
  std::shared_ptr<imaging::GroupNode> BuildNodes() const;

  LaidOutText* LaidOut = nullptr;
  std::vector<std::unique_ptr<TextParagraph>> Paragraphs;
};

}  // namespace nelto::fonts::text
