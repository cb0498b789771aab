/*
 * Turns a brush's fill description into a gfx paint whose shader carries the pattern, picture or
 * gradient. The texture and gradient constructors settle a bitmap or a list of colour stops, build
 * a shader from it and install it through SetShader. The hatch paint works in two steps:
 * CreateShader returns a shader and the caller hands it to UseShader. Picture bytes go through one
 * decoder, which charges their pixels to the render budget. When a texture cannot be built, or a
 * path gradient has no colours, the fallback picture is drawn instead.
 */
#include "render/brush_paint.h"

#include <algorithm>
#include <cmath>

#include "foundation/exception.h"
#include "drawing/nodes/path_node.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/raster/raster_image.h"
#include "imaging/stream_decoder.h"
#include "render/gradient_rasterizer.h"
#include "render/path_gradient_renderer.h"
#include "render/render_budget.h"

namespace nelto::render {

using imaging::DrColor;

namespace {

// Decodes picture bytes for a shader; bytes that are no picture fail naming
// "src", as a shader needs a bitmap.
std::shared_ptr<const gfx::Bitmap> DecodeForShader(std::span<const uint8_t> bytes, RenderBudget* budget) {
  MemoryStream stream{std::vector<uint8_t>(bytes.begin(), bytes.end())};
  auto bitmap = imaging::StreamDecoder(stream).Decode();
  if (!bitmap) throw ArgumentNullException("src");
  SpendPixels(budget, static_cast<int64_t>(bitmap->PixelCount()));
  return bitmap;
}

}  // namespace

// Runs before the body of any derived constructor, which matters because those bodies read
// paint_.filterQuality when they make their bitmap shaders.
BrushPaint::BrushPaint() {
  paint_.antiAlias = true;
  paint_.filterQuality = gfx::FilterQuality::Medium;
  paint_.style = gfx::Paint::Style::Fill;
}

// Writes both copies of the pointer, so that Shader() and the paint handed to the canvas name the
// same shader.
void BrushPaint::SetShader(std::shared_ptr<const gfx::Shader> shader) {
  shader_ = std::move(shader);
  paint_.shader = shader_;
}

std::vector<uint8_t> BrushPaint::EncodePng(const gfx::Bitmap& bitmap) { return gfx::EncodePng(bitmap); }

void TextureTileModes(int32_t wrapMode, gfx::TileMode& x, gfx::TileMode& y) {
  using gfx::TileMode;
  switch (wrapMode) {
    case imaging::DrWrapMode::Tile: x = TileMode::Repeat, y = TileMode::Repeat; break;
    case imaging::DrWrapMode::TileFlipX: x = TileMode::Mirror, y = TileMode::Repeat; break;
    case imaging::DrWrapMode::TileFlipY: x = TileMode::Repeat, y = TileMode::Mirror; break;
    case imaging::DrWrapMode::TileFlipXY: x = TileMode::Mirror, y = TileMode::Mirror; break;
    default: x = TileMode::Clamp, y = TileMode::Clamp; break;
  }
}

std::shared_ptr<const gfx::Shader> HatchBrushPaint::CreateShader(std::span<const uint8_t> patternBytes,
                                                                 RenderBudget* budget) {
  return CreateShader(DecodeForShader(patternBytes, budget));
}

// Changes bitmap_ but not the paint: until the result is passed to UseShader, GetPaint() still
// fills without it.
std::shared_ptr<const gfx::Shader> HatchBrushPaint::CreateShader(std::shared_ptr<const gfx::Bitmap> pattern) {
  bitmap_ = std::move(pattern);
  const DrMatrix local(0.75f, 0, 0, 0.75f, 0, 0);
  return gfx::Shader::MakeBitmap(bitmap_, gfx::TileMode::Repeat, gfx::TileMode::Repeat, &local,
                                 paint_.filterQuality);
}

TextureBrushPaint::TextureBrushPaint(imaging::DrTextureBrush& brush, RenderBudget* budget) {
  // A source rectangle is cut out into a bitmap of its own size and encoded
  // again, on every fill: its area is charged first, so that a huge one stops
  // the pass instead of occupying it for minutes.
  const RectangleF& cut = brush.sourceRect;
  // The sizes go to double before they are multiplied, since the product of two large floats could
  // overflow a float. A cut of 300.4 x 200 is charged as 300 * 200 = 60000 pixels. A NaN side
  // fails the comparisons and charges nothing, and the cap at 1e15 keeps the cast within int64_t.
  const double w = std::nearbyint(double{cut.width}), h = std::nearbyint(double{cut.height});
  if (w > 0 && h > 0 && std::isfinite(w * h)) SpendPixels(budget, static_cast<int64_t>(std::min(w * h, 1e15)));
  try {
    const auto image = imaging::RasterImage::FromTextureBrush(brush);
    if (!image->Bitmap()) throw InvalidOperationException("The texture has no picture.");
    imageBytes_ = EncodePng(*image->Bitmap());
  } catch (const RenderBudgetExceeded&) {
    // Must stand before the general handler: otherwise a spent budget would pass for a bad picture
    // and the drawing would go on with the fallback.
    throw;
  } catch (const std::exception&) {
    // A picture that cannot be built or encoded is drawn as the fallback picture, without a message.
    imageBytes_ = imaging::ImageFormatSniffer::FallbackImageBytes();
  }
  // The shader's bitmap is decoded from the stored bytes, so ImageBytes() and the fill show the
  // same picture, fallback included. This decode is charged on top of the cut above.
  bitmap_ = DecodeForShader(imageBytes_, budget);
  gfx::TileMode x, y;
  TextureTileModes(brush.mode, x, y);
  const DrMatrix local = *brush.GetTransform();
  SetShader(gfx::Shader::MakeBitmap(bitmap_, x, y, &local, paint_.filterQuality));
}

namespace {

// One channel of a blend colour: the factor's share of the end colour, the
// rest of the start colour, truncated and kept within 0..255.
int32_t BlendChannel(float factor, int32_t start, int32_t end) {
  // Factor 0.25 from 200 to 100 gives 25 + 150 = 175; factor 0.5 from 0 to 255 gives 127.5, cut to
  // 127. Factors outside 0..1 are accepted and may overshoot: 2 from 0 to 200 gives 400, held at
  // 255.
  const float v = factor * static_cast<float>(end) + (1 - factor) * static_cast<float>(start);
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  return static_cast<int32_t>(v);
}

uint32_t Argb(DrColor c) { return static_cast<uint32_t>(c.Argb()); }

}  // namespace

LinearGradientBrushPaint::LinearGradientBrushPaint(imaging::DrLinearGradientBrush& brush) {
  rectangle_ = brush.rectangle;
  start_ = {rectangle_.x, rectangle_.y};
  end_ = {rectangle_.x + rectangle_.width, rectangle_.y};
  // A zero width ends here, and so does a width too small to change x in float arithmetic, such as
  // 1 added to 1e9.
  if (start_ == end_) throw ArgumentException("Start point cannot equal endpoint");
  // An empty preset list falls through to the blend or the two colours, whereas the path gradient
  // below takes an empty list as presets.
  if (brush.presetColors && !brush.presetColors->empty()) {
    for (const imaging::DrPresetColor& preset : *brush.presetColors) {
      positions_.push_back(preset.position);
      colors_.push_back(Argb(preset.color));
    }
  } else if (brush.blendPositions) {
    static const std::vector<float> kDefaultFactors{0, 1};
    const std::vector<float>& factors = brush.blendFactors ? *brush.blendFactors : kDefaultFactors;
    // Surplus factors are ignored, missing ones fail before any is read. The default pair
    // therefore serves at most two positions.
    if (factors.size() < brush.blendPositions->size())
      throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    const uint32_t s = Argb(brush.StartColor()), e = Argb(brush.EndColor());
    for (size_t i = 0; i < brush.blendPositions->size(); ++i) {
      positions_.push_back((*brush.blendPositions)[i]);
      const float f = factors[i];
      // Only the three colour bytes are blended (shifts 0, 8 and 16). Alpha starts at 255, so
      // blend stops are opaque whatever the alpha of the two colours; the preset and two-colour
      // branches keep theirs.
      uint32_t color = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t channel = BlendChannel(f, static_cast<int32_t>((s >> shift) & 0xFF),
                                             static_cast<int32_t>((e >> shift) & 0xFF));
        color |= static_cast<uint32_t>(channel) << shift;
      }
      colors_.push_back(color);
    }
  } else {
    positions_ = {0, 1};
    colors_ = {Argb(brush.StartColor()), Argb(brush.EndColor())};
  }
  // Reached with blend positions that are present but empty; front() and back() below need at
  // least one stop.
  if (colors_.empty()) throw ArgumentException("Interpolation mColors or blend attributes cannot be empty");
  const float last = positions_.back();
  // Padding repeats the outermost colours and keeps both lists equally long: red at 0.2 and blue
  // at 0.7 become red, red, blue, blue at 0, 0.2, 0.7, 1.
  if (positions_.front() != 0) {
    positions_.insert(positions_.begin(), 0.0f);
    colors_.insert(colors_.begin(), colors_.front());
  }
  if (last != 1) {
    positions_.push_back(1.0f);
    colors_.push_back(colors_.back());
  }
  // Clamp repeats: only the flips mirror.
  const int32_t wrap = brush.mode;
  // The range test relies on the three flip modes being consecutive values, 1 to 3.
  const gfx::TileMode mode = wrap >= imaging::DrWrapMode::TileFlipX && wrap <= imaging::DrWrapMode::TileFlipXY
                                 ? gfx::TileMode::Mirror
                                 : gfx::TileMode::Repeat;
  const DrMatrix local = *brush.GetTransform();
  SetShader(gfx::Shader::MakeLinearGradient(start_, end_, colors_, positions_, mode, &local));
}

PathGradientBrushPaint::PathGradientBrushPaint(imaging::DrPathGradientBrush& brush, RenderBudget* budget) {
  if (brush.presetColors) {
    PathGradientRenderer renderer(brush);
    auto shader = renderer.CreateShader(budget);
    // The bitmap has to be taken before the next line moves the shader pointer away.
    bitmap_ = shader->GetBitmap();
    SetShader(std::move(shader));
    return;
  }
  if (!brush.surroundColors.empty()) {
    imaging::BoundsMeasuringVisitor measure;
    const RectangleF bounds = measure.Measure(brush.boundary.get());
    bitmap_ = GradientRasterizer::Rasterize(brush, bounds, budget);
    gfx::TileMode x, y;
    TextureTileModes(brush.mode, x, y);
    // A copy, so that stretching the raster does not alter the brush's own transform.
    DrMatrix local = brush.GetTransform()->Clone();
    // Raster pixels are mapped onto the bounds first and the brush transform follows: with bounds
    // starting at x = 50 and 200 wide, pixel 25 lands on 50 + 25 * 2 = 100 before the brush moves
    // it.
    local.MultiplyPrepend(DrMatrix::FromRectangles({0, 0, 100, 100}, bounds));
    SetShader(gfx::Shader::MakeBitmap(bitmap_, x, y, &local, paint_.filterQuality));
    return;
  }
  // Neither presets nor surround colours: the picture tiles at its own size, and without a local
  // matrix the brush transform plays no part.
  bitmap_ = DecodeForShader(imaging::ImageFormatSniffer::FallbackImageBytes(), budget);
  SetShader(gfx::Shader::MakeBitmap(bitmap_, gfx::TileMode::Mirror, gfx::TileMode::Mirror, nullptr,
                                    paint_.filterQuality));
}

}  // namespace nelto::render
