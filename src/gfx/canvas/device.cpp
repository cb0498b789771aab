/*
 * Draws fills, coverage masks, strokes and bitmaps by repeating each one over the grid of bands
 * that covers the bitmap. A draw first drops out if its clip is empty or its device box misses the
 * clip, then gives each band it touches a source, a path and the fill or stroke state. Geometry
 * too far out for Cairo is cut to the band's reach in device space first. The bands' contexts
 * outlive the draw, so a draw puts back the identity matrix and the over operator where it changed
 * them, and ends its work in a band with Recover.
 */
#include "gfx/canvas/device.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/exception.h"
#include "gfx/canvas/band_clipping.h"
#include "gfx/canvas/cairo_band.h"
#include "gfx/canvas/cairo_interop.h"
#include "gfx/canvas/color_filter.h"
#include "gfx/canvas/draw_source.h"
#include "gfx/canvas/wide_stroke.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

Rect PathBounds(const Path& path) { return path.ComputeBounds(); }

void SetFillState(cairo_t* cr, const Path& path, const Paint& paint) {
  cairo_set_fill_rule(cr, path.fillType == Path::FillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                   : CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Fills the current path with the source, through the paint's alpha when the
// source is a pattern that does not carry it.
void FillCurrent(cairo_t* cr, bool usePaintAlpha, const Paint& paint) {
  // Cairo's fill takes no alpha, so the path becomes a clip and the source is painted through it.
  // The clip uses the fill rule and antialiasing in force, so SetFillState has to run first; save
  // and restore keep the clip from narrowing later draws.
  if (usePaintAlpha) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_paint_with_alpha(cr, paint.Alpha() / 255.0);
    cairo_restore(cr);
  } else {
    cairo_fill(cr);
  }
}

}  // namespace

Device::Device(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {
  if (!bitmap_) throw ArgumentNullException("bitmap");
  // Bands are laid out row by row, the last column and row taking what is left: a width of
  // kMaxSurfaceSide + 10 gives a second column 10 pixels wide. A bitmap with no width or height
  // gets no bands, and draws then do nothing.
  for (int32_t y = 0; y < bitmap_->Height(); y += kMaxSurfaceSide) {
    for (int32_t x = 0; x < bitmap_->Width(); x += kMaxSurfaceSide) {
      bands_.push_back(std::make_unique<CairoBand>(*bitmap_, x, y, std::min(kMaxSurfaceSide, bitmap_->Width() - x),
                                                   std::min(kMaxSurfaceSide, bitmap_->Height() - y)));
    }
  }
}

// Defined here because the header only declares CairoBand, and destroying the unique_ptrs needs
// the whole type. The bands go before bitmap_, which is declared ahead of them.
Device::~Device() = default;

void Device::Clear(uint32_t premultipliedArgb, const ClipNode* clip) {
  if (clip && clip->empty) return;
  // Without a clip the bitmap can be overwritten directly, but only while no band has a layer: the
  // clear must then land in the layer, not in the pixels beneath it. A direct write bypasses
  // Cairo, hence the marking of the bands.
  if (!clip) {
    bool layered = false;
    for (const auto& band : bands_) layered = layered || band->HasLayers();
    if (!layered) {
      bitmap_->Clear(premultipliedArgb);
      for (const auto& band : bands_) band->MarkDirty();
      return;
    }
  }
  for (const auto& band : bands_) {
    CairoBand& b = *band;
    b.ApplyClip(clip);
    cairo_t* cr = b.Context();
    cairo_identity_matrix(cr);
    // The source operator replaces colour and alpha instead of blending, so a transparent clear
    // really erases. Over is put back afterwards because the other draws count on it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(cr, Bitmap::Unpremultiply(premultipliedArgb));
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    b.Recover();
  }
}

void Device::FillPath(const Path& devicePath, const DrMatrix& total, const Paint& paint, const ClipNode* clip) {
  // The path is already in device space, so it gets the identity matrix; total still matters for
  // placing the shader.
  FillMapped(devicePath, DrMatrix(), total, paint, clip);
}

void Device::FillLocalPath(const Path& path, const DrMatrix& total, const Paint& paint, const ClipNode* clip) {
  FillMapped(path, total, total, paint, clip);
}

void Device::FillMapped(const Path& path, const DrMatrix& toDevice, const DrMatrix& total, const Paint& paint,
                        const ClipNode* clip) {
  if (clip && clip->empty) return;
  const Rect bounds = MapRect(toDevice, path.ComputeBounds());
  std::optional<Path> devicePath;  // made only when a band needs the cut
  if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) ||
      !std::isfinite(bounds.bottom)) {
    // Finite points may still map beyond float's range.
    devicePath = TransformPath(path, toDevice);
    if (!IsFinitePath(*devicePath)) return;
  }
  // The clip's box already takes in its parents, so one test rules out a draw that the whole clip
  // stack would hide.
  if (clip && !Intersects(bounds, clip->bounds)) return;
  for (const auto& band : bands_) {
    CairoBand& b = *band;
    DrawSource source;
    if (!b.Begin(source, paint, total, bounds, clip)) continue;
    cairo_t* cr = b.Context();
    // Cairo converts points to device space as they are added, so the matrix is needed only while
    // the path is appended, and curves stay curves. A far-reaching path is instead mapped once,
    // kept for the remaining bands, and cut separately for each.
    if (b.WithinSafeReach(bounds)) {
      const cairo_matrix_t m = ToCairo(toDevice);
      cairo_set_matrix(cr, &m);
      AppendPath(cr, path);
      cairo_identity_matrix(cr);
    } else {
      if (!devicePath) devicePath = TransformPath(path, toDevice);
      AppendCut(cr, *devicePath, b.Reach(kCutMargin));
    }
    SetFillState(cr, path, paint);
    FillCurrent(cr, source.usePaintAlpha, paint);
    b.Recover();
  }
}

bool Device::FillCoverage(const CoverageMask& mask, const DrMatrix& total, const Paint& paint,
                          const ClipNode* clip) {
  // True means that nothing is left for the caller to do, so a mask that is empty or clipped away
  // counts as done and does not trigger the path fallback.
  if ((clip && clip->empty) || mask.coverage.empty()) return true;
  const Rect bounds{static_cast<float>(mask.left), static_cast<float>(mask.top),
                    static_cast<float>(mask.left + mask.width), static_cast<float>(mask.top + mask.height)};
  if (clip && !Intersects(bounds, clip->bounds)) return true;
  int touched = 0;
  // The bands are counted before any drawing, so that a refusal leaves no band half painted for
  // the caller's fill to cover a second time.
  for (const auto& band : bands_) touched += Intersects(bounds, band->Bounds()) ? 1 : 0;
  if (touched > 1) return false;
  // Cairo wants a mutable pointer, but the surface serves only as a mask and its bytes are only
  // read. It borrows them, so the mask must live through the call, and its stride must be one
  // Cairo accepts for A8, a multiple of 4.
  const CairoSurface surface(cairo_image_surface_create_for_data(const_cast<uint8_t*>(mask.coverage.data()),
                                                                 CAIRO_FORMAT_A8, mask.width, mask.height, mask.stride));
  for (const auto& band : bands_) {
    CairoBand& b = *band;
    DrawSource source;
    if (!b.Begin(source, paint, total, bounds, clip)) continue;
    cairo_t* cr = b.Context();
    // Masking has no alpha parameter either. The masked source is drawn at full strength into a
    // group, and the group is then painted once with the paint's alpha.
    if (source.usePaintAlpha) {
      cairo_push_group(cr);
      cairo_mask_surface(cr, surface.get(), mask.left, mask.top);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, paint.Alpha() / 255.0);
    } else {
      cairo_mask_surface(cr, surface.get(), mask.left, mask.top);
    }
    // The mask must not outlive its bytes in the context.
    cairo_set_source_rgb(cr, 0, 0, 0);
    b.Recover();
  }
  return true;
}

void Device::StrokePath(const Path& path, const DrMatrix& total, const Paint& paint, bool hairline,
                        const ClipNode* clip) {
  if (clip && clip->empty) return;
  // How far the pen reaches beyond the path in device space.
  float reachOut = 1;
  const Path devicePath = hairline ? path : TransformPath(path, total);
  const double deviceHalfWidth = double{paint.strokeWidth} * MaxScale(total) / 2;
  // A miter spike may not leave Cairo's coordinates either: longer ones are bevelled.
  const double miterCap = std::max(1.0, (1 << 21) / std::max(1.0, deviceHalfWidth));
  // An infinite or NaN limit falls back to 4. A finite one is held between 1 and the cap: at a
  // half width of 1048576 the cap is 2097152 / 1048576 = 2, so a limit of 4 becomes 2.
  const float miter = std::isfinite(paint.miterLimit)
                          ? static_cast<float>(std::clamp<double>(paint.miterLimit, 1, miterCap))
                          : 4.0f;
  // The factor is the reach in stroke widths: half for the pen itself, times the limit for a miter
  // tip, and at least about half the square root of 2 for the corner of a square cap. Width 10 at
  // scale 2 with miter limit 4 gives 10 * 2 * 2 + 1 = 41 pixels.
  if (!hairline) {
    float factor = 0.5f;
    if (paint.join == StrokeJoin::Miter) factor *= miter;
    if (paint.cap == StrokeCap::Square) factor = std::max(factor, 0.7072f);
    reachOut = paint.strokeWidth * MaxScale(total) * factor + 1;
    if (!std::isfinite(reachOut)) return;
  }
  // A pen this wide would take Cairo's stroker outside its coordinates.
  constexpr float kWidestPen = 1 << 20;
  const bool wide = !hairline && deviceHalfWidth > kWidestPen;
  const Rect bounds = Expand(PathBounds(devicePath), reachOut);
  if (clip && !Intersects(bounds, clip->bounds)) return;
  // The inverse takes points cut in device space back to local space. A matrix that has none
  // flattens the plane to a line or a point, and nothing is stroked.
  const std::optional<DrMatrix> inverse = hairline ? std::optional<DrMatrix>(DrMatrix()) : InvertMatrix(total);
  if (!inverse) return;
  std::optional<std::vector<Polyline>> wideLines;  // flattened once, for the first band that needs it
  for (const auto& band : bands_) {
    CairoBand& b = *band;
    DrawSource source;
    if (!b.Begin(source, paint, total, bounds, clip)) continue;
    cairo_t* cr = b.Context();
    // Cairo applies the line width in the matrix in force when it strokes, so total stays set
    // until after cairo_stroke. That also lets an uneven scale or a skew shape the pen.
    if (hairline) {
      cairo_set_line_width(cr, 1);
    } else {
      const cairo_matrix_t m = ToCairo(total);
      cairo_set_matrix(cr, &m);
      cairo_set_line_width(cr, paint.strokeWidth);
    }
    if (wide) {
      // Filled in device space, cut to the band like any fill.
      cairo_identity_matrix(cr);
      const BandRect reach = b.Reach(kCutMargin);
      if (!wideLines) wideLines = FlattenBounded(devicePath);
      // The callback is a plain function with a context pointer and can capture nothing, so the
      // context and the reach travel in this struct.
      struct Sink {
        cairo_t* cr;
        BandRect reach;
      } sink{cr, reach};
      WideStrokeOutline(
          *wideLines, deviceHalfWidth, paint.cap, paint.join,
          [](std::vector<PointF>& piece, void* context) {
            auto& to = *static_cast<Sink*>(context);
            // A piece holding the whole band settles it: the rest adds nothing.
            if (ConvexContains(piece, to.reach)) {
              cairo_rectangle(to.cr, to.reach.left, to.reach.top, to.reach.right - to.reach.left,
                              to.reach.bottom - to.reach.top);
              return false;
            }
            // Cutting works on the piece in place and may leave fewer than three points, which
            // enclose no area.
            ClipPolygon(piece, to.reach);
            if (piece.size() >= 3) AppendPolygon(to.cr, piece);
            return true;
          },
          &sink);
      // The outline arrives as separate pieces that may overlap. Under even-odd, an area covered
      // twice would become a hole.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
      FillCurrent(cr, source.usePaintAlpha, paint);
      b.Recover();
      continue;
    }
    if (b.WithinSafeReach(bounds)) {
      AppendPath(cr, path);
    } else {
      // Cut in device space, where the margin is known, and map back.
      const float margin = std::min(reachOut + kCutMargin, static_cast<float>(kSafeReach) / 2);
      // The cut lies beyond the stroke's own reach where the cap on the margin allows, so that the
      // caps and joins made at cut ends fall outside the band. Points go back through the inverse
      // because the pen still works under total.
      for (const Polyline& line : ClipPolylines(FlattenPath(devicePath, 0.2f), b.Reach(margin))) {
        for (size_t i = 0; i < line.points.size(); ++i) {
          const PointF p = MapPoint(*inverse, line.points[i]);
          if (i == 0) {
            cairo_move_to(cr, p.x, p.y);
          } else {
            cairo_line_to(cr, p.x, p.y);
          }
        }
        // Closing gives the seam a join; without it the line would end in two caps there.
        if (line.closed) cairo_close_path(cr);
      }
    }
    cairo_set_line_cap(cr, paint.cap == StrokeCap::Butt    ? CAIRO_LINE_CAP_BUTT
                           : paint.cap == StrokeCap::Round ? CAIRO_LINE_CAP_ROUND
                                                           : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, paint.join == StrokeJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                            : paint.join == StrokeJoin::Round ? CAIRO_LINE_JOIN_ROUND
                                                              : CAIRO_LINE_JOIN_BEVEL);
    cairo_set_miter_limit(cr, miter);
    cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // Clipping to the path would give its interior, not its stroke, so the stroke is drawn into a
    // group and that is painted with the alpha. Parts of the stroke that overlap are therefore not
    // darkened twice.
    if (source.usePaintAlpha) {
      cairo_push_group(cr);
      cairo_stroke(cr);
      cairo_pop_group_to_source(cr);
      cairo_identity_matrix(cr);
      cairo_paint_with_alpha(cr, paint.Alpha() / 255.0);
    } else {
      cairo_stroke(cr);
    }
    cairo_identity_matrix(cr);
    b.Recover();
  }
}

void Device::DrawBitmapRect(const Bitmap& bitmap, const Rect& src, const Rect& dst, const DrMatrix& total,
                            const Paint& paint, const ClipNode* clip) {
  if (clip && clip->empty) return;
  if (src.IsEmpty() || dst.IsEmpty()) return;
  // The pixels src covers, whole.
  const double sl = std::max(0.0, std::floor(double{src.left})), st = std::max(0.0, std::floor(double{src.top}));
  const double sr = std::min<double>(bitmap.Width(), std::ceil(double{src.right}));
  const double sb = std::min<double>(bitmap.Height(), std::ceil(double{src.bottom}));
  // A src that lies wholly outside the bitmap leaves no pixels here, and nothing is drawn.
  if (!(sl < sr && st < sb)) return;
  // src to dst, then the canvas's matrix.
  const float kx = dst.Width() / src.Width(), ky = dst.Height() / src.Height();
  // The translation puts src's corner on dst's: src.left 10 with dst.left 100 and kx 2 gives 100 -
  // 20 = 80, and 10 * 2 + 80 is 100 again.
  const DrMatrix srcToDst(kx, 0, 0, ky, dst.left - src.left * kx, dst.top - src.top * ky);
  const DrMatrix srcToDevice = ConcatMatrices(srcToDst, total);
  const std::optional<DrMatrix> deviceToSrc = InvertMatrix(srcToDevice);
  if (!deviceToSrc) return;
  // Cairo takes no surface wider or taller than 32767: larger sources go in chunks.
  constexpr int32_t kChunk = 16384;
  // A source 40000 pixels wide is split at 0, 16384 and 32768, and its last chunk is 7232 wide.
  for (double cy = st; cy < sb; cy += kChunk) {
    for (double cx = sl; cx < sr; cx += kChunk) {
      const int32_t x0 = static_cast<int32_t>(cx), y0 = static_cast<int32_t>(cy);
      const int32_t w = static_cast<int32_t>(std::min<double>(kChunk, sr - cx));
      const int32_t h = static_cast<int32_t>(std::min<double>(kChunk, sb - cy));
      // The surface holds whole pixels, but the area filled keeps src's fractional edges: a
      // src.left of 0.5 loads pixel 0 and draws only its right half.
      const Rect chunkSrc{std::max(src.left, static_cast<float>(x0)), std::max(src.top, static_cast<float>(y0)),
                          std::min(src.right, static_cast<float>(x0 + w)),
                          std::min(src.bottom, static_cast<float>(y0 + h))};
      if (chunkSrc.IsEmpty()) continue;
      Path area;
      area.AddRect(chunkSrc);
      const Path deviceArea = TransformPath(area, srcToDevice);
      const Rect bounds = PathBounds(deviceArea);
      if (clip && !Intersects(bounds, clip->bounds)) continue;
      // Declared before the surface and the pattern over them, so that they are freed last.
      std::shared_ptr<const Bitmap> pixels;
      CairoSurface surface;
      // The filter overwrites pixels, so it gets a copy, and only of this chunk.
      if (paint.colorFilter) {
        auto copy = Bitmap::Create(w, h);
        for (int32_t y = 0; y < h; ++y) std::copy_n(bitmap.Row(y0 + y) + x0, w, copy->Row(y));
        paint.colorFilter->FilterPremultiplied(copy->Pixels());
        pixels = copy;
        surface = SurfaceOver(*copy, 0, 0, w, h);
      } else {
        surface = SurfaceOver(bitmap, x0, y0, w, h);
      }
      // Padding repeats the border pixels when a filter samples past the surface; otherwise the
      // edges would fade into transparency.
      const CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
      cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
      // Cairo's best filter blocks up enlargements; bilinear is what high quality means there.
      const bool enlarging = MaxScale(srcToDevice) > 1;
      cairo_pattern_set_filter(pattern.get(), paint.filterQuality == FilterQuality::High && enlarging
                                                  ? CAIRO_FILTER_GOOD
                                                  : ToFilter(paint.filterQuality));
      // A pattern matrix runs from device to surface, and this surface starts at the chunk's
      // corner. With x0 = 16384, a device point that maps to source column 16390 has to read
      // column 6.
      DrMatrix toChunk = *deviceToSrc;
      toChunk.translateX -= static_cast<float>(x0);
      toChunk.translateY -= static_cast<float>(y0);
      const cairo_matrix_t m = ToCairo(toChunk);
      cairo_pattern_set_matrix(pattern.get(), &m);
      for (const auto& band : bands_) {
        CairoBand& b = *band;
        if (!Intersects(bounds, b.Bounds())) continue;
        b.ApplyClip(clip);
        cairo_t* cr = b.Context();
        cairo_identity_matrix(cr);
        cairo_set_source(cr, pattern.get());
        cairo_new_path(cr);
        AppendCut(cr, deviceArea, b.Reach(kCutMargin));
        SetFillState(cr, deviceArea, paint);
        // The colours come from the bitmap; of the paint's colour only the alpha counts.
        FillCurrent(cr, paint.Alpha() != 255, paint);
        // The pattern must not outlive the chunk's pixels in the context.
        cairo_set_source_rgb(cr, 0, 0, 0);
        b.Recover();
      }
    }
  }
}

// Every band gets the layer, even one the clip misses, so that all bands keep the same depth and
// one PopLayer call matches one PushLayer.
void Device::PushLayer(const ClipNode* clip) {
  for (const auto& band : bands_) band->PushLayer(clip);
}

void Device::PopLayer(uint8_t alpha, const ClipNode* clip) {
  for (const auto& band : bands_) band->PopLayer(alpha, clip);
}

}  // namespace nelto::gfx
