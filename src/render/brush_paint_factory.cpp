/*
 * Picks the paint class from the brush's kind field and checks that the object really is of the
 * matching class before using it. GetPaint builds afresh, while Paint() keeps its first result.
 * The factory stores plain pointers, so the brush and the budget must outlive the first Paint()
 * call.
 */
#include "render/brush_paint_factory.h"

#include "foundation/exception.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/raster/hatch_bitmap_cache.h"
#include "render/render_budget.h"

namespace nelto::render {

namespace {

// The kind field and the C++ class are independent, so a mismatch is possible; the checked cast
// turns it into an exception instead of a wrong read.
template <class Brush>
Brush& As(imaging::DrBrush& brush) {
  auto* typed = dynamic_cast<Brush*>(&brush);
  if (typed == nullptr) throw InvalidCastException("Specified cast is not valid.");
  return *typed;
}

uint32_t SolidArgb(imaging::DrBrush& brush) {
  return static_cast<uint32_t>(As<imaging::DrSolidBrush>(brush).Color().Argb());
}

std::unique_ptr<BrushPaint> MakeHatch(imaging::DrHatchBrush& brush, RenderBudget* budget) {
  auto paint = std::make_unique<HatchBrushPaint>();
  std::shared_ptr<const gfx::Bitmap> pattern;
  // Only the pattern lookup is covered: a failure while making the shader or charging the budget
  // reaches the caller.
  try {
    // The cached picture itself: no PNG written and read again per colour pair.
    pattern = imaging::HatchBitmapCache::GetPatternBitmap(brush);
  } catch (const std::exception&) {
    paint->UseShader(paint->CreateShader(imaging::ImageFormatSniffer::FallbackImageBytes(), budget));
    return paint;
  }
  paint->UseShader(paint->CreateShader(std::move(pattern)));
  // The bitmap overload of CreateShader charges nothing, so this path pays a flat amount here; the
  // fallback path has already paid while decoding.
  SpendPixels(budget, 64);
  return paint;
}

}  // namespace

BrushPaintFactory::BrushPaintFactory(imaging::DrBrush* brush, RenderBudget* budget) : brush_(brush), budget_(budget) {
  if (brush == nullptr) throw ArgumentException("Brush cannot be null");
}

BrushPaint& BrushPaintFactory::Paint() {
  // The constructor refused a null brush, so GetPaint cannot return null here. If it throws,
  // paint_ stays empty and the next call tries again.
  if (!paint_) paint_ = GetPaint(brush_, budget_);
  return *paint_;
}

SolidBrushPaint BrushPaintFactory::GetSolidPaint(imaging::DrBrush& brush) { return SolidBrushPaint(SolidArgb(brush)); }

std::unique_ptr<BrushPaint> BrushPaintFactory::GetPaint(imaging::DrBrush* brush, RenderBudget* budget) {
  if (brush == nullptr) return nullptr;
  switch (brush->kind) {
    case imaging::DrBrush::kSolid: return std::make_unique<SolidBrushPaint>(SolidArgb(*brush));
    case imaging::DrBrush::kHatch: return MakeHatch(As<imaging::DrHatchBrush>(*brush), budget);
    case imaging::DrBrush::kTexture:
      return std::make_unique<TextureBrushPaint>(As<imaging::DrTextureBrush>(*brush), budget);
    case imaging::DrBrush::kLinearGradient:
      return std::make_unique<LinearGradientBrushPaint>(As<imaging::DrLinearGradientBrush>(*brush));
    case imaging::DrBrush::kPathGradient:
      return std::make_unique<PathGradientBrushPaint>(As<imaging::DrPathGradientBrush>(*brush), budget);
    default: throw ArgumentException("Unknown brush type.");
  }
}

}  // namespace nelto::render
