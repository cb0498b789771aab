/*
 * Gathers nodes in a node layer of its own and turns them into pixels only when a blit asks. Flush
 * renders the gathered tree over the bitmap and empties it; CaptureRegion flushes, maps a logical
 * rectangle to device units and then to bitmap pixels, and scales that part out.
 * ApplyRasterOperation is separate from the layer's state and combines two bitmaps pixel by pixel.
 */
#include "metafile/gdi/raster_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/exception.h"
#include "gfx/bitmap/bitmap_scaler.h"
#include "gfx/canvas/canvas.h"
#include "metafile/playback/metafile_record_names.h"
#include "metafile/playback/nesting_level.h"
#include "render/node_renderer.h"

namespace nelto::metafile {

namespace {

constexpr imaging::DrColor kTransparent = imaging::DrColor::FromArgb(0x00FFFFFF);

// Rounded half to even in 64 bits and held within int32; NaN gives 0.
int32_t RoundedSide(float value) {
  // NaN is the one value unequal to itself. It has to leave here: both range tests below are false
  // for it, and the cast would be undefined.
  if (!(value == value)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

// The upright box around the four mapped corners. All four are needed, since a rotation or flip
// can put any of them on an edge: with y negated, {0, 0, 10, 20} becomes {0, -20, 10, 20}, still
// with a positive height.
RectangleF BoundsOf(const DrMatrix& m, const RectangleF& r) {
  const PointF corners[] = {m.TransformPoint({r.x, r.y}), m.TransformPoint({r.x + r.width, r.y}),
                            m.TransformPoint({r.x, r.y + r.height}),
                            m.TransformPoint({r.x + r.width, r.y + r.height})};
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const PointF& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The limit is the largest float below 2^31,
// which keeps the cast defined. Larger values give the int32 maximum; NaN and values too far below
// zero give 0.
int32_t Truncated(float value) {
  if (!(value > -2147483520.0f && value < 2147483520.0f)) return value > 0 ? std::numeric_limits<int32_t>::max() : 0;
  return static_cast<int32_t>(value);
}

}  // namespace

RasterLayer::RasterLayer(ClipState& clipSource, CoordinateMapper& transformSource, const RectangleF& bounds,
                         fonts::IFontSource* fontSource)
    : transformSource_(transformSource), fontSource_(fontSource), nodes_(clipSource, transformSource, bounds) {
  const Size size = ComputeBitmapSize(bounds);
  bitmap_ = gfx::Bitmap::Create(size.width, size.height);
  // The bitmap may be smaller than the bounds after halving; this matrix absorbs the difference
  // for drawing and capturing alike.
  pixelTransform_ = DrMatrix::FromRectangles(
      bounds, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
}

RasterLayer::~RasterLayer() = default;

Size RasterLayer::ComputeBitmapSize(const RectangleF& bounds) {
  int64_t width = std::max(RoundedSide(bounds.width), 1);
  int64_t height = std::max(RoundedSide(bounds.height), 1);
  // 10000 x 5000 is 50,000,000 pixels, over the limit of 20,971,520; one halving gives 5000 x
  // 2500, which fits. Sides of at most 2^31 - 1 keep the product within 64 bits.
  while (width * height > kMaxPixels) {
    width = std::max<int64_t>(width / 2, 1);
    height = std::max<int64_t>(height / 2, 1);
  }
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void RasterLayer::RenderGroup(const std::shared_ptr<imaging::GroupNode>& group) {
  if (group == nullptr || group->ChildCount() == 0) return;
  // Metafile images in the tree play again while it renders.
  const NestingLevel level;
  // Past the depth the bitmap keeps the pixels it already has.
  if (level.TooDeep()) return;
  auto wrapper = std::make_shared<imaging::GroupNode>();
  wrapper->transform = std::make_shared<DrMatrix>(pixelTransform_);
  // The group stays where it is; the wrapper holds a copy of it.
  wrapper->AddChild(group->Clone());
  render::MetafileRenderSettings settings;
  settings.FontSource = fontSource_;
  settings.EmfPlusMode = 0;
  settings.VectorMode = 2;
  settings.PlayEmbeddedEmf = true;
  settings.RasterOperations = true;
  render::NodeRenderer renderer(nullptr, settings);
  // The canvas is not cleared, so each flush draws on top of the earlier ones.
  gfx::Canvas canvas(bitmap_);
  const auto width = static_cast<float>(bitmap_->Width()), height = static_cast<float>(bitmap_->Height());
  renderer.Render(wrapper, &canvas, {width, height}, 0, 0, width, height);
}

void RasterLayer::Flush() {
  RenderGroup(nodes_.Root());
  // Emptied after rendering, or the next flush would draw the same nodes again.
  nodes_.Reset(kTransparent);
}

std::shared_ptr<gfx::Bitmap> RasterLayer::CaptureRegion(const RectangleF& rectangle, Size size) {
  // The nodes still waiting must be in the bitmap before it is read.
  Flush();
  const RectangleF device = BoundsOf(transformSource_.CurrentMatrix(), rectangle);
  const RectangleF pixels = BoundsOf(pixelTransform_, device);
  std::shared_ptr<gfx::Bitmap> captured = gfx::Bitmap::Create(size.width, size.height);
  const Rectangle from{Truncated(pixels.x), Truncated(pixels.y), Truncated(pixels.width), Truncated(pixels.height)};
  // A part less than one pixel wide or high truncates to 0; the captured bitmap then stays as it
  // was created.
  if (from.width > 0 && from.height > 0) gfx::DrawScaled(*bitmap_, from, *captured, {0, 0, size.width, size.height});
  return captured;
}

void RasterLayer::Clear() {
  // The size stays the same, so pixelTransform_ remains valid.
  bitmap_ = gfx::Bitmap::Create(bitmap_->Width(), bitmap_->Height());
  nodes_.Reset(kTransparent);
}

void ApplyRasterOperation(const gfx::Bitmap& source, gfx::Bitmap& destination, int32_t operation) {
  // Checked before any pixel is read, so a refused operation leaves the destination untouched, and
  // the default case below can only be 0xEE0086.
  if (operation != 0x440328 && operation != 0x660046 && operation != 0x8800C6 && operation != 0xBB0226 &&
      operation != 0xEE0086) {
    const std::u16string name = MetafileRecordNames::RasterOpName(operation);
    throw ArgumentOutOfRangeException("rasterOp", "Given raster operation is not supported by method: " +
                                                      std::string(name.begin(), name.end()));
  }
  const std::vector<uint32_t> s = source.ReadPixelsArgb();
  std::vector<uint32_t> d = destination.ReadPixelsArgb();
  constexpr uint32_t kRgb = 0x00FFFFFF, kAlpha = 0xFF000000, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
  auto combine = [&](uint32_t sp, uint32_t dp) -> uint32_t {
    // A fully transparent destination counts as white with alpha 0, whatever its color bits hold.
    if ((dp & kAlpha) == 0) dp = 0x00FFFFFF;
    switch (operation) {
      case 0x440328:  // SrcErase
        return sp & ~dp;
      case 0x660046:  // SrcInvert
        if (sp == kBlack) return dp;
        if (dp == kBlack) return sp;
        // Red 0xFFFF0000 over an undrawn pixel: the destination becomes 0xFFFFFFFF and the result
        // is 0xFF00FFFF, opaque cyan.
        if ((dp & kAlpha) == 0) dp |= kAlpha;
        return ((sp ^ dp) & kRgb) | ((sp | dp) & kAlpha);
      case 0x8800C6:  // SrcAnd
        if (sp == kBlack || dp == kBlack) return kBlack;
        if (sp == kWhite) return dp;
        if (dp == kWhite) return sp;
        return ((sp & dp) & kRgb) | ((sp | dp) & kAlpha);
      case 0xBB0226: {  // MergePaint
        // A white source adds neither color nor alpha, so the destination comes back unchanged,
        // transparent or not.
        const uint32_t sourceAlpha = (sp & kRgb) == kRgb ? 0 : (sp & kAlpha);
        return ((~sp | dp) & kRgb) | ((sourceAlpha | dp) & kAlpha);
      }
      default:  // SrcPaint
        // Without this, opaque black over an undrawn pixel would be 0xFF000000 | 0x00FFFFFF,
        // opaque white.
        if (sp == kBlack && (dp & kAlpha) == 0) return dp;
        return sp | dp;
    }
  };
  // The shorter buffer sets the count; destination pixels beyond it are written back as read.
  const size_t n = std::min(s.size(), d.size());
  for (size_t i = 0; i < n; ++i) d[i] = combine(s[i], d[i]);
  destination.WritePixelsArgb(d);
}

}  // namespace nelto::metafile
