// The raster layer's bitmap size and the pixel combinations of the raster
// operations, computed by hand from the operations' definitions.
#include "metafile/gdi/raster_layer.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/expect_failure.h"

namespace nelto::metafile {
namespace {

TEST(RasterLayer, BitmapSizeIsHalvedUnderTheCapWithoutOverflow) {
  // Two halvings lead from 10000 to 2500 a side, so the cap lies below 5000 x 5000 = 25 million
  // pixels and is at least 6.25 million.
  EXPECT_EQ(RasterLayer::ComputeBitmapSize({0, 0, 10000, 10000}), (Size{2500, 2500}));
  // Under the cap the size is kept, with fractions cut off and not rounded up.
  EXPECT_EQ(RasterLayer::ComputeBitmapSize({0, 0, 640.5f, 480.5f}), (Size{640, 480}));
  // 2^31 - 1 becomes 2^31 as a float: held within int32, then halved.
  const Size huge = RasterLayer::ComputeBitmapSize({0, 0, 2147483647.0f, 2147483647.0f});
  EXPECT_GT(huge.width, 0);
  // Multiplied in 64 bits so that the check itself cannot overflow.
  EXPECT_LE(int64_t{huge.width} * huge.height, RasterLayer::kMaxPixels);
  // An empty area still gets one pixel, never a bitmap without any.
  EXPECT_EQ(RasterLayer::ComputeBitmapSize({0, 0, 0, 0}), (Size{1, 1}));
}

// Runs one operation on a pair of 1 x 1 bitmaps. The result replaces the destination pixel, so
// that is the one read back.
uint32_t Combine(uint32_t source, uint32_t destination, int32_t operation) {
  auto s = gfx::Bitmap::Create(1, 1);
  auto d = gfx::Bitmap::Create(1, 1);
  s->SetPixel(0, 0, source);
  d->SetPixel(0, 0, destination);
  ApplyRasterOperation(*s, *d, operation);
  return d->GetPixel(0, 0);
}

TEST(RasterLayer, RasterOperationsCombinePixels) {
  struct Case {
    const char* what;
    int32_t operation;
    uint32_t source, destination, expected;
  };
  const Case cases[] = {
      {"SrcAnd, white over red", 0x8800C6, 0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000},
      {"SrcAnd, black", 0x8800C6, 0xFF000000, 0xFFFF0000, 0xFF000000},
      {"SrcAnd, over white", 0x8800C6, 0xFF123456, 0xFFFFFFFF, 0xFF123456},
      {"SrcAnd, channels", 0x8800C6, 0xFFF0F0F0, 0xFF0FFF0F, 0xFF00F000},
      {"SrcInvert, black source keeps", 0x660046, 0xFF000000, 0xFF123456, 0xFF123456},
      {"SrcInvert, xor", 0x660046, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FFFF},
      {"SrcPaint, or", 0xEE0086, 0xFF0000FF, 0xFFFF0000, 0xFFFF00FF},
      // A transparent destination counts as 0x00FFFFFF.
      {"SrcErase, S and not D", 0x440328, 0xFFFFFFFF, 0x00FF0000, 0xFF000000},
      {"MergePaint, not S or D", 0xBB0226, 0xFF00FF00, 0xFF000000, 0xFFFF00FF},
  };
  // In the SrcErase case the destination counts as white, so S and not D is FFFFFF and 000000 = 0;
  // its stored red would have given 00FFFF. The expected pixels are opaque throughout, even there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Combine(c.source, c.destination, c.operation), c.expected);
  }
  // A plain copy is not among the combinations handled: it throws, and the message names the
  // operation. Only the start of the text is compared.
  EXPECT_TRUE(testing::FailureMessage<ArgumentOutOfRangeException>([] { (void)Combine(0, 0, 0xCC0020); })
                  .starts_with("Given raster operation is not supported by method: SrcCopy"));
}

}  // namespace
}  // namespace nelto::metafile
