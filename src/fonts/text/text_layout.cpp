/*
 * Lays out a string into lines and builds the drawing nodes for it. WordSplitter cuts the text
 * into pieces of one character class and one font, ItemListBuilder groups the pieces into items,
 * and LineFitter hands the items out to lines. Each TextLine is only an index range over a shared
 * item list, so that list must neither grow nor move while lines refer to it.
 * TextLayoutEngine::Layout runs these steps for its paragraphs, then measures and stacks the lines
 * in LaidOutText. BuildNodes reads the resulting positions and therefore comes after Layout.
 */
#include "fonts/text/text_layout.h"

#include <algorithm>
#include <unordered_map>

#include "fonts/character_map.h"
#include "fonts/font_source.h"
#include "foundation/exception.h"
#include "foundation/unicode/script_ranges.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/text_run_node.h"

namespace nelto::fonts::text {

namespace {

// The classes are 1 for tab and space, 2 for line breaks, 3 for CJK and 0 for the rest. Codes
// above 0xFFFF fall into class 0, since the CJK test takes a single UTF-16 unit.
int32_t CharClass(int32_t c) {
  if (c == 0x09 || c == 0x20) return 1;
  if (c == 0x0A || c == 0x0D) return 2;
  if (c <= 0xFFFF && ScriptRanges::IsCjk(static_cast<char16_t>(c))) return 3;
  return 0;
}

// The offset and length count UTF-16 units, while pieces are indexed by code point; the two differ
// after the first surrogate pair.
struct CodePoint {
  int32_t code;
  uint32_t offset, length;
};

std::vector<CodePoint> CodePoints(std::u16string_view text) {
  std::vector<CodePoint> points;
  points.reserve(text.size());
  for (uint32_t i = 0; i < text.size();) {
    const char16_t u = text[i];
    // A surrogate without its partner becomes a code point of its own with length 1, so no unit of
    // the text is lost. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      points.push_back({0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00), i, 2});
      i += 2;
    } else {
      points.push_back({u, i, 1});
      ++i;
    }
  }
  return points;
}

// Tells whether the face has a real glyph for the code, so that a map answering with its default
// glyph counts as not covering it.
bool Covers(const FontFace& face, int32_t code) {
  const CharacterMap& map = face.CharacterMap();
  const GlyphInfo* glyph = map.GetGlyph(code);
  if (glyph == nullptr) return false;
  try {
    // The comparison is by address. When the map has no default glyph the call throws, and then
    // the glyph found can only be a real one.
    return glyph != &map.GetDefaultGlyph();
  } catch (const InvalidOperationException&) {
    return true;
  }
}

}  // namespace

// ---- pieces

TextWord::TextWord(std::shared_ptr<SizedFont> font, const TextSource* source, int32_t kind,
                   std::shared_ptr<const PieceText> run, int32_t begin, int32_t end)
    : font_(std::move(font)), source_(source), kind_(kind), run_(std::move(run)), begin_(begin), end_(end) {
  // Has to come after all members are set, because the measurer reads this piece's range and run.
  Width = source_->Measurer.MeasureWidth(*this);
}

std::u16string TextWord::Text() const {
  // The run holds one more offset than it has code points, so end_ may be the code point count
  // itself.
  const uint32_t from = run_->offsets[static_cast<size_t>(begin_)];
  return run_->text.substr(from, run_->offsets[static_cast<size_t>(end_)] - from);
}

// Takes the difference of two running sums, so the cost does not depend on the length. Both
// arguments index the run, not the piece. With advances 0, 500, 1100, 1600 the range 1 to 3 is
// 1100 units, which is 11 at size 10 and 1000 units per em.
float TextWord::WidthOf(int32_t begin, int32_t end) const {
  const int64_t total = run_->advances[static_cast<size_t>(end)] - run_->advances[static_cast<size_t>(begin)];
  // As FontFace::MeasureText converts its sum.
  return static_cast<float>(total) / (static_cast<float>(font_->Face()->unitsPerEm) / font_->EmSize());
}

double TextWord::HeadWidth(int32_t count) const {
  // Tracking is included so that the result can be compared with Width and the line width.
  return static_cast<double>(WidthOf(begin_, begin_ + count)) * source_->Measurer.Tracking();
}

// Head and Tail share the run and only narrow the range, so cutting a piece copies no text; the
// constructor measures each part anew.
TextWord TextWord::Head(int32_t count) const { return TextWord(font_, source_, kind_, run_, begin_, begin_ + count); }
TextWord TextWord::Tail(int32_t count) const { return TextWord(font_, source_, kind_, run_, begin_ + count, end_); }

imaging::DrawingNodePtr TextWord::CreateNode() const {
  auto group = std::make_shared<imaging::GroupNode>();
  auto run = std::make_shared<imaging::TextRunNode>();
  const std::u16string text = Text();
  run->font = font_;
  run->faceText = font_->Face()->MapToFaceCodes(text);
  run->fillColor = source_->TextColour();
  run->outlineColor = source_->OutlineColour();
  // Coordinates are relative to the item, with y = 0 on the baseline; the groups of the item and
  // the line add their own shifts.
  run->origin = {static_cast<float>(X), 0};
  run->size = {static_cast<float>(Width), font_->GetLineMetrics().Ascent()};
  run->storedValue = static_cast<float>(source_->Measurer.ExtraSpacingPerChar(*this));
  // Two UTF-16 units are enough to decode the first code point even when it is a surrogate pair.
  // That one code point decides the direction of the whole piece.
  const std::vector<CodePoint> points = CodePoints(std::u16string_view(text).substr(0, 2));
  const int32_t first = points.empty() ? 0 : points.front().code;
  run->rightToLeft = (first <= 0xFFFF && ScriptRanges::IsHebrew(static_cast<char16_t>(first))) ||
                     ScriptRanges::IsArabic(first);
  group->AddChild(run);
  if (source_->Underline) {
    // Positive y lies below the baseline: at size 10 the line is centred 1.08 below it and is 0.67
    // thick.
    const float y = 0.108f * font_->EmSize();
    auto line = imaging::PathNode::FromLine({static_cast<float>(X), y}, {static_cast<float>(X + Width), y});
    line->pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(source_->TextColour()),
                                                 0.067f * font_->EmSize());
    group->AddChild(line);
  }
  return group;
}

// ---- cutting and grouping

std::vector<TextWord> WordSplitter::Split(const TextSource& source, IFontSource* fonts) {
  std::vector<TextWord> pieces;
  const std::vector<CodePoint> points = CodePoints(source.Text);
  const std::shared_ptr<SizedFont>& font = source.Font;
  const FontFace& face = *font->Face();
  // Holds one font per missing code, so a repeated character is looked up once. A failed search is
  // remembered as the source font.
  std::unordered_map<int32_t, std::shared_ptr<SizedFont>> fallbacks;
  const auto fallbackFor = [&](int32_t code) -> std::shared_ptr<SizedFont> {
    if (fonts == nullptr) return font;
    auto [it, added] = fallbacks.try_emplace(code);
    if (added) {
      auto found = fonts->Families().FindFaceForChar(&face, code, true, u"");
      it->second = found ? std::make_shared<SizedFont>(font->Style(), found, false, true, font->EmSize()) : font;
    }
    return it->second;
  };
  // Requires to > from, because the last code point is read through points[to - 1]. Offsets count
  // from the start of the run, and both arrays get a closing entry for the end.
  const auto makeRun = [&](size_t from, size_t to, const FontFace& runFace) {
    auto run = std::make_shared<PieceText>();
    const uint32_t start = points[from].offset;
    const uint32_t stop = points[to - 1].offset + points[to - 1].length;
    run->text = source.Text.substr(start, stop - start);
    run->offsets.reserve(to - from + 1);
    run->advances.reserve(to - from + 1);
    int64_t sum = 0;
    for (size_t i = from; i < to; ++i) {
      run->offsets.push_back(points[i].offset - start);
      run->advances.push_back(sum);
      sum += runFace.GetAdvance(points[i].code);
    }
    run->offsets.push_back(stop - start);
    run->advances.push_back(sum);
    return run;
  };
  // Must precede the call below, since makeRun cannot take an empty range.
  if (points.empty()) return pieces;
  // Pieces in the source font share one run over the whole text; only
  // fallback pieces get runs of their own.
  const std::shared_ptr<const PieceText> whole = makeRun(0, points.size(), face);
  const auto emit = [&](size_t from, size_t to, int32_t kind, const std::shared_ptr<SizedFont>& pieceFont) {
    // The comparison is between pointers, so a code for which no fallback was found also uses the
    // shared run. In that run the indices are positions in the whole text; in a run of its own a
    // piece starts at 0.
    if (pieceFont == font) {
      pieces.emplace_back(font, &source, kind, whole, static_cast<int32_t>(from), static_cast<int32_t>(to));
    } else {
      pieces.emplace_back(pieceFont, &source, kind, makeRun(from, to, *pieceFont->Face()), 0,
                          static_cast<int32_t>(to - from));
    }
  };
  for (size_t i = 0; i < points.size();) {
    const int32_t kind = CharClass(points[i].code);
    size_t end = i;
    while (end < points.size() && CharClass(points[end].code) == kind) ++end;
    // Adjacent CR and LF characters form one piece, so CR LF ends one line. Breaks skip the
    // coverage test and keep the source font.
    if (kind == 2) {
      emit(i, end, 2, font);
      i = end;
      continue;
    }
    for (size_t sub = i; sub < end;) {
      // Each uncovered code point becomes a piece of its own, while covered neighbours stay
      // together: five letters with the third one missing give pieces of 2, 1 and 2 letters.
      if (!Covers(face, points[sub].code)) {
        emit(sub, sub + 1, kind, fallbackFor(points[sub].code));
        ++sub;
        continue;
      }
      size_t stop = sub + 1;
      while (stop < end && Covers(face, points[stop].code)) ++stop;
      emit(sub, stop, kind, font);
      sub = stop;
    }
    i = end;
  }
  return pieces;
}

// Sets each piece's X relative to the item: widths 12 and 8 give X of 0 and 12 and a total of 20.
// It must be called again whenever Pieces changes.
void LayoutItem::SumWidth() {
  Width = 0;
  for (TextWord& piece : Pieces) {
    piece.X = Width;
    Width += piece.Width;
  }
}

LineMetricsMax LayoutItem::Metrics() const {
  LineMetricsMax m;
  for (const TextWord& piece : Pieces) {
    const IFontLineMetrics& lm = piece.Font()->GetLineMetrics();
    m.Ascent = std::max(m.Ascent, static_cast<double>(lm.Ascent()));
    m.Descent = std::max(m.Descent, static_cast<double>(lm.Descent()));
    m.LineSpacing = std::max(m.LineSpacing, static_cast<double>(lm.LineSpacing()));
  }
  return m;
}

imaging::DrawingNodePtr LayoutItem::CreateNode() const {
  auto group = std::make_shared<imaging::GroupNode>();
  group->transform = std::make_shared<DrMatrix>();
  group->transform->TranslatePrepend(static_cast<float>(X), 0);
  for (const TextWord& piece : Pieces) group->AddChild(piece.CreateNode());
  return group;
}

std::vector<LayoutItem> ItemListBuilder::Build(const TextSource& source, IFontSource* fonts) {
  std::vector<LayoutItem> items;
  for (TextWord& piece : WordSplitter::Split(source, fonts)) {
    const int32_t kind = piece.Kind();
    // CJK pieces become items of kind 0, so fitting treats them as words.
    const int32_t itemKind = kind == 3 ? 0 : kind;
    bool start = items.empty();
    if (!start) {
      const int32_t previous = items.back().Kind;
      // The test uses the piece's own kind, so a CJK piece opens a new item even after a word,
      // which allows a line to end before it. A class 0 piece following CJK joins that item, and
      // class 0 pieces split by font fallback stay one word.
      start = previous == 2 || (previous == 0 && kind != 0) || (previous == 1 && kind != 1);
    }
    if (start) items.push_back(LayoutItem{itemKind, 0, 0, {}});
    // A break item is kept without pieces, so it has no width and draws nothing.
    if (itemKind != 2) items.back().Pieces.push_back(std::move(piece));
  }
  for (LayoutItem& item : items) item.SumWidth();
  return items;
}

// ---- fitting

void LineFitter::Take() {
  // The width must be read before the item is moved out below. Pending items, left by SplitWord,
  // go before the rest of the input.
  width_ += Current().Width;
  if (pending_.empty()) {
    out_.push_back(std::move(in_[next_++]));
  } else {
    out_.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
}

std::vector<TextLine> LineFitter::Fit(std::vector<LayoutItem> items, LineWidths widths) {
  in_ = std::move(items);
  next_ = 0;
  pending_.clear();
  out_.clear();
  out_.reserve(in_.size());
  // Lines are noted as index pairs while out_ is still being filled and become TextLine objects at
  // the end.
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t lineStart = 0;
  while (HasCurrent()) {
    maxWidth_ = widths.IsFirstLine ? widths.FirstLineWidth : widths.OtherLineWidth;
    widths.IsFirstLine = false;
    // Either call returns true when it took a break, which ends the line at once. Spaces after a
    // break therefore belong to the next line.
    if (!StartLine() && !AddWhileFits()) ConsumeTrailingSpaces();
    if (out_.size() > lineStart) ranges.emplace_back(lineStart, out_.size());
    lineStart = out_.size();
    width_ = 0;
  }
  in_.clear();
  // Lines refer to the final list, which no longer grows.
  std::vector<TextLine> lines;
  lines.reserve(ranges.size());
  for (const auto& [first, last] : ranges) lines.emplace_back(&out_, first, last);
  return lines;
}

bool LineFitter::StartLine() {
  // With word splitting the first item is taken whatever its width, after an overlong word has
  // been cut. As each line takes at least one item and each cut keeps at least one code point, the
  // loop in Fit comes to an end.
  if (wordSplitting_) {
    if (Current().Kind == 2) {
      Take();
      return true;
    }
    if (Current().Width > maxWidth_) SplitWord();
    Take();
    return false;
  }
  // Without word splitting, leading spaces are taken along with the first word, and that word
  // stays whole even if it is wider than the line.
  while (HasCurrent()) {
    const int32_t kind = Current().Kind;
    Take();
    if (kind == 2) return true;
    if (kind == 0) return false;
  }
  return false;
}

bool LineFitter::AddWhileFits() {
  while (HasCurrent()) {
    // The break is stored in the line it ends and needs no room, so it is tested before the width.
    if (Current().Kind == 2) {
      Take();
      return true;
    }
    // A word that does not fit is left for the next line, where StartLine may cut it.
    if (Overflows(Current().Width)) return false;
    Take();
  }
  return false;
}

void LineFitter::ConsumeTrailingSpaces() {
  // Trailing spaces normally stay on the line even past its width, as TextLine leaves them out of
  // the visible range. If the line is already too wide, they move on to the next one.
  if (wordSplitting_ && width_ > maxWidth_) return;
  while (HasCurrent() && Current().Kind == 1) Take();
}

void LineFitter::SplitWord() {
  LayoutItem& word = Current();
  // Spaces are never cut: a run of spaces wider than the line keeps its line.
  if (word.Kind != 0 || word.Width <= maxWidth_) return;
  LayoutItem first{0, 0, 0, {}};
  LayoutItem rest{0, 0, 0, {}};
  // s is the width filled by whole pieces so far, and p ends up as the index of the first piece
  // not yet handed out.
  double s = 0;
  size_t p = 0;
  for (; p < word.Pieces.size(); ++p) {
    TextWord& piece = word.Pieces[p];
    if (s + piece.Width <= maxWidth_) {
      s += piece.Width;
      first.Pieces.push_back(std::move(piece));
      continue;
    }
    if (piece.Kind() == 1) {
      first.Pieces.push_back(std::move(piece));
      ++p;
      break;
    }
    // The longest head that fits the room, at least one code point. Advances
    // are never negative, so the scan stops at the first code point over.
    const double room = maxWidth_ - s;
    const int32_t count = piece.CodePointCount();
    // Starting at 1 guarantees progress on a line narrower than one character. With room 25 and
    // characters 10 wide, the heads measure 10, 20 and 30, so fit ends at 2.
    int32_t fit = 1;
    while (fit < count && room >= piece.HeadWidth(fit + 1)) ++fit;
    first.Pieces.push_back(piece.Head(fit));
    if (fit < count) rest.Pieces.push_back(piece.Tail(fit));
    ++p;
    break;
  }
  for (; p < word.Pieces.size(); ++p) rest.Pieces.push_back(std::move(word.Pieces[p]));
  if (rest.Pieces.empty()) {
    // Everything fitted after all: the items stay as they were.
    word.Pieces = std::move(first.Pieces);
    word.SumWidth();
    return;
  }
  first.SumWidth();
  rest.SumWidth();
  // Drops the original item from whichever list it came from. The reference word must not be used
  // after this point.
  if (pending_.empty()) {
    ++next_;
  } else {
    pending_.pop_front();
  }
  // The rest goes in first so that the head ends up in front and is taken next. A rest that is
  // still too wide is cut again on the following line.
  pending_.push_front(std::move(rest));
  pending_.push_front(std::move(first));
}

// ---- lines

TextLine::TextLine(std::vector<LayoutItem>* items, size_t first, size_t last)
    : items_(items), first_(first), last_(last), visibleFirst_(first), visibleLast_(first) {
  // The visible range runs from the first word to just past the last one: kinds 1, 0, 1, 0, 1, 2
  // give items 1 to 3. A line without words gets an empty range.
  size_t a = first, b = last;
  while (a < b && (*items_)[a].Kind != 0) ++a;
  while (b > a && (*items_)[b - 1].Kind != 0) --b;
  visibleFirst_ = a;
  visibleLast_ = b;
}

void TextLine::Measure() {
  // Stretch sums the visible spaces and Fixed the visible words. This has to run before Position,
  // which relies on both and may change the space widths.
  Stretch = 0;
  Fixed = 0;
  for (size_t i = visibleFirst_; i < visibleLast_; ++i) {
    const LayoutItem& item = (*items_)[i];
    if (item.Kind == 1) {
      Stretch += item.Width;
    } else if (item.Kind == 0) {
      Fixed += item.Width;
    } else if (item.Kind != 2) {
      throw ArgumentOutOfRangeException("kind");
    }
  }
  Metrics = {};
  // The heights cover the whole range, not just the visible part, so a line holding only spaces
  // still has a height.
  for (size_t i = first_; i < last_; ++i) {
    const LineMetricsMax m = (*items_)[i].Metrics();
    Metrics.Ascent = std::max(Metrics.Ascent, m.Ascent);
    Metrics.Descent = std::max(Metrics.Descent, m.Descent);
    Metrics.LineSpacing = std::max(Metrics.LineSpacing, m.LineSpacing);
  }
}

void TextLine::Position(int32_t alignment, double left, double right, double /*boxWidth*/) {
  X = left;
  const double avail = right - left;
  // With 100 available, Fixed 60 and Stretch 20, free is 20 and centring shifts by 10. If the line
  // is too wide, free is negative and centred text overhangs on both sides.
  const double free = avail - (Stretch + Fixed);
  double offset = 0;
  switch (alignment) {
    case 0:
      break;
    case 1:
      offset = free * 0.5;
      break;
    case 2:
      offset = free;
      break;
    case 3:
      if (Stretch > 0) {
        // Widens the spaces until the line fills the width: (100 - 60) / 20 = 2 doubles them. A
        // line without visible spaces stays at the left.
        const double factor = (avail - Fixed) / Stretch;
        for (size_t i = visibleFirst_; i < visibleLast_; ++i) {
          if ((*items_)[i].Kind == 1) (*items_)[i].Width *= factor;
        }
      }
      break;
    default:
      throw ArgumentOutOfRangeException("alignment");
  }
  // Item positions are relative to X of the line and are set after any stretching, so that they
  // include the new widths.
  for (size_t i = visibleFirst_; i < visibleLast_; ++i) {
    (*items_)[i].X = offset;
    offset += (*items_)[i].Width;
  }
}

std::shared_ptr<imaging::GroupNode> TextLine::BuildNodes() const {
  auto group = std::make_shared<imaging::GroupNode>();
  group->transform = std::make_shared<DrMatrix>();
  // Y is the baseline, which the pieces take as their y = 0.
  group->transform->TranslatePrepend(static_cast<float>(X), static_cast<float>(Y));
  for (size_t i = visibleFirst_; i < visibleLast_; ++i) {
    if ((*items_)[i].Kind != 2) group->AddChild((*items_)[i].CreateNode());
  }
  return group;
}

// ---- source and laid-out text

double TrackingTextMeasurer::MeasureWidth(const TextWord& piece) const {
  return static_cast<double>(piece.UnstretchedWidth()) * tracking_;
}

double TrackingTextMeasurer::ExtraSpacingPerChar(const TextWord& piece) const {
  const int32_t count = piece.CodePointCount();
  if (count == 0) return 0;
  // Spreads the width added by tracking evenly: factor 1.03 on a piece 100 wide with 10 code
  // points gives 0.3 each.
  return (tracking_ - 1) * static_cast<double>(piece.UnstretchedWidth()) / count;
}

TextSource::TextSource(std::u16string text, EmfPlusStringFormat format, imaging::DrBrushPtr brush,
                       std::shared_ptr<SizedFont> font, bool underline)
    : Text(std::move(text)),
      Format(format),
      Brush(std::move(brush)),
      Font(std::move(font)),
      Measurer(static_cast<double>(format.Tracking)),
      Underline(underline) {
  // Tests the member, because the parameter has already been moved from.
  if (!Font) throw ArgumentNullException("font");
}

int32_t TextSource::HorizontalAlignment() const {
  // Values other than 1 and 2 count as 0, so Position gets no value it would reject.
  return Format.Alignment == 1 ? 1 : Format.Alignment == 2 ? 2 : 0;
}

int32_t TextSource::VerticalAlignment() const {
  int32_t v = Format.LineAlignment == 1 ? 1 : Format.LineAlignment == 2 ? 2 : 0;
  // Vertical text swaps 0 and 2 and leaves the centre as it is.
  if (Format.Vertical() && v != 1) v = 2 - v;
  return v;
}

imaging::DrColor TextSource::TextColour() const {
  // The kind is tested before the cast; a missing brush or one that is not solid gives opaque
  // black.
  if (Brush && Brush->kind == imaging::DrBrush::kSolid) {
    return static_cast<const imaging::DrSolidBrush&>(*Brush).Color();
  }
  return imaging::DrColor::FromArgb(static_cast<int32_t>(0xFF000000u));
}

void TextLayoutLines::Add(TextLine& line) {
  // The baseline lies one ascent below the height used so far: with ascent 9 and spacing 12, the
  // first two lines sit at 9 and 21 below the origin. The pointer is kept for MoveTo, so the line
  // must stay at its address.
  line.Y = OriginY + UsedHeight + line.Metrics.Ascent;
  UsedHeight += line.Metrics.LineSpacing;
  Lines.push_back(&line);
}

void TextLayoutLines::MoveTo(double newTop) {
  const double delta = newTop - OriginY;
  for (TextLine* line : Lines) line->Y += delta;
  OriginY = newTop;
}

LaidOutText::LaidOutText(EmfPlusStringFormat format, SizeF maxSize, PointF origin, SizeF boxSize)
    : Format(format),
      MaxWidth(maxSize.width),
      MaxHeight(maxSize.height),
      OriginX(origin.x),
      OriginY(origin.y),
      BoxWidth(boxSize.width),
      BoxHeight(boxSize.height) {
  Lines.MaxHeight = MaxHeight;
  Lines.MaxWidth = MaxWidth;
  Lines.OriginX = OriginX;
  Lines.OriginY = OriginY;
}

void LaidOutText::AddLine(TextLine& line, int32_t alignment, double leadingMargin, double trailingMargin) {
  // Cleared first, so that a line turned away below is left out by BuildNodes.
  line.IsShown = false;
  if (Stopped) return;
  // The test uses ascent plus descent, not the line spacing, and the first line is accepted even
  // if it is too tall. With a maximum of 30, ascent 9, descent 3 and spacing 12, the third line
  // needs 36 and stops the layout for all later lines.
  if (!AllowsPartialLines() && !Lines.Lines.empty() &&
      Lines.UsedHeight + line.Metrics.Ascent + line.Metrics.Descent > Lines.MaxHeight) {
    Stopped = true;
    return;
  }
  Lines.Add(line);
  line.IsShown = true;
  line.Position(alignment, static_cast<double>(OriginX) + leadingMargin,
                static_cast<double>(OriginX) + static_cast<double>(BoxWidth) - trailingMargin, BoxWidth);
}

void LaidOutText::Finish(int32_t verticalAlignment) {
  // Needs the final UsedHeight, so it runs after the last AddLine. A box of 100 with 40 used
  // shifts by 30 when centred and by 60 at the far end; taller text gets a negative shift and
  // starts above the origin.
  double offset = 0;
  if (verticalAlignment == 1) offset = (static_cast<double>(BoxHeight) - Lines.UsedHeight) * 0.5;
  if (verticalAlignment == 2) offset = static_cast<double>(BoxHeight) - Lines.UsedHeight;
  Lines.MoveTo(static_cast<double>(OriginY) + offset);
}

// ---- paragraphs and the engine

void TextParagraph::Init(double maxWidth) {
  // Both margins are taken off here, and the same width serves the first and the later lines.
  const double w = maxWidth - source_.LeadingMargin() - source_.TrailingMargin();
  LineFitter fitter = factory_.CreateFitter();
  Lines = fitter.Fit(ItemListBuilder::Build(source_, factory_.FontSource), LineWidths{true, w, w});
  Items = std::move(fitter.Items());
  // The lines point into the fitter's list, which moved here with its storage.
  for (TextLine& line : Lines) line = TextLine(&Items, line.First(), line.Last());
}

void TextParagraph::Layout(LaidOutText& laidOut) {
  for (TextLine& line : Lines) {
    // AddLine needs the metrics for its height test and passes the line on to Position, so
    // measuring comes first. It keeps a pointer to the line, so Lines must not be resized
    // afterwards.
    line.Measure();
    laidOut.AddLine(line, source_.HorizontalAlignment(), source_.LeadingMargin(), source_.TrailingMargin());
  }
}

std::shared_ptr<imaging::GroupNode> TextParagraph::BuildNodes() const {
  auto group = std::make_shared<imaging::GroupNode>();
  for (const TextLine& line : Lines) {
    if (line.IsShown) group->AddChild(line.BuildNodes());
  }
  return group;
}

void TextLayoutEngine::Layout(const TextSource& source, const LineFitterFactory& factory) {
  LaidOut = factory.LaidOut;
  Paragraphs.clear();
  for (size_t i = 0; i < source.GetParagraphs().size(); ++i) {
    // Held by pointer, so a paragraph and its Items keep their address while the vector grows.
    auto paragraph = std::make_unique<TextParagraph>(source, factory);
    paragraph->Init(LaidOut->MaxWidth);
    Paragraphs.push_back(std::move(paragraph));
  }
  // The paragraphs share one LaidOutText, so their lines stack in this order, and Finish moves
  // them all together at the end.
  for (auto& paragraph : Paragraphs) paragraph->Layout(*LaidOut);
  LaidOut->Finish(source.VerticalAlignment());
}

std::shared_ptr<imaging::GroupNode> TextLayoutEngine::BuildNodes() const {
  auto group = std::make_shared<imaging::GroupNode>();
  for (const auto& paragraph : Paragraphs) group->AddChild(paragraph->BuildNodes());
  return group;
}

}  // namespace nelto::fonts::text
