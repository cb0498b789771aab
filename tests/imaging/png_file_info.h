// What libpng itself reads from PNG bytes: the header, the resolution chunk and
// the rows as stored, so that tests of our PNG writing have an oracle that is
// not our own decoder.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace nelto::testing {

struct PngFileInfo {
  uint32_t width = 0, height = 0;
  int colourType = -1, bitDepth = 0;
  bool hasPhys = false;
  uint32_t xPerUnit = 0, yPerUnit = 0;
  int unit = -1;
  std::vector<uint8_t> rows;  // as stored, row after row
};

namespace detail {
struct PngMemory {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};
inline void ReadPngMemory(png_structp png, png_bytep out, size_t length) {
  auto* m = static_cast<PngMemory*>(png_get_io_ptr(png));
  if (length > m->bytes->size() - m->at) png_error(png, "truncated");
  std::memcpy(out, m->bytes->data() + m->at, length);
  m->at += length;
}
}  // namespace detail

inline std::optional<PngFileInfo> ReadPngFileInfo(const std::vector<uint8_t>& bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  detail::PngMemory memory{&bytes, 0};
  PngFileInfo result;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &memory, detail::ReadPngMemory);
  png_read_info(png, info);
  result.width = png_get_image_width(png, info);
  result.height = png_get_image_height(png, info);
  result.colourType = png_get_color_type(png, info);
  result.bitDepth = png_get_bit_depth(png, info);
  png_uint_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &x, &y, &unit) != 0) result.hasPhys = true, result.xPerUnit = x, result.yPerUnit = y, result.unit = unit;
  const size_t rowBytes = png_get_rowbytes(png, info);
  result.rows.resize(rowBytes * result.height);
  for (uint32_t r = 0; r < result.height; ++r) png_read_row(png, result.rows.data() + rowBytes * r, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace nelto::testing
