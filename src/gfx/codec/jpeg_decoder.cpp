// JPEG through libjpeg-turbo. Grey, YCbCr and RGB are converted by the library
// straight into BGRA rows (or a grey file into grey levels, for the recogniser);
// CMYK and YCCK come out as CMYK and are converted here.
// A truncated stream is a warning for libjpeg (the rest of the picture is grey),
// not an error, so such files still decode, as they do in other viewers.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <new>
#include <optional>
#include <string>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  uint8_t* cmykRow;  // here rather than a local, so a longjmp cannot clobber it
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnOutputMessage(j_common_ptr) {}

// Every scan of a progressive file is another pass over all of its blocks and
// the format does not bound their number, so a small hostile file could hold
// the decoder for minutes; real encoders write a few dozen scans at most.
constexpr int kMaxScans = 1000;

void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
  std::longjmp(errors->jump, 1);
}

// The CMYK row to BGRA. Adobe's encoders store the inks inverted (255 = no ink);
// files without the Adobe marker store them as they are.
void CmykRowToBgra(const uint8_t* cmyk, uint32_t* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    uint32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    auto mul = [](uint32_t a, uint32_t b) {
      const uint32_t t = a * b + 128;
      return (t + (t >> 8)) >> 8;
    };
    out[x] = PackArgb(255, mul(c, k), mul(m, k), mul(y, k));
  }
}

// Into a bitmap, or, with grey set, into grey levels, which only a JPEG of one
// grey component is decoded to (false for any other). The two readings differ
// in nothing else: libjpeg gives a grey file's BGRA rows as its level three
// times over.
bool ReadJpeg(jpeg_decompress_struct& cinfo, JpegErrors& errors, std::span<const uint8_t> data,
              std::shared_ptr<Bitmap>& out, GreyImage* grey, std::exception_ptr& allocationError) {
  uint8_t*& cmykRow = errors.cmykRow;
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  errors.progress.progress_monitor = OnProgress;
  cinfo.progress = &errors.progress;
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (grey != nullptr && (cinfo.jpeg_color_space != JCS_GRAYSCALE || cinfo.num_components != 1)) return false;
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = grey != nullptr ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  cinfo.dct_method = JDCT_ISLOW;
  if (!Bitmap::IsAllocatableSize(cinfo.image_width, cinfo.image_height)) {
    allocationError = MakeAllocationError();
    return false;
  }
  jpeg_start_decompress(&cinfo);
  const auto width = static_cast<int32_t>(cinfo.output_width), height = static_cast<int32_t>(cinfo.output_height);
  double dpiX = 0, dpiY = 0;
  if (cinfo.saw_JFIF_marker && (cinfo.density_unit == 1 || cinfo.density_unit == 2)) {
    const double perUnit = cinfo.density_unit == 1 ? 1.0 : 2.54;
    dpiX = cinfo.X_density * perUnit, dpiY = cinfo.Y_density * perUnit;
  }
  if (grey != nullptr) {
    // No C++ object of this frame outlives the try: a longjmp may leave it later.
    try {
      grey->levels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
      allocationError = MakeAllocationError();
      return false;
    }
    grey->width = width, grey->height = height, grey->dpiX = dpiX, grey->dpiY = dpiY;
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = grey->levels.data() + static_cast<size_t>(cinfo.output_scanline) * static_cast<size_t>(width);
      // The bitmap's rows left unread would stay transparent: not a grey picture.
      if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) return false;
    }
    jpeg_abort_decompress(&cinfo);
    return true;
  }
  Bitmap* bitmap = TryCreateBitmap(width, height, out);
  if (bitmap == nullptr) {
    allocationError = MakeAllocationError();
    return false;
  }
  bitmap->SetSourceResolution(dpiX, dpiY);
  if (cmyk) {
    cmykRow = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(cinfo.output_width) * 4));
    if (cmykRow == nullptr) {
      std::snprintf(errors.message, sizeof errors.message, "out of memory");
      return false;
    }
  }
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    const auto y = static_cast<int32_t>(cinfo.output_scanline);
    JSAMPROW row = cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(bitmap->Row(y));
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    if (cmyk) CmykRowToBgra(cmykRow, bitmap->Row(y), cinfo.output_width, inverted);
  }
  // A premature end leaves the remaining scanlines unread; finishing would only
  // warn, so abort instead of asking libjpeg for rows it does not have.
  jpeg_abort_decompress(&cinfo);
  return true;
}

struct JpegReading {
  bool ok = false;
  std::shared_ptr<Bitmap> bitmap;
  std::exception_ptr allocationError;
  std::string message;  // libjpeg's, when it failed
};

JpegReading Read(std::span<const uint8_t> data, GreyImage* grey) {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnErrorExit;
  errors.manager.output_message = OnOutputMessage;
  JpegReading reading;
  reading.ok = ReadJpeg(cinfo, errors, data, reading.bitmap, grey, reading.allocationError);
  std::free(errors.cmykRow);
  jpeg_destroy_decompress(&cinfo);
  if (!reading.ok) reading.message = errors.message;
  return reading;
}

}  // namespace

std::shared_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> data) {
  JpegReading reading = Read(data, nullptr);
  if (reading.allocationError) std::rethrow_exception(reading.allocationError);
  if (!reading.ok) throw FormatException("Invalid JPEG data: " + reading.message + ".");
  return std::move(reading.bitmap);
}

std::optional<GreyImage> DecodeGreyJpeg(std::span<const uint8_t> data) {
  // The signature DecodeImage takes a JPEG by: libjpeg alone would take more.
  if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return std::nullopt;
  GreyImage grey;
  if (!Read(data, &grey).ok) return std::nullopt;
  return grey;
}

}  // namespace nelto::gfx
