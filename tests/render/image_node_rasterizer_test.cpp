/*
 * Sends nodes through ImageNodeRasterizer with one effect installed and checks the bytes it leaves
 * on them. The visitor replaces a node's imageData in place, either with a PNG holding the
 * effect's changes or with the fallback picture when the bytes cannot be decoded. The effect only
 * leaves attributes pending on the ImageProcessor. That class is then tested alone for its null
 * check and its behaviour after disposal.
 */
#include "render/image_node_rasterizer.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_sniffer.h"
#include "render/image_effect.h"
#include "render/image_processor.h"
#include "render/render_test_support.h"

namespace nelto::render {
namespace {

using namespace testing;

// Leaves a colour matrix pending that swaps red and blue, and counts what it
// is handed.
struct SwapRedBlue : imaging::ImageEffect {
  int paths = 0, texts = 0, images = 0;
  void OnPath(imaging::PathNode&) override { ++paths; }
  void OnText(imaging::TextRunNode&) override { ++texts; }
  void OnImage(ImageProcessor& processor) override {
    ++images;
    imaging::DrColorMatrix m;
    // Entries (0, 2) and (2, 0) exchange red and blue, while the diagonal ones keep green and
    // alpha. Opaque red 0xFFFF0000 so becomes 0xFF0000FF.
    m.Set(0, 2, 1), m.Set(2, 0, 1), m.Set(1, 1, 1), m.Set(3, 3, 1), m.Set(4, 4, 1);
    processor.pendingAttributes = std::make_shared<imaging::DrImageAttributes>();
    processor.pendingAttributes->SetColorMatrix(&m);
  }
};

std::shared_ptr<imaging::ImageNode> Image(std::vector<uint8_t> bytes) {
  return std::make_shared<imaging::ImageNode>(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                                              PointF{0, 0}, SizeF{4, 4});
}

TEST(ImageNodeRasterizerTest, EffectsChangeThePictureOrLeaveTheFallbackOne) {
  auto effect = std::make_shared<SwapRedBlue>();
  ImageNodeRasterizer rasterizer(std::make_shared<const imaging::ImageEffectList>(imaging::ImageEffectList{effect}));

  auto red = gfx::Bitmap::Create(2, 2);
  red->Clear(0xFFFF0000u);
  const auto picture = Image(gfx::EncodePng(*red));
  picture->Accept(rasterizer);
  // Read from the node itself, since the visitor returns nothing and its result is the replaced
  // bytes.
  const auto decoded = gfx::DecodePng(*picture->imageData);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel(1, 1), 0xFF0000FFu);

  const auto junk = Image({1, 2, 3, 4, 5, 6, 7, 8});
  junk->Accept(rasterizer);
  EXPECT_EQ(*junk->imageData, imaging::ImageFormatSniffer::FallbackImageBytes());
  EXPECT_EQ(effect->images, 1);  // the junk never reached the effect

  // Nodes that are not images reach the effect as well, through the same visitor.
  FilledRect({0, 0, 1, 1}, 0xFF000000u)->Accept(rasterizer);
  EXPECT_EQ(effect->paths, 1);

  EXPECT_THROW(ImageNodeRasterizer(nullptr), ArgumentNullException);
}

TEST(ImageProcessorTest, NamesTheMissingImageAndRefusesWorkAfterDisposal) {
  try {
    ImageProcessor processor(nullptr, false);
    FAIL() << "no failure";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "bitmap");
  }
  auto bitmap = gfx::Bitmap::Create(1, 1);
  MemoryStream stream{gfx::EncodePng(*bitmap)};
  ImageProcessor processor(imaging::RasterImage::FromStream(stream, true));
  processor.ApplyPending();  // nothing pending: nothing to do
  // Encoding still works after an ApplyPending that had nothing to apply.
  EXPECT_FALSE(processor.EncodePng().empty());
  processor.Dispose();
  EXPECT_THROW(processor.ApplyPending(), ObjectDisposedException);
  processor.Dispose();  // a second disposal does nothing
}

}  // namespace
}  // namespace nelto::render
