// Builds a random drawing-node tree from the input (nesting of any depth,
// NaN and huge coordinates, every node and brush kind, pens with any dash
// pattern, pictures of any bytes, text runs) and renders it on a 64 x 64
// canvas. No tree may crash or hang the pass; a pass may fail only with the
// library's own errors, and leaves the canvas and the root's parent as it
// found them.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "gfx/canvas/canvas.h"
#include "gfx/codec/png_encoder.h"
#include "render/node_renderer.h"

namespace {

using namespace nelto;
using namespace nelto::imaging;

// Reads the input; past its end every value is 0, so any input is a tree.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The position stops at the end and the read still succeeds, so a builder never has to check for
  // missing input. Bounded counts read there become 0, which ends the nesting.
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  bool More() const { return at_ < size_; }
  // A selector byte comes first, then the value's own bytes if it has any. Past the end the
  // selector is 0, so coordinates missing from a truncated input are NaN, not zero.
  float F32() {
    // Mostly small coordinates, sometimes the extremes.
    switch (U8() % 8) {
      case 0: return std::nanf("");
      case 1: return 3e38f;
      case 2: return -1e9f;
      // Four raw bytes, highest first, reach bit patterns the other cases cannot give, such as
      // infinities, denormals and negative zero.
      case 3: {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | U8();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
      // Half of the selector values land here. The result runs from -64 (byte 0) to 191 (byte
      // 255), so shapes fall on the 64 x 64 canvas as well as on both sides of it.
      default: return static_cast<float>(U8()) - 64.0f;
    }
  }
  // Braces fix the order of the two reads: x takes its bytes before y.
  PointF Point() { return {F32(), F32()}; }
  DrColor Colour() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | U8();
    return DrColor::FromArgb(static_cast<int32_t>(v));
  }
  // The length byte asks for up to 255 bytes, but copying stops with the input: a length of 200
  // with 10 bytes left gives 10.
  std::shared_ptr<const std::vector<uint8_t>> Bytes() {
    const size_t n = U8();
    std::vector<uint8_t> b;
    for (size_t i = 0; i < n && More(); ++i) b.push_back(U8());
    return std::make_shared<const std::vector<uint8_t>>(std::move(b));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Encoded once and shared by all nodes and brushes that use it, so picture drawing is reached even
// when the input holds no decodable image.
const std::shared_ptr<const std::vector<uint8_t>>& SmallPng() {
  static const auto png = [] {
    auto b = gfx::Bitmap::Create(3, 2);
    b->Clear(0xFF20A040u);
    return std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*b));
  }();
  return png;
}

const std::shared_ptr<const fonts::FontFace>& Face() {
  static const std::shared_ptr<const fonts::FontFace> face = [] {
    fonts::TrueTypeFontFile file;
    return std::shared_ptr<const fonts::FontFace>(file.OpenMember(
        fonts::FontFileAccess::ForPath(Utf8ToUtf16("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")), 0));
  }();
  return face;
}

// An even byte means no matrix, and so does exhausted input.
std::shared_ptr<DrMatrix> Matrix(Input& in) {
  if (in.U8() % 2 == 0) return nullptr;
  return std::make_shared<DrMatrix>(in.F32(), in.F32(), in.F32(), in.F32(), in.F32(), in.F32());
}

// Counts are small but may be zero, so paths without figures, figures without segments and
// polylines without points all occur. The same builder serves drawn paths, clips and gradient
// boundaries.
std::shared_ptr<PathNode> Figures(Input& in) {
  auto path = std::make_shared<PathNode>();
  path->fillMode = in.U8() % 3;
  const int figures = in.U8() % 4;
  for (int f = 0; f < figures; ++f) {
    auto figure = std::make_shared<FigureNode>();
    figure->closed = in.U8() % 2;
    const int segments = in.U8() % 4;
    for (int s = 0; s < segments; ++s) {
      if (in.U8() % 2) {
        auto line = std::make_shared<PolylineSegment>();
        const int points = in.U8() % 6;
        for (int p = 0; p < points; ++p) line->points.Add(in.Point());
        figure->AddSegment(line);
      } else {
        figure->AddSegment(std::make_shared<BezierSegment>(in.Point(), in.Point(), in.Point(), in.Point()));
      }
    }
    path->AddFigure(figure);
  }
  return path;
}

// Two of the seven choices build a path gradient and the last gives no brush, so callers may store
// null.
std::shared_ptr<DrBrush> Brush(Input& in, int depth) {
  switch (in.U8() % 7) {
    case 0: return std::make_shared<DrSolidBrush>(in.Colour());
    case 1: {
      auto b = std::make_shared<DrHatchBrush>();
      b->mode = in.U8() % 60;
      b->SetForeColor(in.Colour());
      b->SetBackColor(in.Colour());
      return b;
    }
    case 2: {
      auto b = std::make_shared<DrTextureBrush>(in.U8() % 2 ? SmallPng() : in.Bytes(), in.U8() % 8);
      b->transform = Matrix(in);
      b->sourceRect = {in.F32(), in.F32(), in.F32(), in.F32()};
      b->opacity = in.F32();
      return b;
    }
    case 3: {
      RectangleF r{in.F32(), in.F32(), in.F32(), in.F32()};
      // Only an exact zero is replaced, for instance selector 7 with byte 64, which reads as 64 -
      // 64. NaN compares unequal to zero and passes through, as do negative sizes.
      if (r.width == 0) r.width = 1;
      if (r.height == 0) r.height = 1;
      auto b = std::make_shared<DrLinearGradientBrush>(r, in.Colour(), in.Colour());
      b->mode = in.U8() % 6;
      b->transform = Matrix(in);
      if (in.U8() % 2) {
        std::vector<float> positions, factors;
        const int n = in.U8() % 5;
        for (int i = 0; i < n; ++i) positions.push_back(in.F32()), factors.push_back(in.F32());
        // Makes the lists differ in length: four positions may come with three factors. The empty
        // check is needed because pop_back on an empty vector is undefined.
        if (in.U8() % 2 && !factors.empty()) factors.pop_back();
        b->blendPositions = std::make_shared<const std::vector<float>>(positions);
        b->blendFactors = std::make_shared<const std::vector<float>>(factors);
      }
      return b;
    }
    case 4:
    case 5: {
      auto b = std::make_shared<DrPathGradientBrush>();
      b->boundary = Figures(in);
      b->centerPoint = in.Point();
      b->centerColor = in.Colour();
      b->mode = in.U8() % 6;
      b->transform = Matrix(in);
      // The colour count is independent of the boundary, so there may be more or fewer colours
      // than points.
      const int n = in.U8() % 4;
      for (int i = 0; i < n; ++i) b->surroundColors.push_back(in.Colour());
      if (in.U8() % 2) {
        std::vector<DrPresetColor> presets;
        const int m = in.U8() % 4;
        for (int i = 0; i < m; ++i) presets.push_back({in.Colour(), in.F32()});
        b->presetColors = std::make_shared<const std::vector<DrPresetColor>>(presets);
      }
      (void)depth;
      return b;
    }
    default: return nullptr;
  }
}

std::shared_ptr<DrPen> Pen(Input& in) {
  if (in.U8() % 2) return nullptr;
  auto pen = std::make_shared<DrPen>();
  pen->brush = Brush(in, 0);
  pen->width = in.F32();
  pen->lineJoin = in.U8() % 5;
  pen->startCap = in.U8();
  pen->dashCap = in.U8() % 4;
  pen->dashOffset = in.F32();
  if (in.U8() % 2) {
    std::vector<float> dashes;
    // Zero to four entries, so the pattern can be empty, of odd length, or hold negative and NaN
    // dashes.
    const int n = in.U8() % 5;
    for (int i = 0; i < n; ++i) dashes.push_back(in.F32());
    pen->SetDashPattern(std::make_shared<const std::vector<float>>(dashes));
  }
  return pen;
}

// Kinds 3 and 4 build a path, and so does kind 0 once the depth reaches 700, which bounds this
// function's own recursion.
DrawingNodePtr Node(Input& in, int depth) {
  const uint8_t kind = in.U8() % 5;
  if (kind == 0 && depth < 700) {  // deeper than the nesting cap, to reach it
    auto group = std::make_shared<GroupNode>();
    group->transform = Matrix(in);
    if (in.U8() % 3 == 0) group->clip = Figures(in);
    const int children = in.U8() % 4;
    for (int i = 0; i < children && in.More(); ++i) group->AddChild(Node(in, depth + 1));
    return group;
  }
  if (kind == 1) {
    // One selector value in four leaves the run without a font. The mask 0xB keeps bits 0, 1 and
    // 3, so a byte of 0xFF becomes 0x0B. Both texts include right-to-left letters.
    auto run = std::make_shared<TextRunNode>(
        in.U8() % 4 ? std::make_shared<fonts::SizedFont>(in.U8() & 0xB, Face(), false, true, in.F32()) : nullptr,
        in.Colour(), in.Colour(), in.U8() % 2 ? u"Ag\u05D0" : u"\uFE91\u064E", in.U8() % 2, in.Point(),
        SizeF{in.F32(), in.F32()}, 0.0f, nullptr, false);
    run->transform = Matrix(in);
    run->underlineKind = in.U8() % 5;
    run->doubleStrikeout = in.U8() % 2;
    run->enlargedDecorationFont = in.U8() % 2;
    run->horizontalFactor = in.U8() % 2 ? 1.0f : in.F32();
    return run;
  }
  if (kind == 2) {
    return std::make_shared<ImageNode>(in.U8() % 2 ? SmallPng() : in.Bytes(), in.Point(), SizeF{in.F32(), in.F32()});
  }
  auto path = Figures(in);
  path->pen = Pen(in);
  path->brush = Brush(in, depth);
  path->transform = Matrix(in);
  if (in.U8() % 4 == 0) path->clip = Figures(in);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Each pass of the loop below consumes at least the node's kind byte, so it ends with the input.
  // Building happens outside the try block: an exception there is not swallowed.
  auto root = std::make_shared<GroupNode>();
  while (in.More()) root->AddChild(Node(in, 0));
  auto bitmap = gfx::Bitmap::Create(64, 64);
  gfx::Canvas canvas(bitmap);
  render::NodeRenderer renderer(nullptr, render::MetafileRenderSettings{});
  // Both budgets must be set before Render, since they bound the work of a single pass; the pixel
  // figure equals 4096 full canvases.
  renderer.nodeBudget = 200000;
  renderer.pixelBudget = int64_t{1} << 24;
  // Taken from the input's length, so it costs no byte and leaves the tree unchanged.
  renderer.drawFallbackImage = size % 2 == 0;
  try {
    renderer.Render(root, &canvas, {64, 64}, 0, 0, 64, 64);
  } catch (const Exception&) {
    // The library's own failures (a gradient of equal points, too few blend
    // factors, the budget, the nesting cap) end the pass cleanly.
  }
  // Reached after a normal return and after a caught exception alike, so a pass that fails midway
  // must also undo its saves and transforms and detach the root.
  if (canvas.GetSaveCount() != 1 || !canvas.GetTotalMatrix().IsIdentity() || root->Parent()) std::abort();
  gfx::Paint paint;
  paint.color = 0xFF123456u;
  // A leftover clip would not show in the save count or matrix, but could keep this opaque fill
  // from reaching the sampled pixel.
  canvas.DrawRect({0, 0, 64, 64}, paint);
  if (bitmap->GetPixel(10, 10) != 0xFF123456u) std::abort();
  return 0;
}
