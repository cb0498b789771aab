// TrueType glyph outlines ('glyf' through 'loca'), simple and composite, read
// into contours at 1/20480 em, and the rewrite of 'glyf', 'loca' and 'hmtx'
// for a subset of glyphs.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "foundation/dr_matrix.h"
#include "drawing/nodes/node_geometry_glyph.h"

namespace nelto::imaging {
class PathNode;
}

namespace nelto::fonts {

// The points of one glyph, all its contours in one list, in contour units:
// a design-unit value v is round(v x 1024 / unitsPerEm x 20), one em 20480.
class GlyphContour {
 public:
  explicit GlyphContour(int32_t unitsPerEm);

  const imaging::GlyphContourPoint& AddPoint(int32_t x, int32_t y, bool onCurve, bool endsContour, bool absolute);
  // Shifts every point so that the smallest point lies at (x, y) design units.
  void MoveTo(int32_t x, int32_t y);
  const imaging::GlyphContourPoint* GetPoint(int32_t i) const;
  int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
  // Room for count more points, growing geometrically so that many small
  // components do not reallocate once each.
  void ReservePoints(int32_t count);
  const std::vector<imaging::GlyphContourPoint>& Points() const { return points_; }
  imaging::GlyphContour ToOutline() const { return imaging::GlyphContour(points_); }
  // The outline without a copy of its points; this contour is left empty.
  imaging::GlyphContour TakeOutline() { return imaging::GlyphContour(std::move(points_)); }

  float scale;
  int32_t currentX = 0, currentY = 0;
  int32_t minX = INT32_MAX, minY = INT32_MAX;

 private:
  int32_t ToUnits(int32_t v) const;
  std::vector<imaging::GlyphContourPoint> points_;
};

// Defined here so that the glyph reader's per-point loop inlines them.
inline int32_t GlyphContour::ToUnits(int32_t v) const {
  const float scaled = static_cast<float>(v) * scale;
  // Halves round to even (the default rounding mode).
  const double units = std::rint(static_cast<double>(scaled) * 20.0);
  if (!(units >= INT32_MIN && units <= INT32_MAX)) return 0;
  return static_cast<int32_t>(units);
}

inline const imaging::GlyphContourPoint& GlyphContour::AddPoint(int32_t x, int32_t y, bool onCurve,
                                                                bool endsContour, bool absolute) {
  const int32_t sx = ToUnits(x), sy = ToUnits(y);
  // Wrapping arithmetic: hostile steps must not be undefined behaviour.
  const auto sub = [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); };
  const auto add = [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); };
  const int32_t dx = absolute ? sub(sx, currentX) : sx;
  const int32_t dy = absolute ? sub(sy, currentY) : sy;
  currentX = add(currentX, dx);
  currentY = add(currentY, dy);
  // A one-point contour right after a contour end is dropped.
  if (!points_.empty() && points_.back().endOfContour && endsContour) return points_.back();
  minX = std::min(minX, currentX);
  minY = std::min(minY, currentY);
  // Filled in place: a point built field by field on the stack and then
  // copied whole stalls the copy until every field has been stored.
  imaging::GlyphContourPoint& point = points_.emplace_back();
  point.x = currentX;
  point.y = currentY;
  point.dx = dx;
  point.dy = dy;
  point.onCurve = onCurve;
  point.endOfContour = endsContour;
  return point;
}

// The header every glyph starts with.
struct GlyphHeader {
  static constexpr uint64_t kNumberOfContours = 0, kXMin = 2, kYMin = 4, kXMax = 6, kYMax = 8, kSize = 10;
};

// The flags of a simple glyph's points.
struct SimpleGlyphFlag {
  enum : uint8_t {
    ON_CURVE_POINT = 0x01,
    X_SHORT_VECTOR = 0x02,
    Y_SHORT_VECTOR = 0x04,
    // A count byte follows: the flag stands for that many more points.
    REPEAT_FLAG = 0x08,
    // With the short bit: the byte is positive; without it: the step is 0.
    X_IS_SAME_OR_POSITIVE_X_SHORT_VECTOR = 0x10,
    Y_IS_SAME_OR_POSITIVE_Y_SHORT_VECTOR = 0x20,
    OVERLAP_SIMPLE = 0x40,
  };
};

// The flags of a composite glyph's component records.
struct CompositeGlyphFlag {
  enum : uint16_t {
    ARG_1_AND_2_ARE_WORDS = 0x0001,
    // The arguments are an offset; without it they are point numbers to match.
    ARGS_ARE_XY_VALUES = 0x0002,
    ROUND_XY_TO_GRID = 0x0004,
    WE_HAVE_A_SCALE = 0x0008,
    MORE_COMPONENTS = 0x0020,
    WE_HAVE_AN_X_AND_Y_SCALE = 0x0040,
    WE_HAVE_A_TWO_BY_TWO = 0x0080,
    // After the last record: instructions for the whole composite.
    WE_HAVE_INSTRUCTIONS = 0x0100,
    USE_MY_METRICS = 0x0200,
    OVERLAP_COMPOUND = 0x0400,
    SCALED_COMPONENT_OFFSET = 0x0800,
    UNSCALED_COMPONENT_OFFSET = 0x1000,
  };
};

// One component record of a composite glyph, as stored.
struct GlyphComponent {
  uint16_t flags = 0;
  uint16_t glyphIndex = 0;
  // Signed words or signed bytes, as ARG_1_AND_2_ARE_WORDS says.
  int32_t arg1 = 0, arg2 = 0;
  // The 2.14 values of the transform the flags announce: one scale (xx),
  // x and y scales (xx, yy), or a two-by-two matrix (xx, xy, yx, yy).
  float xx = 1, xy = 0, yx = 0, yy = 1;
  // The whole record, flags first.
  std::span<const uint8_t> bytes;
  // Where the glyph index lies in the record.
  static constexpr uint64_t kGlyphIndexAt = 2;
};

// Reads the component records of a composite glyph from the reader's
// position, just after the glyph header, up to the record without
// MORE_COMPONENTS, calling visit on each once it is read whole; leaves the
// reader after the last record and returns that record's flags.
uint16_t ForEachGlyphComponent(BoundedReader& r, const std::function<void(const GlyphComponent&)>& visit);

// (old glyph index, new glyph index) pairs in ascending old order.
using GlyphMapping = std::vector<std::pair<int32_t, int32_t>>;

class GlyfTable {
 public:
  // Composite glyphs may name other composites; deeper than this is refused,
  // so a glyph that names itself cannot exhaust the stack.
  static constexpr int32_t kMaxComponentDepth = 16;
  // All contours of one glyph with its components.
  static constexpr int32_t kMaxPoints = 1 << 20;
  // Components read for one glyph, counted at every level: a few bytes of
  // composites naming the one below many times each would otherwise fan out
  // to billions of visits within the depth cap (empty components add no
  // points, so the point cap does not stop them).
  static constexpr int32_t kMaxComponentVisits = 1 << 16;

  GlyfTable(const SfntTableDirectory& directory, bool isShortLoca) : directory_(directory), isShortLoca_(isShortLoca) {}

  void ReadGlyph(int32_t glyphIndex, GlyphContour& outline, const DrMatrix* transform);
  std::map<int32_t, GlyphContour> GetGlyphOutlines(const GlyphMapping& oldToNew, int32_t unitsPerEm);
  std::map<int32_t, std::shared_ptr<imaging::PathNode>> GetGlyphPaths(const std::vector<int32_t>& glyphIds,
                                                                      int32_t unitsPerEm);
  // The number of glyphs written; the tables are then in NewGlyf, NewLocaBytes, NewHmtx.
  int32_t Rewrite(const HmtxTable& hmtx, GlyphMapping& oldToNew);
  static GlyphMapping InvertMapping(const GlyphMapping& oldToNew);

  std::vector<uint8_t> newGlyf, newLocaBytes, newHmtx;

 private:
  void ReadLoca();
  void ReadGlyphAt(int32_t glyphIndex, GlyphContour& outline, const DrMatrix& transform, int32_t depth);
  void ReadSimple(BoundedReader& r, int32_t contours, GlyphContour& outline, const DrMatrix& transform);
  void ReadComposite(BoundedReader& r, GlyphContour& outline, const DrMatrix& transform, int32_t depth);

  const SfntTableDirectory& directory_;
  bool isShortLoca_;
  std::optional<LocaTable> loca_;
  BoundedReader glyf_;
  int32_t componentVisits_ = 0;
  // Working storage of ReadSimple, kept between glyphs so that reading a
  // glyph allocates nothing once the largest glyph has been seen.
  std::vector<uint16_t> ends_;
  std::vector<uint8_t> flags_;
  std::vector<int32_t> xs_, ys_;
};

}  // namespace nelto::fonts
