// Feeds arbitrary bytes to the image loader under both of its decoding codes:
// the generic one (every raster decoder, then the fallback picture) and TIFF.
// Small results also go through the temporary-file road's later steps (padding
// and PNG encoding, read back), and every entry of an icon directory is
// decoded, not only the one the file stands for, so that the DIB decoders see
// all the entries the fuzzer builds. Bytes that the scan road would pass to
// the recogniser as a grey PNG without decoding them into a bitmap must give
// the very pixels the loader decodes. The seeds in fuzz/corpus/image_loader are
// small files from Go's image test data, PngSuite and clang's scan-view icon,
// plus a run-length BMP and a two-entry icon re-stored from them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "gfx/codec/ico_decoder.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/image_loader.h"

namespace {

// Encoding is linear in the pixels; larger bitmaps would only slow the run.
constexpr size_t kMaxEncodedPixels = size_t{1} << 16;

void EncodeAndReadBack(const nelto::gfx::Bitmap& bitmap) {
  if (bitmap.PixelCount() > kMaxEncodedPixels) return;
  auto padded = nelto::gfx::Bitmap::Create(bitmap.Width() + 3, bitmap.Height() + 3);
  padded->Clear(0xFFFFFFFFu);
  padded->DrawOver(bitmap, 0, 0);
  const auto png = nelto::gfx::EncodePng(*padded);
  const auto again = nelto::gfx::DecodePng(png);
  if (again->Width() != padded->Width() || again->Height() != padded->Height()) __builtin_trap();
  // As the recogniser is given it: opaque pictures (grey, black and white or
  // colour) come back pixel for pixel.
  nelto::gfx::PngEncodeOptions recogniser;
  recogniser.greyWhenGrey = true;
  const auto forRecogniser = nelto::gfx::DecodePng(nelto::gfx::EncodePng(*padded, recogniser));
  if (forRecogniser->PixelCount() != padded->PixelCount()) __builtin_trap();
  if (padded->IsOpaque() &&
      !std::equal(padded->Pixels().begin(), padded->Pixels().end(), forRecogniser->Pixels().begin()))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (const auto code : {nelto::imaging::ImageLoader::kByContent, nelto::imaging::ImageLoader::kTiff}) {
    const auto greyPng = nelto::imaging::ImageLoader::EncodePngOfGreyPage(bytes, code);
    nelto::MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    try {
      const auto bitmap = nelto::imaging::ImageLoader::Load(stream, code);
      // The generic code never fails: anything it cannot decode is the fallback picture.
      if (bitmap == nullptr || bitmap->Width() <= 0 || bitmap->Height() <= 0) __builtin_trap();
      // A grey page written without the bitmap is the picture Load decodes.
      if (greyPng) {
        const auto again = nelto::gfx::DecodePng(*greyPng);
        if (again->Width() != bitmap->Width() || again->Height() != bitmap->Height()) __builtin_trap();
        if (!std::equal(again->Pixels().begin(), again->Pixels().end(), bitmap->Pixels().begin())) __builtin_trap();
      }
      EncodeAndReadBack(*bitmap);
    } catch (const nelto::Exception&) {
      if (code == nelto::imaging::ImageLoader::kByContent || greyPng) __builtin_trap();
    }
  }
  // Every entry of an icon directory, not only the one the loader picks; the
  // directory reader refuses anything else at once.
  try {
    const nelto::gfx::IcoDecoder decoder(bytes);
    for (size_t i = 0; i < decoder.Entries().size() && i < 16; ++i) {
      try {
        (void)decoder.DecodeEntry(i);
      } catch (const nelto::Exception&) {
      }
    }
  } catch (const nelto::Exception&) {
  }
  return 0;
}
