/*
 * Exercises raster images from their sources to their outputs: encoded streams, raw pixel buffers,
 * blank canvases and texture brushes go in, and saved files, drawn targets, clones and single
 * pixels come out. Most checks compare against the codecs or against colours worked out by hand.
 * Two rules run through the tests: an image whose resolution was defaulted carries derived
 * information until something refreshes it, and raw pixels that can't be used give an empty image
 * instead of an exception. The last tests cover brush images and the hatch pattern cache.
 */
#include "imaging/raster/raster_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "imaging/format/fallback_picture.h"
#include "imaging/format/image_format_sniffer.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/image_loader.h"
#include "imaging/raster/pixel_array.h"
#include "imaging/raster/png_converter.h"
#include "imaging/raster/hatch_bitmap_cache.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

const std::vector<uint8_t> kPngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The stream is local and ends with this call, so the returned image must not need it afterwards.
std::unique_ptr<RasterImage> FromBytes(std::vector<uint8_t> bytes) {
  MemoryStream stream(std::move(bytes));
  return RasterImage::FromStream(stream, true);
}

// The image is taken by non-const reference because saving can change it: writing PNG refreshes
// derived information.
std::vector<uint8_t> Saved(RasterImage& image, ImageFileFormat format) {
  MemoryStream out;
  image.Save(out, format);
  return out.ToArray();
}

bool StartsWith(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& prefix) {
  // The size test comes first, since std::equal would read past the end of an output shorter than
  // the prefix.
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

TEST(RasterImageTest, DecodesInstalledFilesWithTheirHeaderInformation) {
  struct Case {
    std::string path;
    ImageFileFormat format;
    int32_t width, height;
  };
  const Case cases[] = {
      {kGoImageTestdata + "video-001.png", ImageFileFormat::Png, 150, 103},
      {kGoImageTestdata + "video-001.jpeg", ImageFileFormat::Jpeg, 150, 103},
      {kGoImageTestdata + "video-001.gif", ImageFileFormat::Gif, 150, 103},
      {kXImageTestdata + "video-001.bmp", ImageFileFormat::Bmp, 150, 103},
      {kXImageTestdata + "video-001.tiff", ImageFileFormat::Tiff, 150, 103},
      {kClangIcon, ImageFileFormat::Ico, 16, 16},
      {kGeneratedBmps + "rle8.bmp", ImageFileFormat::Bmp, 8, 5},
  };
  for (const auto& c : cases) {
    const auto image = FromBytes(ReadFileBytes(c.path));
    // ASSERT stops the test here, because the checks below go through the bitmap pointer.
    ASSERT_TRUE(image->Bitmap()) << c.path;
    EXPECT_EQ(image->Format(), c.format) << c.path;
    EXPECT_EQ(image->Bitmap()->Width(), c.width) << c.path;
    EXPECT_EQ(image->Bitmap()->Height(), c.height) << c.path;
    EXPECT_EQ(image->Info()->width, c.width) << c.path;
  }
  // This file states its own resolution, so nothing is marked as derived, unlike the BMP in the
  // next test.
  const auto jpeg = FromBytes(ReadFileBytes(kGoImageTestdata + "video-001.jpeg"));
  EXPECT_EQ(jpeg->Info()->dpiX, 72);
  EXPECT_FALSE(jpeg->HasDerivedInfo());
}

TEST(RasterImageTest, DefaultedResolutionIsDerivedFromTheBitmapOnce) {
  const auto image = FromBytes(ReadFileBytes(kGeneratedBmps + "core8.bmp"));  // no pixels per metre
  // The order of the checks matters. Reading Info() leaves the defaulted state alone, but
  // GetImageInfo() fills in 96 dpi and clears both flags, so the earlier state has to be checked
  // before that call.
  EXPECT_TRUE(image->HasDerivedInfo());
  EXPECT_TRUE(image->Info()->defaultResolution);
  const ImageInfo& info = image->GetImageInfo();
  EXPECT_EQ(info.dpiX, 96);
  EXPECT_FALSE(info.defaultResolution);
  EXPECT_EQ(info.width, 8);
  EXPECT_FALSE(image->HasDerivedInfo());
}

TEST(RasterImageTest, BareDibStreamIsDecodedAsItsBmpFileAndClosed) {
  const auto bmp = ReadFileBytes(kXImageTestdata + "video-001.bmp");
  // Dropping the 14-byte BMP file header leaves a bare DIB that starts at its info header. The
  // loader has to supply what the file header would have said, above all where the pixels begin.
  MemoryStream dib(std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));
  const auto image = RasterImage::FromStream(dib, true);
  // The second argument of FromStream is true, which makes it close the caller's stream.
  EXPECT_TRUE(dib.IsClosed());
  EXPECT_EQ(image->Format(), ImageFileFormat::Bmp);
  EXPECT_EQ(MaxChannelDifference(*image->Bitmap(), *gfx::DecodeBmp(bmp)), 0);
}

TEST(RasterImageTest, UnsupportedAndUnknownFormatsAreRefused) {
  // A try block is used so that the message can be compared as well as the type. ADD_FAILURE
  // catches the case where nothing is thrown.
  try {
    FromBytes(Ascii("%PDF-1.4"));
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Parameter is not valid. FileFormat=32");
  }
  EXPECT_THROW(FromBytes(Ascii("plain text")), ArgumentException);
  // A real image file in a format this class does not take is refused with the same exception type
  // as plain text.
  EXPECT_THROW(FromBytes(ReadFileBytes(kXImageTestdata + "tux.lossless.webp")), ArgumentException);
}

TEST(RasterImageTest, BitmapSmallerThanItsHeaderIsEnlarged) {
  // The header says 232 x 232, the broken data decodes to the 32 x 32 fallback.
  const auto image = FromBytes(ReadFileBytes(kPngTestdata + "invalid-zlib.png"));
  // The header's size wins, so layout based on it still holds. These are ASSERTs because the pixel
  // (100, 100) read below exists only in the enlarged bitmap.
  ASSERT_EQ(image->Bitmap()->Width(), 232);
  ASSERT_EQ(image->Bitmap()->Height(), 232);
  const auto fallback = ImageLoader::DecodeFallback();
  // The fallback sits unscaled at the top left: pixel (9, 7) is the same in both bitmaps.
  EXPECT_EQ(image->Bitmap()->Row(7)[9], fallback->Row(7)[9]);
  EXPECT_EQ(image->Bitmap()->Row(100)[100], 0u);  // transparent outside it
}

TEST(RasterImageTest, SaveWritesPngUnderFormatsWithoutAnEncoder) {
  const auto original = ReadFileBytes(kGeneratedBmps + "core24.bmp");
  for (const auto format : {ImageFileFormat::Bmp, ImageFileFormat::Tiff, ImageFileFormat::Png}) {
    // Each format gets a newly loaded image, since a save as PNG clears the derived state that the
    // last check in the loop looks at.
    const auto image = FromBytes(original);
    const auto bytes = Saved(*image, format);
    EXPECT_TRUE(StartsWith(bytes, kPngSignature)) << ToCode(format);
    EXPECT_EQ(MaxChannelDifference(*gfx::DecodePng(bytes), *gfx::DecodeBmp(original)), 0);
    // Only JPEG and PNG refresh a derived information first.
    EXPECT_EQ(image->HasDerivedInfo(), format != ImageFileFormat::Png) << ToCode(format);
  }
  const auto image = FromBytes(original);
  try {
    Saved(*image, ImageFileFormat::Gif);
    ADD_FAILURE();
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Cannot save in this image format.");
  }
  // The base class has no encoder of its own and reports that with a different exception from a
  // refused format.
  ImageBase base;
  MemoryStream out;
  EXPECT_THROW(base.Save(out, ImageFileFormat::Png), NotImplementedException);
}

TEST(RasterImageTest, SaveAsJpeg) {
  const auto image = FromBytes(ReadFileBytes(kGoImageTestdata + "video-001.png"));
  const auto bytes = Saved(*image, ImageFileFormat::Jpeg);
  // 0xFF 0xD8 opens a JPEG stream, so here the requested format is really written and not replaced
  // by PNG.
  ASSERT_TRUE(StartsWith(bytes, Bytes({0xFF, 0xD8})));
  const auto decoded = gfx::DecodeJpeg(bytes);
  EXPECT_EQ(decoded->Width(), 150);
  // JPEG is lossy, so the average difference is limited instead of asking for equal pixels.
  EXPECT_LT(MeanChannelDifference(*decoded, *image->Bitmap()), 2.0);  // quality 100
}

TEST(RasterImageTest, RawPixelsTakeThePixelSizeFromTheFormatAndRowsAtTheStride) {
  // Rows padded past their pixels: the second row starts at the stride. The
  // pixel size once came from stride / width, so width 3 with stride 12 read
  // four-byte pixels (alpha 0x28, 0x50, 0) and width 4 with stride 14 moved
  // the second row by two bytes.
  std::vector<uint8_t> three(24, 0);
  // Bytes run blue, green, red, so offset 3x + 2 is red in the first row and 12 + 3x is blue in
  // the second.
  for (int x = 0; x < 3; ++x) three[3 * x + 2] = 0xFF;       // row 0 red
  for (int x = 0; x < 3; ++x) three[12 + 3 * x] = 0xFF;      // row 1 blue
  for (int i = 9; i < 12; ++i) three[i] = 0x28;              // padding
  RasterImage padded(3, 2, 12, RasterImage::kPixelFormat24bppRgb, three);
  // Full and zero channels survive the trip through 5 or 6 bits, so the exact comparisons below
  // still hold.
  ASSERT_TRUE(padded.Bitmap());
  // 24-bit data is kept at 5-6-5 precision.
  EXPECT_EQ(padded.Bitmap()->GetColorType(), gfx::ColorType::Rgb565);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(padded.GetPixel(x, 0), 0xFFFF0000u) << x;
    EXPECT_EQ(padded.GetPixel(x, 1), 0xFF0000FFu) << x;
  }
  std::vector<uint8_t> four(28, 0);
  // Four pixels take 12 bytes and the stride adds two more, so the second row starts at 14 and its
  // green bytes are at 14 + 3x + 1.
  for (int x = 0; x < 4; ++x) four[14 + 3 * x + 1] = 0xFF;  // row 1 green
  RasterImage fourWide(4, 2, 14, RasterImage::kPixelFormat24bppRgb, four);
  ASSERT_TRUE(fourWide.Bitmap());
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(fourWide.GetPixel(x, 0), 0xFF000000u) << x;
    EXPECT_EQ(fourWide.GetPixel(x, 1), 0xFF00FF00u) << x;
  }
  EXPECT_EQ(padded.Format(), ImageFileFormat::Bmp);
  EXPECT_FALSE(padded.Info()->defaultResolution);
}

TEST(RasterImageTest, RawPixelsOfEveryFormatEmfPlusPasses) {
  // The second entry is translucent, to show that palette alpha reaches the pixel.
  const std::vector<uint32_t> palette = {0xFF102030u, 0x80405060u};
  // Multi-byte values are little endian and packed indices start at the high bits: 0x12 gives
  // index 1, then 2, which is past the palette and reads as opaque black. Channels of 16 bits keep
  // their high byte, so 0, 1 becomes 0x01. In the 0xE200B row the input is premultiplied: red 0x80
  // under alpha 0x80 reads back as 0x80FF0000. In the 0x22009 row the fourth byte is ignored and
  // both pixels are opaque.
  const struct {
    int32_t format;
    std::vector<uint8_t> bytes;  // one row of two pixels
    uint32_t first, second;
  } cases[] = {
      {0x30101, {0x40}, 0xFF102030u, 0x80405060u},              // 1 bit: 0, 1
      {0x30402, {0x12}, 0x80405060u, 0xFF000000u},              // 4 bits: 1, then past the palette
      {0x30803, {0x00, 0x07}, 0xFF102030u, 0xFF000000u},        // 8 bits
      {0x101004, {0x00, 0x80, 0xFF, 0xFF}, 0xFF808080u, 0xFFFFFFFFu},
      {0x21005, {0x1F, 0x00, 0x00, 0x7C}, 0xFF0000FFu, 0xFFFF0000u},
      {0x21006, {0xE0, 0x07, 0x00, 0xF8}, 0xFF00FF00u, 0xFFFF0000u},
      {0x61007, {0x1F, 0x80, 0x1F, 0x00}, 0xFF0000FFu, 0u},
      {0x22009, {1, 2, 3, 9, 4, 5, 6, 0}, 0xFF030201u, 0xFF060504u},
      {0x26200A, {0, 0, 255, 255, 0, 255, 0, 0x80}, 0xFFFF0000u, 0x8000FF00u},
      {0xE200B, {0, 0, 0x80, 0x80, 0x40, 0x40, 0x40, 0xFF}, 0x80FF0000u, 0xFF404040u},
      {0x10300C, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}, 0xFF030201u, 0xFF060504u},
      {0x34400D, {0, 1, 0, 2, 0, 3, 0, 0xFF, 0, 4, 0, 5, 0, 6, 0, 0}, 0xFF030201u, 0x00000000u},
  };
  for (const auto& c : cases) {
    // With a single row, the byte count serves as the stride. The palette is passed for all
    // formats, so those that don't index must ignore it.
    RasterImage image(2, 1, static_cast<int32_t>(c.bytes.size()), c.format, c.bytes, palette);
    ASSERT_TRUE(image.Bitmap()) << std::hex << c.format;
    EXPECT_EQ(image.GetPixel(0, 0), c.first) << std::hex << c.format;
    const uint32_t second = image.GetPixel(1, 0);
    // A transparent pixel reads back as 0 whatever its colour.
    EXPECT_EQ((second >> 24) == 0 ? 0u : second, c.second) << std::hex << c.format;
  }
}

TEST(RasterImageTest, RawPixelsThatCannotBeTakenLeaveAnEmptyImage) {
  const std::vector<uint8_t> rgb = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // Data too short, a zero width, a negative stride, a stride below one row's
  // pixels and an unknown format leave an empty image, which saves as the
  // fallback picture.
  RasterImage shortData(4, 4, 12, RasterImage::kPixelFormat24bppRgb, rgb);
  RasterImage zero(0, 4, 12, RasterImage::kPixelFormat24bppRgb, rgb);
  RasterImage negative(2, 1, -6, RasterImage::kPixelFormat24bppRgb, rgb);
  RasterImage narrowStride(4, 1, 6, RasterImage::kPixelFormat24bppRgb, rgb);
  RasterImage unknown(1, 1, 4, 0x12345, rgb);
  for (RasterImage* empty : {&shortData, &zero, &negative, &narrowStride, &unknown}) {
    EXPECT_FALSE(empty->Bitmap());
    EXPECT_FALSE(empty->Info());
    EXPECT_EQ(empty->Format(), ImageFileFormat::Unrecognised);
    // The fallback bytes are written as they are, whatever format was asked for, so the output is
    // not a BMP here.
    EXPECT_EQ(Saved(*empty, ImageFileFormat::Bmp), FallbackPicture::CopyBytes());
  }
}

TEST(RasterImageTest, DrawIntoMirrorsAboutTheDestinationsOwnAxis) {
  // Four distinct pixels drawn 1:1 into (10, 0, 4, 1) of a wider target: a
  // horizontal mirror draws into (-14, 0, 4, 1) under a scale of (-1, 1),
  // which lands on pixels 10 to 13 in reverse order.
  const std::vector<uint8_t> bgra = Bytes({0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255});
  RasterImage source(4, 1, 16, 0x26200A, bgra);
  ASSERT_TRUE(source.Bitmap());
  const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  const struct {
    bool mirrorX, mirrorY;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    // A fresh target for each case keeps pixels of an earlier draw from hiding a miss.
    RasterImage target(20, 3, 96, 96);
    source.DrawInto(target, c.mirrorX, c.mirrorY, {0, 0, 4, 1}, {10, 1, 4, 1});
    for (int x = 0; x < 4; ++x) {
      // Under mirrorX the source order is reversed: x = 0 shows source pixel 3. With one row,
      // mirrorY can't change the colours, but it must still land on row 1 and not above or below.
      EXPECT_EQ(target.GetPixel(10 + x, 1), colours[c.mirrorX ? 3 - x : x]) << c.mirrorX << c.mirrorY << x;
    }
    // The neighbours on both sides and above stay transparent, which catches a mirror that is off
    // by one.
    EXPECT_EQ(target.GetPixel(9, 1), 0u);
    EXPECT_EQ(target.GetPixel(14, 1), 0u);
    EXPECT_EQ(target.GetPixel(10, 0), 0u);
  }
  // A rectangle that is not finite draws nothing.
  RasterImage target(20, 3, 96, 96);
  source.DrawInto(target, false, false, {0, 0, 4, 1}, {std::nanf(""), 1, 4, 1});
  source.DrawInto(target, true, false, {0, 0, 4, 1}, {10, 1, INFINITY, 1});
  EXPECT_TRUE(std::ranges::all_of(target.Bitmap()->Pixels(), [](uint32_t p) { return p == 0; }));
}

TEST(RasterImageTest, EmptyImageCloneAndDispose) {
  // The float arguments select the constructor that takes a resolution. One unusable value
  // discards the other too, so 150 is not kept.
  RasterImage image(4, 3, 0.0f, 150.0f);
  EXPECT_EQ(image.GetPixel(3, 2), 0u);
  EXPECT_TRUE(image.Info()->defaultResolution);  // a 0 resolution makes both 96
  EXPECT_EQ(image.Info()->dpiY, 96);
  EXPECT_THROW(image.GetPixel(4, 0), ArgumentOutOfRangeException);
  image.Bitmap()->Row(0)[0] = 0xFF112233;
  const auto copy = image.Clone();
  // A clone shares the information object but owns its pixels, as the write to the copy below
  // confirms.
  EXPECT_EQ(copy->Info().get(), image.Info().get());
  EXPECT_NE(copy->Bitmap().get(), image.Bitmap().get());
  copy->Bitmap()->Row(0)[0] = 0;
  EXPECT_EQ(image.GetPixel(0, 0), 0xFF112233u);
  EXPECT_NE(dynamic_cast<RasterImage*>(copy.get()), nullptr);
  image.Dispose();
  // A second Dispose must be harmless.
  image.Dispose();
  EXPECT_FALSE(image.Bitmap());
  // A blank image of zero width throws, whereas the raw-pixel constructor leaves an empty image.
  EXPECT_THROW(RasterImage(0, 3, 96.0f, 96.0f), Exception);
}

TEST(RasterImageTest, PngConverterAndPixelArray) {
  MemoryStream gif(ReadFileBytes(kGoImageTestdata + "video-001.gif"));
  const auto png = PngConverter::ToPng(gif);
  ASSERT_TRUE(StartsWith(png, kPngSignature));
  EXPECT_EQ(MaxChannelDifference(*gfx::DecodePng(png), *gfx::DecodeGif(ReadFileBytes(kGoImageTestdata + "video-001.gif"))), 0);

  auto bitmap = gfx::Bitmap::Create(2, 1);
  bitmap->Row(0)[0] = gfx::Bitmap::Premultiply(0x80FF0000);
  // PixelArray shows unpremultiplied colours although the bitmap holds premultiplied ones. Edits
  // go to its pixels member, and Commit carries them to the bitmap.
  PixelArray pixels(bitmap);
  EXPECT_EQ(pixels.GetColor(0), 0x80FF0000u);
  pixels.pixels[1] = 0xFF00FF00;
  pixels.Commit();
  EXPECT_EQ(bitmap->Row(0)[1], 0xFF00FF00u);
  EXPECT_THROW(pixels.GetColor(2), std::out_of_range);
}

}  // namespace
}  // namespace nelto::imaging

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

TEST(RasterImageTextureBrushTest, CropsRemapsAndFadesTheBrushImage) {
  // The generated picture: palette index (x / 2 + y) % 6 (black, red, green, blue, yellow, white).
  auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadFileBytes(kGeneratedBmps + "core8.bmp"));
  DrTextureBrush brush(bytes, DrWrapMode::Tile);
  brush.sourceRect = RectangleF{2.0f, 0.5f, 4.0f, 2.5f};  // rounds to (2, 0, 4, 2): halves go to even
  brush.remapColors = std::make_shared<const std::vector<DrColor>>(std::vector<DrColor>{
      DrColor::FromArgb(static_cast<int32_t>(0xFFFF0000u)), DrColor::FromArgb(static_cast<int32_t>(0xFF00FFFFu))});
  brush.opacity = 0.5f;
  const auto image = RasterImage::FromTextureBrush(brush);
  ASSERT_EQ(image->Bitmap()->Width(), 4);
  ASSERT_EQ(image->Bitmap()->Height(), 2);
  EXPECT_EQ(image->Info()->width, 4);
  // The crop keeps the (defaulted) 96 dpi as a stated resolution.
  EXPECT_FALSE(image->Info()->defaultResolution);
  // Row 0 of the crop is source row 0, columns 2 to 5: red, red, green, green.
  EXPECT_EQ(image->GetPixel(0, 0), 0x7F00FFFFu);  // red remapped to cyan, alpha 127
  EXPECT_EQ(image->GetPixel(2, 0), 0x7F00FF00u);
  EXPECT_EQ(image->GetPixel(0, 1), 0x7F00FF00u);  // row 1: green, green, blue, blue

  DrTextureBrush whole(bytes, DrWrapMode::Clamp);
  const auto plain = RasterImage::FromTextureBrush(whole);
  EXPECT_EQ(plain->Bitmap()->Width(), 8);
  // Column 0 of row 0 has index (0 / 2 + 0) % 6 = 0, which is black.
  EXPECT_EQ(plain->GetPixel(0, 0), 0xFF000000u);  // opacity not set: unchanged

  try {
    RasterImage::FromTextureBrush(DrSolidBrush(DrColor::Black()));
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Texture brush is expected.");
  }
  // Unsupported bytes inside a brush fail with the same exception type as in a stream.
  DrTextureBrush text(std::make_shared<const std::vector<uint8_t>>(Ascii("%PDF-1.7")), DrWrapMode::Tile);
  EXPECT_THROW(RasterImage::FromTextureBrush(text), ArgumentException);
}

TEST(RasterImageTextureBrushTest, HatchBrushUsesItsStyleAndColours) {
  DrHatchBrush brush;
  brush.mode = 4;
  brush.SetForeColor(DrColor::FromArgb(static_cast<int32_t>(0xFF102030u)));
  brush.SetBackColor(DrColor::White());
  // The explicit form takes the background colour before the foreground colour, so swapping them
  // would give a different pattern.
  EXPECT_EQ(HatchBitmapCache::MakeKey(brush), HatchBitmapCache::MakeKey(4, 0xFFFFFFFF, 0xFF102030));
  // Comparing pointers shows that both calls return the same cached PNG, not two equal copies.
  EXPECT_EQ(HatchBitmapCache::GetPatternPng(brush).get(),
            HatchBitmapCache::GetPatternPng(4, 0xFFFFFFFF, 0xFF102030).get());
  brush.mode = 60;
  // An unknown style throws instead of falling back to some other pattern.
  EXPECT_THROW(HatchBitmapCache::GetPatternPng(brush), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace nelto::imaging
