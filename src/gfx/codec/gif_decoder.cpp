// GIF through giflib: the first frame only, placed on the logical screen, with
// the transparent index of its graphic control extension honoured.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

// Turns the first image record of a GIF held in memory into a bitmap. DecodeGif opens the library
// on a GifSource, which ReadFromSpan consumes front to back, then walks the records until an image
// descriptor arrives, remembering the transparent index on the way. It builds a palette of packed
// pixels, creates the bitmap at screen size and copies the rows through the palette, clipped to
// the screen. GifFile owns the library handle, so an exception from Fail during decoding still
// closes it.
struct GifSource {
  std::span<const uint8_t> data;
  size_t position = 0;
};

int ReadFromSpan(GifFileType* gif, GifByteType* out, int length) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (length <= 0) return 0;
  // position never passes data.size(), so the subtraction cannot wrap. With 3 bytes left and 8
  // requested this copies 3 and returns 3, and giflib takes the short count as a read failure.
  const size_t n = std::min(static_cast<size_t>(length), src->data.size() - src->position);
  std::memcpy(out, src->data.data() + src->position, n);
  src->position += n;
  return static_cast<int>(n);
}

[[noreturn]] void Fail(const std::string& what) { throw FormatException("Invalid GIF data: " + what + "."); }

class GifFile {
 public:
  explicit GifFile(GifSource& src) {
    int error = 0;
    gif_ = DGifOpen(&src, ReadFromSpan, &error);
    // A throw here leaves the constructor unfinished, so the destructor does not run on the null
    // handle.
    if (gif_ == nullptr) Fail(ErrorText(error));
  }
  ~GifFile() { DGifCloseFile(gif_, nullptr); }
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  GifFileType* operator->() const { return gif_; }
  GifFileType* get() const { return gif_; }
  [[noreturn]] void FailWithLibraryError() const { Fail(ErrorText(gif_->Error)); }

 private:
  static std::string ErrorText(int error) {
    const char* text = GifErrorString(error);
    return text != nullptr ? text : "unknown error";
  }
  GifFileType* gif_ = nullptr;
};

}  // namespace

std::shared_ptr<Bitmap> DecodeGif(std::span<const uint8_t> data) {
  GifSource src{data, 0};
  GifFile gif(src);
  int transparentIndex = NO_TRANSPARENT_COLOR;

  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) gif.FailWithLibraryError();
    if (type == TERMINATE_RECORD_TYPE) Fail("no image");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) gif.FailWithLibraryError();
      // The last control extension before the image applies to it.
      // giflib refuses blocks longer than 4 bytes and leaves the result at its
      // zero start (index 0 transparent); the fields are in the first 4 bytes.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        GraphicsControlBlock gcb{};
        DGifExtensionToGCB(4, block + 1, &gcb);
        transparentIndex = gcb.TransparentColor;
      }
      // The remaining sub-blocks must be consumed until block becomes null, or the next record
      // type would be read from the middle of the extension.
      while (block != nullptr)
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) gif.FailWithLibraryError();
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) gif.FailWithLibraryError();
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr) Fail("no colour table");
    if (desc.Width <= 0 || desc.Height <= 0) Fail("empty frame");

    // Indices beyond the table are transparent rather than read out of bounds.
    uint32_t palette[256] = {};
    const int colours = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < colours; ++i)
      palette[i] = PackArgb(255, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    // Done after the table is filled, which would otherwise put an opaque colour back.
    // NO_TRANSPARENT_COLOR is negative and fails the range test.
    if (transparentIndex >= 0 && transparentIndex < 256) palette[transparentIndex] = 0;

    // An empty logical screen (some encoders write zeros) takes the frame's extent.
    int64_t width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0) {
      width = int64_t{desc.Left} + desc.Width;
      height = int64_t{desc.Top} + desc.Height;
    }
    auto bitmap = Bitmap::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));

    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    auto readRow = [&](int row) {
      // Rows come out of the compressed stream in sequence, so even one that falls outside the
      // screen is decoded before it is dropped.
      if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) gif.FailWithLibraryError();
      const int64_t y = int64_t{desc.Top} + row;
      if (y < 0 || y >= height) return;
      uint32_t* out = bitmap->Row(static_cast<int32_t>(y));
      // With Left 5, Width 10 and a screen 12 wide, x runs from 5 to 11 and takes line[0] to
      // line[6].
      const int64_t first = std::max<int64_t>(0, desc.Left);
      const int64_t last = std::min<int64_t>(width, int64_t{desc.Left} + desc.Width);
      for (int64_t x = first; x < last; ++x) out[x] = palette[line[static_cast<size_t>(x - desc.Left)]];
    };
    if (desc.Interlace) {
      // For a height of 10 the passes deliver rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
      static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) readRow(row);
    } else {
      for (int row = 0; row < desc.Height; ++row) readRow(row);
    }
    return bitmap;
  }
}

}  // namespace nelto::gfx
