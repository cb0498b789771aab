// TIFF through libtiff's RGBA interface, over memory with client procedures.
// Only the first directory is read. The raster is our zero-filled bitmap, so
// strips or tiles that fail to decode stay transparent instead of leaking
// uninitialised memory; libtiff's own allocations are capped per open.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/exception.h"
#include "imaging/gfx/image_decoders.h"
#include "imaging/gfx/pixel_ops.h"

namespace nelto::gfx {

namespace {

// The largest single allocation libtiff may make for one image: a strip or
// tile buffer of an uncompressed page at the bitmap cap stays below it.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{1} << 30;

struct TiffSource {
  std::span<const uint8_t> data;
  uint64_t position = 0;
  std::string error;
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

int OnWarning(TIFF*, void*, const char* module, const char* format, va_list args) {
  if (module != nullptr) std::fprintf(stderr, "%s: ", module);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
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

}  // namespace

std::shared_ptr<Bitmap> DecodeTiff(std::span<const uint8_t> data) {
  TiffSource src{data, 0, {}};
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
  uint16_t unit = RESUNIT_NONE;
  float xResolution = 0, yResolution = 0;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
  if ((unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER) && TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &xResolution) == 1 &&
      TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &yResolution) == 1) {
    const double perUnit = unit == RESUNIT_INCH ? 1.0 : 2.54;
    bitmap->SetSourceResolution(xResolution * perUnit, yResolution * perUnit);
  }
  return bitmap;
}

}  // namespace nelto::gfx
