// TIFF through libtiff's RGBA interface, over memory with client procedures.
// Only the first directory is read. The raster is our zero-filled bitmap, so
// strips or tiles that fail to decode stay transparent instead of leaking
// uninitialised memory; libtiff's own allocations are capped per open.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

// The largest single allocation libtiff may make for one image: a strip or
// tile buffer of an uncompressed page at the bitmap cap stays below it.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{1} << 30;

struct TiffSource {
  std::span<const uint8_t> data;
  uint64_t position = 0;
  std::string error;
  // A reading that may give up for the bitmap road keeps libtiff's warnings
  // here, so that a page read twice does not warn twice.
  bool holdWarnings = false;
  std::string heldWarnings;
};

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto* src = static_cast<TiffSource*>(handle);
  if (size <= 0 || src->position >= src->data.size()) return 0;
  const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), src->data.size() - src->position);
  std::memcpy(buffer, src->data.data() + src->position, n);
  src->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* src = static_cast<TiffSource*>(handle);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(src->position);
  else if (whence == SEEK_END) base = static_cast<int64_t>(src->data.size());
  // Offsets arrive unsigned; relative ones may stand for negative moves.
  const int64_t delta = static_cast<int64_t>(offset);
  if ((delta > 0 && base > INT64_MAX - delta) || base + delta < 0) return static_cast<toff_t>(-1);
  src->position = static_cast<uint64_t>(base + delta);
  return src->position;
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<TiffSource*>(handle)->data.size(); }
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char* module, const char* format, va_list args) {
  auto* src = static_cast<TiffSource*>(user);
  if (src->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    src->error = module != nullptr ? std::string(module) + ": " + text : text;
  }
  return 1;
}

int OnWarning(TIFF*, void* user, const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  std::string line = module != nullptr ? std::string(module) + ": " + text + "\n" : std::string(text) + "\n";
  auto* src = static_cast<TiffSource*>(user);
  if (src->holdWarnings) src->heldWarnings += line;
  else std::fputs(line.c_str(), stderr);
  return 1;
}

class TiffHandle {
 public:
  explicit TiffHandle(TiffSource& src) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) throw OutOfMemoryException("Unable to open the TIFF reader.");
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &src);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &src);
    tiff_ = TIFFClientOpenExt("in-memory", "r", &src, Read, Write, Seek, Close, Size, Map, Unmap, options);
    TIFFOpenOptionsFree(options);
  }
  ~TiffHandle() {
    if (tiff_ != nullptr) TIFFClose(tiff_);
  }
  TiffHandle(const TiffHandle&) = delete;
  TiffHandle& operator=(const TiffHandle&) = delete;
  TIFF* get() const { return tiff_; }

 private:
  TIFF* tiff_ = nullptr;
};

[[noreturn]] void Fail(const TiffSource& src, const char* what) {
  std::string message = std::string("Invalid TIFF data: ") + what;
  if (!src.error.empty()) message += " (" + src.error + ")";
  throw FormatException(message + ".");
}

// The resolution tags as pixels per inch, when they are in an absolute unit.
bool ReadResolution(TIFF* tiff, double& dpiX, double& dpiY) {
  uint16_t unit = RESUNIT_NONE;
  float xResolution = 0, yResolution = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if ((unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER) && TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xResolution) == 1 &&
      TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yResolution) == 1) {
    const double perUnit = unit == RESUNIT_INCH ? 1.0 : 2.54;
    dpiX = xResolution * perUnit, dpiY = yResolution * perUnit;
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<Bitmap> DecodeTiff(std::span<const uint8_t> data) {
  TiffSource src;
  src.data = data;
  TiffHandle tiff(src);
  if (tiff.get() == nullptr) Fail(src, "the TIFF library cannot open the stream");
  uint32_t width = 0, height = 0;
  if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
      TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
    Fail(src, "missing image width or length");
  // Refused before anything is allocated, so a header claiming a huge page costs nothing.
  auto bitmap = Bitmap::Create(static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX)),
                               static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX)));
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tiff.get(), message)) Fail(src, message);
  if (TIFFReadRGBAImageOriented(tiff.get(), width, height, bitmap->Pixels().data(), ORIENTATION_TOPLEFT, 0) != 1)
    Fail(src, "the image cannot be read");
  // libtiff packs R in the low byte (bytes R, G, B, A); the bitmap wants B there.
  for (uint32_t& p : bitmap->Pixels()) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  double dpiX = 0, dpiY = 0;
  if (ReadResolution(tiff.get(), dpiX, dpiY)) bitmap->SetSourceResolution(dpiX, dpiY);
  return bitmap;
}

std::optional<GreyImage> DecodeGreyTiff(std::span<const uint8_t> data) {
  TiffSource src;
  src.data = data;
  src.holdWarnings = true;
  TiffHandle tiff(src);
  TIFF* t = tiff.get();
  if (t == nullptr || TIFFIsTiled(t)) return std::nullopt;
  uint32_t width = 0, height = 0, rowsPerStrip = 0;
  uint16_t samples = 0, bits = 0, photometric = 0, orientation = 0, sampleFormat = 0;
  if (TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height) != 1 ||
      TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) != 1 || !Bitmap::IsAllocatableSize(width, height))
    return std::nullopt;
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
  TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
  // Exactly the pages whose RGBA reading is grey level for level: one unsigned
  // sample of 1 or 8 bits, top row first. Everything else keeps the bitmap road.
  if (samples != 1 || (bits != 1 && bits != 8) || sampleFormat != SAMPLEFORMAT_UINT ||
      orientation != ORIENTATION_TOPLEFT || (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_MINISWHITE))
    return std::nullopt;
  char message[1024] = {};
  if (!TIFFRGBAImageOK(t, message)) return std::nullopt;
  rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);
  const tmsize_t scanline = TIFFScanlineSize(t);
  const uint64_t stripBytes = static_cast<uint64_t>(scanline) * rowsPerStrip;
  if (scanline <= 0 || static_cast<uint64_t>(scanline) < (static_cast<uint64_t>(width) * bits + 7) / 8 ||
      stripBytes > static_cast<uint64_t>(kMaxSingleAllocation) ||
      TIFFNumberOfStrips(t) < (height + rowsPerStrip - 1) / rowsPerStrip)
    return std::nullopt;

  GreyImage grey;
  std::vector<uint8_t> strip;
  try {
    grey.levels.resize(static_cast<size_t>(width) * height);
    strip.resize(static_cast<size_t>(stripBytes));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  grey.width = static_cast<int32_t>(width), grey.height = static_cast<int32_t>(height);
  const uint8_t black = photometric == PHOTOMETRIC_MINISWHITE ? 0xFF : 0x00;
  for (uint32_t top = 0; top < height; top += rowsPerStrip) {
    const uint32_t rows = std::min(rowsPerStrip, height - top);
    const tmsize_t wanted = scanline * static_cast<tmsize_t>(rows);
    const uint32_t index = top / rowsPerStrip;
    // A strip that does not decode whole is read as far as it goes by the
    // bitmap road; that road decides what such a page becomes. libtiff reads
    // an uncompressed strip by the size its rows need, past a shorter byte
    // count into whatever follows it, so such a strip is not whole either.
    if (compression == COMPRESSION_NONE && TIFFGetStrileByteCount(t, index) < static_cast<uint64_t>(wanted))
      return std::nullopt;
    if (TIFFReadEncodedStrip(t, index, strip.data(), wanted) != wanted) return std::nullopt;
    for (uint32_t r = 0; r < rows; ++r) {
      const uint8_t* in = strip.data() + static_cast<size_t>(r) * static_cast<size_t>(scanline);
      uint8_t* out = grey.levels.data() + static_cast<size_t>(top + r) * width;
      if (bits == 8) {
        for (uint32_t x = 0; x < width; ++x) out[x] = in[x] ^ black;
      } else {
        for (uint32_t x = 0; x < width; ++x) out[x] = ((in[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFF : 0x00) ^ black;
      }
    }
  }
  ReadResolution(t, grey.dpiX, grey.dpiY);
  std::fputs(src.heldWarnings.c_str(), stderr);
  return grey;
}

}  // namespace nelto::gfx
