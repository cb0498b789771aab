/*
 * Rewrites a device-space path as one FreeType outline and renders it straight into an 8-bit mask.
 * The y axis flips twice: points are measured up from the box's bottom edge, and WriteSpans turns
 * FreeType's rows back into top-first ones. The mask is sized only once the outline is built, so a
 * path with too many points leaves it empty, and a path without contours succeeds with an empty
 * mask.
 */
#include "gfx/text/glyph_coverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "gfx/path/path_ops.h"
#include "gfx/text/typeface.h"

namespace nelto::gfx {

namespace {

struct SpanTarget {
  CoverageMask* mask;
};

// FreeType's rows count upwards from the box's bottom edge.
void WriteSpans(int y, int count, const FT_Span* spans, void* user) {
  CoverageMask& mask = *static_cast<SpanTarget*>(user)->mask;
  // With a height of 10, FreeType's row 0 lands in mask row 9 and its row 9 in mask row 0.
  const int32_t row = mask.height - 1 - y;
  if (row < 0 || row >= mask.height) return;
  uint8_t* out = mask.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(mask.stride);
  for (int i = 0; i < count; ++i) {
    // Spans are cut to the row: one at x = -2 with length 5 writes pixels 0 to 2.
    const int32_t x0 = std::max<int32_t>(spans[i].x, 0);
    const int32_t x1 = std::min<int32_t>(spans[i].x + spans[i].len, mask.width);
    if (x1 > x0) std::memset(out + x0, spans[i].coverage, static_cast<size_t>(x1 - x0));
  }
}

}  // namespace

bool RenderCoverage(const Path& devicePath, int32_t left, int32_t top, int32_t width, int32_t height,
                    CoverageMask& mask) {
  mask = CoverageMask{};
  if (width <= 0 || height <= 0) return false;
  // 26.6 points relative to the box's bottom-left corner, y up; curves as
  // FreeType's conic and cubic tags.
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  points.reserve(static_cast<size_t>(devicePath.CountPoints()) + 8);
  tags.reserve(points.capacity());
  const double bottom = static_cast<double>(top) + height;
  auto add = [&](PointF p, char tag) {
    // In a box with left 10, top 20 and height 8, the point (10.5, 27) becomes (32, 64): half a
    // pixel right, one pixel above the bottom edge.
    points.push_back({static_cast<FT_Pos>(std::lround((double{p.x} - left) * 64)),
                      static_cast<FT_Pos>(std::lround((bottom - p.y) * 64))});
    tags.push_back(tag);
  };
  auto endContour = [&] {
    // A contour is stored as the index of its last point, so ending again without new points must
    // add nothing.
    if (!points.empty() && (contours.empty() || contours.back() != static_cast<short>(points.size() - 1)))
      contours.push_back(static_cast<short>(points.size() - 1));
  };
  const std::vector<PointF>& src = devicePath.Points();
  size_t i = 0;
  bool open = false;
  for (const Path::Verb verb : devicePath.Verbs()) {
    switch (verb) {
      case Path::Verb::Move:
        if (open) endContour();
        add(src[i++], FT_CURVE_TAG_ON);
        open = true;
        break;
      case Path::Verb::Line: add(src[i++], FT_CURVE_TAG_ON); break;
      case Path::Verb::Quad:
        add(src[i], FT_CURVE_TAG_CONIC);
        add(src[i + 1], FT_CURVE_TAG_ON);
        i += 2;
        break;
      case Path::Verb::Cubic:
        add(src[i], FT_CURVE_TAG_CUBIC);
        add(src[i + 1], FT_CURVE_TAG_CUBIC);
        add(src[i + 2], FT_CURVE_TAG_ON);
        i += 3;
        break;
      case Path::Verb::Close:
        if (open) endContour();
        open = false;
        break;
    }
    // Checked after each verb, as the point count and the contour ends are narrowed to short.
    if (points.size() > static_cast<size_t>(std::numeric_limits<short>::max())) return false;
  }
  if (open) endContour();
  if (contours.empty()) return true;
  mask.left = left;
  mask.top = top;
  mask.width = width;
  mask.height = height;
  mask.stride = (width + 3) & ~3;
  mask.coverage.assign(static_cast<size_t>(mask.stride) * static_cast<size_t>(height), 0);
  FT_Outline outline{};
  outline.n_points = static_cast<short>(points.size());
  outline.n_contours = static_cast<short>(contours.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = contours.data();
  outline.flags = FT_OUTLINE_NONE;
  SpanTarget target{&mask};
  FT_Raster_Params params{};
  // Direct mode sends spans to gray_spans instead of a bitmap, and clip_box counts only with the
  // clip flag.
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = WriteSpans;
  params.user = &target;
  params.clip_box = {0, 0, width, height};
  if (!WithFreeTypeLibrary([&](FT_LibraryRec_* library) { return FT_Outline_Render(library, &outline, &params) == 0; })) {
    // Some spans may already be written when rendering fails, so the whole mask is dropped.
    mask = CoverageMask{};
    return false;
  }
  return true;
}

}  // namespace nelto::gfx
