// Plays a small drawing-command language on a 64 x 64 canvas: paths with any
// float points, matrices (singular, huge, NaN), clips, layers and paints with
// shaders, colour filters and dashes. No input may crash, hang or leave Cairo
// in an error state that stops the closing draw.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/exception.h"
#include "gfx/canvas/canvas.h"
#include "gfx/canvas/color_filter.h"
#include "gfx/path/path_ops.h"
#include "gfx/canvas/shader.h"
#include "gfx/text/typeface.h"

namespace {

using namespace nelto;
using namespace nelto::gfx;

// The six floats are read into locals first because declarators run left to right, while the order
// of function arguments is unspecified. Reading inside the constructor call could let the same
// input give different matrices under different compilers.
DrMatrix ReadMatrix(BoundedReader& in) {
  const float a = in.F32(), b = in.F32(), c = in.F32(), d = in.F32(), e = in.F32(), f = in.F32();
  return DrMatrix(a, b, c, d, e, f);
}

// Nothing sorts the edges, so a rectangle may be inverted (left greater than right), empty or hold
// NaN.
Rect ReadRect(BoundedReader& in) {
  const float l = in.F32(), t = in.F32(), r = in.F32(), b = in.F32();
  return {l, t, r, b};
}

PointF ReadPoint(BoundedReader& in) {
  const float x = in.F32(), y = in.F32();
  return {x, y};
}

// Builds up to 31 verbs from the input. No opening MoveTo is forced, so a path may start with a
// line, a curve or a close, or have no verbs at all.
Path ReadPath(BoundedReader& in) {
  Path path;
  const int verbs = in.U8() % 32;
  for (int i = 0; i < verbs; ++i) {
    switch (in.U8() % 5) {
      case 0: path.MoveTo(ReadPoint(in)); break;
      case 1: path.LineTo(ReadPoint(in)); break;
      case 2: {
        // The control point is read before the call, which leaves a single read among the
        // arguments and so keeps the byte order fixed.
        const PointF c = ReadPoint(in);
        path.QuadTo(c, ReadPoint(in));
        break;
      }
      case 3: {
        const PointF c1 = ReadPoint(in), c2 = ReadPoint(in);
        path.CubicTo(c1, c2, ReadPoint(in));
        break;
      }
      default: path.Close(); break;
    }
  }
  // The remainder keeps the cast within 0 to 3.
  path.fillType = static_cast<Path::FillType>(in.U8() % 4);
  return path;
}

// Built on the first call and then shared by every later paint and input, so callers must only
// read from it.
std::shared_ptr<Bitmap> Tile() {
  static const std::shared_ptr<Bitmap> tile = [] {
    auto b = Bitmap::Create(3, 2);
    const uint32_t colors[] = {0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0, 0xFFFFFFFFu, 0x40404040u};
    // Fills row by row: index 4 gives x = 1, y = 1, the opaque white pixel.
    for (int i = 0; i < 6; ++i) b->SetPixel(i % 3, i / 3, colors[i]);
    return b;
  }();
  return tile;
}

Paint ReadPaint(BoundedReader& in) {
  Paint paint;
  paint.color = in.U32();
  const uint8_t flags = in.U8();
  paint.antiAlias = (flags & 1) != 0;
  // The shifted fields are not masked, so they overlap, but each remainder stays within 0 to 2.
  // Flags 42 gives no antialiasing, style 21 % 3 = 0, cap 5 % 3 = 2 and join 1 % 3 = 1.
  paint.style = static_cast<Paint::Style>((flags >> 1) % 3);
  paint.cap = static_cast<StrokeCap>((flags >> 3) % 3);
  paint.join = static_cast<StrokeJoin>((flags >> 5) % 3);
  paint.strokeWidth = in.F32();
  paint.miterLimit = in.F32();
  paint.filterQuality = static_cast<FilterQuality>(in.U8() % 4);
  // Bit 1 wins over bit 2 and bit 4 over bit 8, while bit 32 counts only together with bit 16. For
  // example, 52 gives no shader, a matrix filter and two summed dashes.
  const uint8_t extras = in.U8();
  if (extras & 1) {
    const DrMatrix local = ReadMatrix(in);
    const uint8_t modes = in.U8();
    // One byte carries three choices: modes 23 gives tile modes 2 and 1, then quality 2.
    paint.shader = Shader::MakeBitmap(Tile(), static_cast<TileMode>(modes % 3), static_cast<TileMode>((modes / 3) % 3),
                                      &local, static_cast<FilterQuality>((modes / 9) % 4));
  } else if (extras & 2) {
    const PointF a = ReadPoint(in), b = ReadPoint(in);
    // Zero to four stops, so empty and single-stop gradients occur too; positions are neither
    // sorted nor limited to 0 to 1.
    const int n = in.U8() % 5;
    std::vector<uint32_t> colors;
    std::vector<float> positions;
    for (int i = 0; i < n; ++i) {
      colors.push_back(in.U32());
      positions.push_back(in.F32());
    }
    const DrMatrix local = ReadMatrix(in);
    paint.shader = Shader::MakeLinearGradient(a, b, colors, positions, static_cast<TileMode>(in.U8() % 3), &local);
  }
  if (extras & 4) {
    std::array<float, 20> m;
    for (float& v : m) v = in.F32();
    paint.colorFilter = ColorFilter::MakeMatrix(m);
  } else if (extras & 8) {
    paint.colorFilter = ColorFilter::MakeDestinationIn(in.U32());
  }
  if (extras & 16) {
    // Zero to eight intervals, odd counts included, with any float as a length.
    std::vector<float> intervals(in.U8() % 9);
    for (float& v : intervals) v = in.F32();
    paint.pathEffect = DashPathEffect::Make(intervals, in.F32());
    if (extras & 32) paint.pathEffect = SumPathEffect::Make(paint.pathEffect, DashPathEffect::Make({2, 3}, in.F32()));
  }
  return paint;
}

void Play(Canvas& canvas, BoundedReader& in) {
  static const std::shared_ptr<Typeface> face =
      Typeface::MakeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // Each command is bounded (a dash stops at a million pieces), so a few of
  // them keep one input within the time limit even under the sanitizers.
  for (int step = 0; step < 16 && !in.AtEnd(); ++step) {
    switch (in.U8() % 13) {
      case 0: canvas.Save(); break;
      case 1:
        // The level the harness saved stays, so that its clips never reach the closing draw.
        if (canvas.GetSaveCount() > 2) canvas.Restore();
        break;
      case 2: canvas.SaveLayerAlpha(in.U8()); break;
      case 3: canvas.SetMatrix(ReadMatrix(in)); break;
      case 4: canvas.Concat(ReadMatrix(in)); break;
      case 5: {
        const Rect r = ReadRect(in);
        canvas.ClipRect(r, (in.U8() & 1) != 0);
        break;
      }
      case 6: {
        const Path p = ReadPath(in);
        canvas.ClipPath(p, (in.U8() & 1) != 0);
        break;
      }
      case 7: {
        const Path p = ReadPath(in);
        canvas.DrawPath(p, ReadPaint(in));
        break;
      }
      case 8: {
        const Rect r = ReadRect(in);
        canvas.DrawRect(r, ReadPaint(in));
        break;
      }
      case 9: {
        const Rect src = ReadRect(in), dst = ReadRect(in);
        const Paint paint = ReadPaint(in);
        canvas.DrawBitmapRect(*Tile(), src, dst, &paint);
        break;
      }
      case 10: canvas.Clear(in.U32()); break;
      case 11: {
        // Without the font only the command byte is consumed, so the bytes meant as operands are
        // then played as further commands.
        if (!face) break;
        std::vector<uint16_t> glyphs(in.U8() % 8);
        std::vector<PointF> positions;
        for (uint16_t& g : glyphs) {
          g = in.U16();
          // One position is added per glyph, which keeps both lists the same length.
          positions.push_back(ReadPoint(in));
        }
        Font font{face, in.F32()};
        font.embolden = (in.U8() & 1) != 0;
        canvas.DrawGlyphs(glyphs, positions, ReadPoint(in), font, ReadPaint(in));
        break;
      }
      // Bytes 0 and 1 are raised to 2, which protects the harness's saved level just as the check
      // in command 1 does.
      default: canvas.RestoreToCount(std::max<int32_t>(2, in.U8())); break;
    }
  }
}

}  // namespace

// Saves one level, plays the input above it, then unwinds and checks one pixel of a plain opaque
// fill.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bitmap = Bitmap::Create(64, 64);
  Canvas canvas(bitmap);
  BoundedReader in(std::span<const uint8_t>(data, size));
  canvas.Save();
  // Only running out of input is expected here; any other exception escapes and is reported as a
  // crash.
  try {
    Play(canvas, in);
  } catch (const EndOfStreamException&) {
    // The commands ran out mid-way: what was read has been drawn.
  }
  // Whatever came before, a plain draw must still land.
  canvas.RestoreToCount(1);
  // The closing rectangle covers the whole bitmap only under an identity matrix.
  canvas.ResetMatrix();
  Paint paint;
  paint.color = 0xFF123456u;
  canvas.DrawRect({0, 0, 64, 64}, paint);
  // The colour is opaque, so the pixel must match exactly, whatever was drawn beneath it.
  if (bitmap->GetPixel(10, 10) != 0xFF123456u) std::abort();
  return 0;
}
