// JPEG through libjpeg-turbo, which reads the bitmap's BGRA rows directly
// (its BGRX input ignores the fourth byte), so no row is copied.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <algorithm>

#include "foundation/exception.h"
#include "gfx/codec/jpeg_encoder.h"

namespace nelto::gfx {

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1); }

void OnOutputMessage(j_common_ptr) {}

// Plain locals only: libjpeg's errors longjmp out of this frame.
bool WriteJpeg(jpeg_compress_struct& cinfo, JpegErrors& errors, const Bitmap& bitmap, int quality,
               unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors.jump)) return false;
  // Created here, under the jump: creation itself can fail (out of memory).
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = static_cast<JDIMENSION>(bitmap.Width());
  cinfo.image_height = static_cast<JDIMENSION>(bitmap.Height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes non-const rows but only reads them.
    auto* row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(bitmap.Row(static_cast<int32_t>(cinfo.next_scanline))));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality) {
  jpeg_compress_struct cinfo{};
  JpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnErrorExit;
  errors.manager.output_message = OnOutputMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = WriteJpeg(cinfo, errors, bitmap, std::clamp(quality, 1, 100), &buffer, &size);
  jpeg_destroy_compress(&cinfo);  // also after a failed creation: it frees what exists
  if (!ok) {
    std::free(buffer);
    throw OutOfMemoryException("Unable to encode the bitmap as JPEG.");
  }
  std::vector<uint8_t> result(buffer, buffer + size);
  std::free(buffer);
  return result;
}

}  // namespace nelto::gfx
