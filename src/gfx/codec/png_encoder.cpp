// PNG writing tuned for speed: the recogniser reads the file once, so deflate
// level 1 without row filters is used (on an A4 RGBA page it is several times
// faster than libpng's defaults, for a somewhat larger file). Opaque
// bitmaps are written as RGB (or, when asked, as 8-bit grey when every pixel
// is grey and 1-bit when every pixel is black or white), others as RGBA
// unpremultiplied, each row converted into a scratch buffer.
#include "gfx/codec/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "foundation/bounded_reader.h"
#include "foundation/exception.h"

namespace nelto::gfx {

namespace {

struct PngSink {
  uint8_t* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;
  uint8_t* scratch = nullptr;  // here rather than a local, so a longjmp cannot clobber it
};

void WriteToSink(png_structp png, png_bytep bytes, size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (length > sink->capacity - sink->size) {
    size_t capacity = sink->capacity * 2;
    if (capacity < sink->size + length) capacity = sink->size + length;
    auto* grown = static_cast<uint8_t*>(std::realloc(sink->data, capacity));
    if (grown == nullptr) png_error(png, "out of memory");
    sink->data = grown;
    sink->capacity = capacity;
  }
  std::memcpy(sink->data + sink->size, bytes, length);
  sink->size += length;
}

void Flush(png_structp) {}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

enum class Layout { Bilevel, Grey, Rgb, Rgba };

// The signature, IHDR and pHYs, as every file written here begins, and the
// compression of whatever image data follows. Called between the writer's
// setjmp and its longjmp.
void BeginFile(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, Layout layout,
               const PngEncodeOptions& options, PngSink& sink) {
  png_set_write_fn(png, &sink, WriteToSink, Flush);
  // libpng's default of a million pixels per side would refuse long bitmaps
  // that the pixel cap allows; the format itself allows 2^31-1.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Sized to the image: a small picture (a hatch cell made per draw) would
  // otherwise pay for zeroing deflate's full hash table, for a compression
  // buffer of a page and, when tiny, for Huffman tables that save a few
  // dozen bytes: those are stored.
  const int bitsPerPixel = layout == Layout::Bilevel ? 1 : layout == Layout::Grey ? 8 : layout == Layout::Rgb ? 24 : 32;
  const uint64_t rawBytes = uint64_t{height} * ((uint64_t{width} * bitsPerPixel + 7) / 8 + 1);
  png_set_compression_level(png, rawBytes <= 4096 ? 0 : 1);
  if (rawBytes <= (uint64_t{1} << 14)) {
    png_set_compression_mem_level(png, 2);
    png_set_compression_buffer_size(png, static_cast<size_t>(std::max<uint64_t>(rawBytes + 1024, 4096)));
  } else {
    png_set_compression_buffer_size(png, 1 << 17);
  }
  const int colourType = layout == Layout::Bilevel || layout == Layout::Grey ? PNG_COLOR_TYPE_GRAY
                         : layout == Layout::Rgb                             ? PNG_COLOR_TYPE_RGB
                                                                             : PNG_COLOR_TYPE_RGB_ALPHA;
  png_set_IHDR(png, info, width, height, layout == Layout::Bilevel ? 1 : 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (options.dpiX > 0 && options.dpiY > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(options.dpiX / 0.0254 + 0.5),
                 static_cast<png_uint_32>(options.dpiY / 0.0254 + 0.5), PNG_RESOLUTION_METER);
  png_write_info(png, info);
}

// Rows of grey levels, as they are or packed eight pixels a byte, the first in
// the high bit; 1 is white, and the low bit of a level of 0 or 255 says which.
// levelsOf(y) gives row y; packed holds (width + 7) / 8 bytes.
template <class LevelsOf>
void WriteGreyRows(png_structp png, png_uint_32 width, png_uint_32 height, bool bilevel, uint8_t* packed,
                   LevelsOf levelsOf) {
  for (png_uint_32 y = 0; y < height; ++y) {
    const uint8_t* levels = levelsOf(y);
    if (!bilevel) {
      png_write_row(png, levels);
      continue;
    }
    for (png_uint_32 x = 0; x < width; x += 8) {
      const png_uint_32 end = std::min<png_uint_32>(width, x + 8);
      uint32_t byte = 0;
      for (png_uint_32 i = x; i < end; ++i) byte |= (levels[i] & 1u) << (7 - (i - x));
      packed[x / 8] = static_cast<uint8_t>(byte);
    }
    png_write_row(png, packed);
  }
}

// The grey layout that holds the bitmap exactly: 1-bit when every pixel is
// opaque black or white, 8-bit when every pixel is opaque grey, else none.
// One pass that stops at the first pixel that rules grey out: on a grey page
// it reads the pixels once, on a colour page usually only its first rows.
std::optional<Layout> GreyLayoutOf(const Bitmap& bitmap) {
  bool bilevel = true;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* row = bitmap.Row(y);
    uint32_t alpha = 0xFF000000u, differences = 0, midtones = 0;
    // Branch-free within a row so that it vectorises: B ^ G and G ^ R in the
    // low 16 bits are zero only for grey, and of the grey levels only 0 and
    // 255 give a zero (level + 1) & 0xFE.
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const uint32_t p = row[x];
      alpha &= p;
      differences |= (p ^ (p >> 8)) & 0xFFFFu;
      midtones |= ((p & 0xFFu) + 1) & 0xFEu;
    }
    if (alpha != 0xFF000000u || differences != 0) return std::nullopt;
    bilevel = bilevel && midtones == 0;
  }
  return bilevel ? Layout::Bilevel : Layout::Grey;
}

Layout GreyLayoutOf(const GreyImage& image) {
  uint32_t midtones = 0;
  for (const uint8_t level : image.levels) midtones |= (level + 1u) & 0xFEu;
  return midtones == 0 ? Layout::Bilevel : Layout::Grey;
}

// Plain locals only: libpng's errors longjmp out of this frame.
bool WriteBitmap(png_structp png, png_infop info, const Bitmap& bitmap, Layout layout,
                 const PngEncodeOptions& options, PngSink& sink) {
  uint8_t*& scratch = sink.scratch;
  if (setjmp(png_jmpbuf(png))) return false;
  const auto width = static_cast<png_uint_32>(bitmap.Width());
  const auto height = static_cast<png_uint_32>(bitmap.Height());
  BeginFile(png, info, width, height, layout, options, sink);
  scratch = static_cast<uint8_t*>(std::malloc(bitmap.RowBytes()));
  if (scratch == nullptr) png_error(png, "out of memory");
  if (layout == Layout::Bilevel || layout == Layout::Grey) {
    // A row's levels, then its packed bits: width + (width + 7) / 8 bytes.
    WriteGreyRows(png, width, height, layout == Layout::Bilevel, scratch + width, [&](png_uint_32 y) {
      const uint32_t* row = bitmap.Row(static_cast<int32_t>(y));
      for (png_uint_32 x = 0; x < width; ++x) scratch[x] = static_cast<uint8_t>(row[x]);
      return static_cast<const uint8_t*>(scratch);
    });
  } else if (layout == Layout::Rgb) {
    // Each row packed to RGB here in one pass: libpng's own byte-swap and
    // filler-strip transforms take two passes per row and cost a fifth of the
    // whole encoding on a page.
    for (png_uint_32 y = 0; y < height; ++y) {
      const uint32_t* row = bitmap.Row(static_cast<int32_t>(y));
      for (png_uint_32 x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        scratch[3 * x] = static_cast<uint8_t>(p >> 16);
        scratch[3 * x + 1] = static_cast<uint8_t>(p >> 8);
        scratch[3 * x + 2] = static_cast<uint8_t>(p);
      }
      png_write_row(png, scratch);
    }
  } else {
    png_set_bgr(png);
    auto* unpremultiplied = reinterpret_cast<uint32_t*>(scratch);
    for (png_uint_32 y = 0; y < height; ++y) {
      const uint32_t* row = bitmap.Row(static_cast<int32_t>(y));
      for (png_uint_32 x = 0; x < width; ++x) unpremultiplied[x] = Bitmap::Unpremultiply(row[x]);
      png_write_row(png, scratch);
    }
  }
  png_write_end(png, nullptr);
  return true;
}

bool WriteGreyImage(png_structp png, png_infop info, const GreyImage& image, Layout layout,
                    const PngEncodeOptions& options, PngSink& sink) {
  uint8_t*& packed = sink.scratch;
  if (setjmp(png_jmpbuf(png))) return false;
  const auto width = static_cast<png_uint_32>(image.width);
  const auto height = static_cast<png_uint_32>(image.height);
  BeginFile(png, info, width, height, layout, options, sink);
  packed = static_cast<uint8_t*>(std::malloc(width / 8 + 1));
  if (packed == nullptr) png_error(png, "out of memory");
  WriteGreyRows(png, width, height, layout == Layout::Bilevel, packed,
                [&](png_uint_32 y) { return image.levels.data() + size_t{y} * width; });
  png_write_end(png, nullptr);
  return true;
}

// Signature, IHDR and pHYs alone: the image data follows from elsewhere.
bool WriteHeaderOnly(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                     const PngEncodeOptions& options, PngSink& sink) {
  if (setjmp(png_jmpbuf(png))) return false;
  BeginFile(png, info, width, height, Layout::Grey, options, sink);
  return true;
}

// Runs write(png, info, sink) on a fresh writer into a sink of the expected
// size (it grows when that is short), and gives what it wrote, with room
// reserved for `extra` bytes more.
template <class Write>
std::vector<uint8_t> Encode(size_t expectedSize, size_t extra, Write write) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) throw OutOfMemoryException("Unable to create the PNG encoder.");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw OutOfMemoryException("Unable to create the PNG encoder.");
  }
  PngSink sink;
  sink.capacity = expectedSize;
  sink.data = static_cast<uint8_t*>(std::malloc(sink.capacity));
  const bool ok = sink.data != nullptr && write(png, info, sink);
  png_destroy_write_struct(&png, &info);
  std::free(sink.scratch);
  std::vector<uint8_t> result;
  if (ok) {
    try {
      result.reserve(sink.size + extra);
      result.assign(sink.data, sink.data + sink.size);
    } catch (...) {
      std::free(sink.data);
      throw;
    }
  }
  std::free(sink.data);
  if (!ok) throw OutOfMemoryException("Unable to encode the bitmap as PNG.");
  return result;
}

// A deflated page at level 1 rarely exceeds a fifth of its raw size; the sink
// grows when it does.
size_t ExpectedSize(size_t pixels, Layout layout) {
  return pixels / (layout == Layout::Bilevel ? 32 : layout == Layout::Grey ? 4 : 1) + 4096;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Bitmap& bitmap, const PngEncodeOptions& options) {
  const std::optional<Layout> grey = options.greyWhenGrey ? GreyLayoutOf(bitmap) : std::nullopt;
  const Layout layout = grey ? *grey : bitmap.IsOpaque() ? Layout::Rgb : Layout::Rgba;
  return Encode(ExpectedSize(bitmap.PixelCount(), layout), 0, [&](png_structp png, png_infop info, PngSink& sink) {
    return WriteBitmap(png, info, bitmap, layout, options, sink);
  });
}

std::vector<uint8_t> EncodePng(const GreyImage& image, const PngEncodeOptions& options) {
  const Layout layout = GreyLayoutOf(image);
  return Encode(ExpectedSize(image.levels.size(), layout), 0, [&](png_structp png, png_infop info, PngSink& sink) {
    return WriteGreyImage(png, info, image, layout, options, sink);
  });
}

std::vector<uint8_t> RepackPlainGreyPng(std::span<const uint8_t> data, const PngEncodeOptions& options) {
  // IHDR comes first (the check saw to that); libpng writes it anew with the
  // pHYs asked for, then the image data follows as it was compressed.
  BoundedReader reader(data, ByteOrder::kBigEndian, "PNG");
  const auto width = static_cast<png_uint_32>(reader.U32At(16));
  const auto height = static_cast<png_uint_32>(reader.U32At(20));
  std::vector<uint8_t> result = Encode(4096, data.size(), [&](png_structp png, png_infop info, PngSink& sink) {
    return WriteHeaderOnly(png, info, width, height, options, sink);
  });

  // The first run of IDAT chunks, each with its own length and CRC: the one a
  // reader takes the rows from. The other chunks (text, colour profiles,
  // anything unknown) say nothing the recogniser reads and stay behind.
  reader.Seek(8);
  bool inImageData = false;
  while (!reader.AtEnd()) {
    const uint64_t start = reader.Position();
    const uint32_t length = reader.U32();
    const bool isImageData = std::memcmp(reader.Bytes(4).data(), "IDAT", 4) == 0;
    reader.Skip(uint64_t{length} + 4);
    if (isImageData) {
      const auto chunk = reader.Slice(start, reader.Position() - start);
      result.insert(result.end(), chunk.begin(), chunk.end());
      inImageData = true;
    } else if (inImageData) {
      break;
    }
  }
  static constexpr uint8_t kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  result.insert(result.end(), std::begin(kEnd), std::end(kEnd));
  return result;
}

}  // namespace nelto::gfx
