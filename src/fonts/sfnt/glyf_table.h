// TrueType glyph outlines ('glyf' through 'loca'), simple and composite, read
// into contours at 1/20480 em, and the rewrite of 'glyf', 'loca' and 'hmtx'
// for a subset of glyphs.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
  const std::vector<imaging::GlyphContourPoint>& Points() const { return points_; }
  imaging::GlyphContour ToOutline() const { return imaging::GlyphContour(points_); }

  float scale;
  int32_t currentX = 0, currentY = 0;
  int32_t minX = INT32_MAX, minY = INT32_MAX;

 private:
  int32_t ToUnits(int32_t v) const;
  std::vector<imaging::GlyphContourPoint> points_;
};

// (old glyph index, new glyph index) pairs in ascending old order.
using GlyphMapping = std::vector<std::pair<int32_t, int32_t>>;

class GlyfTable {
 public:
  // Composite glyphs may name other composites; deeper than this is refused,
  // so a glyph that names itself cannot exhaust the stack.
  static constexpr int32_t kMaxComponentDepth = 16;
  // All contours of one glyph with its components.
  static constexpr int32_t kMaxPoints = 1 << 20;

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
};

}  // namespace nelto::fonts
