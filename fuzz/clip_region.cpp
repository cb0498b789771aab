// Plays arbitrary combinations of rectangles, paths, transforms and matrix
// operations with any float values (NaN, infinities, huge magnitudes): region
// coordinates must never reach an integer cast they cannot represent, and the
// matrix fast paths must stay defined.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "foundation/exception.h"
#include "drawing/regions/clip_region.h"
#include "foundation/dr_matrix.h"

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return offset_ >= size_; }
  uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
  float Float() {
    uint8_t bytes[4] = {Byte(), Byte(), Byte(), Byte()};
    float v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }
  nelto::RectangleF Rect() { return {Float(), Float(), Float(), Float()}; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nelto::imaging;
  Reader in(data, size);
  auto region = std::make_unique<ClipRegion>(in.Rect());
  DrMatrix matrix;
  // Bounded so that polygon counts stay small enough for a quick run.
  for (int step = 0; step < 24 && !in.Done(); ++step) {
    const uint8_t op = in.Byte();
    try {
      switch (op % 14) {
        case 0: region->IntersectRect(in.Rect()); break;
        case 1: region->UnionRect(in.Rect()); break;
        case 2: region->Intersect(ClipRegion(in.Rect())); break;
        case 3: region->Exclude(ClipRegion(in.Rect())); break;
        case 4: region->Xor(ClipRegion(in.Rect())); break;
        case 5: {
          nelto::gfx::Path path;
          path.MoveTo({in.Float(), in.Float()});
          path.LineTo({in.Float(), in.Float()});
          path.CubicTo({in.Float(), in.Float()}, {in.Float(), in.Float()}, {in.Float(), in.Float()});
          region->Union(ClipRegion(path));
          break;
        }
        case 6: region->Complement(ClipRegion()); break;
        case 7: {
          const float scaleX = in.Float(), shearX = in.Float(), translateX = in.Float();
          const float shearY = in.Float(), scaleY = in.Float(), translateY = in.Float();
          region->Transform(DrMatrix(scaleX, shearY, shearX, scaleY, translateX, translateY));
          break;
        }
        case 8: region->MakeEmpty(); break;
        case 9: region = region->Clone(); break;
        case 10: (void)region->GetPolygons(); break;
        case 11: matrix.Rotate(in.Byte() & 1, in.Float()); break;
        case 12: matrix.Multiply(DrMatrix(in.Float(), in.Float(), in.Float(), in.Float(), in.Float(), in.Float()),
                                 in.Byte() & 1);
          break;
        default:
          (void)matrix.CreateInverse();
          (void)matrix.TransformRectangle(in.Rect());
          break;
      }
    } catch (const nelto::Exception&) {
      // "Can't invert transform" and the like are expected refusals.
    }
  }
  return 0;
}
