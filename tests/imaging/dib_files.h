// Writers of device-independent bitmaps for the BMP and ICO tests: the layouts
// that the installed test files do not cover are re-stored from their pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace nelto::testing {

struct DibLayout {
  uint16_t headerSize = 40;  // 12 (OS/2 core), 40 (info), 108 (V4), 124 (V5)
  bool topDown = false;      // negative height, rows stored top row first
  uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields, 6 alpha bit fields
  uint32_t coloursUsed = 0;  // the header's palette count; 0 means the full table
  std::vector<uint32_t> masks;  // red, green, blue[, alpha]; written for bit fields

  DibLayout Header(uint16_t size) const { auto l = *this; l.headerSize = size; return l; }
  DibLayout TopDown() const { auto l = *this; l.topDown = true; return l; }
  DibLayout Compression(uint32_t code) const { auto l = *this; l.compression = code; return l; }
  DibLayout Colours(uint32_t count) const { auto l = *this; l.coloursUsed = count; return l; }
  DibLayout Masks(std::vector<uint32_t> m) const { auto l = *this; l.masks = std::move(m); return l; }
};

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Header, masks and palette (ARGB entries) of a DIB; heightField is stored as
// given (icons store twice the picture's height), negated when top-down.
inline std::vector<uint8_t> DibHeaderBytes(int32_t width, int32_t heightField, uint16_t bitCount,
                                           const std::vector<uint32_t>& palette, const DibLayout& layout) {
  std::vector<uint8_t> h;
  const int32_t height = layout.topDown ? -heightField : heightField;
  if (layout.headerSize == 12) {
    PutLe(h, 12, 4);
    PutLe(h, static_cast<uint32_t>(width), 2);
    PutLe(h, static_cast<uint32_t>(height), 2);
    PutLe(h, 1, 2);
    PutLe(h, bitCount, 2);
    for (const uint32_t c : palette) PutLe(h, c & 0xFFFFFF, 3);
    return h;
  }
  const bool fullTable = bitCount <= 8 && palette.size() == (size_t{1} << bitCount);
  PutLe(h, layout.headerSize, 4);
  PutLe(h, static_cast<uint32_t>(width), 4);
  PutLe(h, static_cast<uint32_t>(height), 4);
  PutLe(h, 1, 2);
  PutLe(h, bitCount, 2);
  PutLe(h, layout.compression, 4);
  PutLe(h, 0, 4);     // image size: may be 0 for plain data
  PutLe(h, 2835, 4);  // 72 dpi
  PutLe(h, 2835, 4);
  PutLe(h, layout.coloursUsed != 0 || fullTable ? layout.coloursUsed : static_cast<uint32_t>(palette.size()), 4);
  PutLe(h, 0, 4);
  std::vector<uint32_t> masks = layout.masks;
  masks.resize(4, 0);
  if (layout.headerSize >= 52)
    for (int i = 0; i < (layout.headerSize >= 56 ? 4 : 3); ++i) PutLe(h, masks[static_cast<size_t>(i)], 4);
  h.resize(layout.headerSize, 0);
  if (layout.headerSize == 40 && (layout.compression == 3 || layout.compression == 6))
    for (int i = 0; i < (layout.compression == 6 ? 4 : 3); ++i) PutLe(h, masks[static_cast<size_t>(i)], 4);
  for (const uint32_t c : palette) PutLe(h, c & 0xFFFFFF, 4);
  return h;
}

// "BM", the file header, the DIB header and the pixel bytes as given.
inline std::vector<uint8_t> RawBmp(int32_t width, int32_t height, uint16_t bitCount,
                                   const std::vector<uint32_t>& palette, const std::vector<uint8_t>& pixels,
                                   const DibLayout& layout) {
  const auto dib = DibHeaderBytes(width, height, bitCount, palette, layout);
  std::vector<uint8_t> file = {'B', 'M'};
  PutLe(file, static_cast<uint32_t>(14 + dib.size() + pixels.size()), 4);
  PutLe(file, 0, 4);
  PutLe(file, static_cast<uint32_t>(14 + dib.size()), 4);
  file.insert(file.end(), dib.begin(), dib.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// Run-length codes of one row of indices (RLE8, or RLE4 with nibbles): runs of
// two or more as encoded runs, anything else of three or more as absolute
// blocks padded to 16 bits, single pixels as runs of one.
inline void EncodeRleRow(const uint8_t* row, int32_t width, bool four, std::vector<uint8_t>& out) {
  int32_t i = 0;
  while (i < width) {
    int32_t run = 1;
    while (i + run < width && run < 255 && row[i + run] == row[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(four ? static_cast<uint8_t>(row[i] << 4 | row[i]) : row[i]);
      i += run;
      continue;
    }
    int32_t j = i;
    while (j < width && j - i < 255 && !(j + 1 < width && row[j] == row[j + 1])) ++j;
    const int32_t n = j - i;
    if (n >= 3) {
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(n));
      std::vector<uint8_t> block;
      for (int32_t k = 0; k < n; ++k) {
        if (!four) {
          block.push_back(row[i + k]);
        } else if (k % 2 == 0) {
          block.push_back(static_cast<uint8_t>(row[i + k] << 4));
        } else {
          block.back() |= row[i + k];
        }
      }
      if (block.size() % 2) block.push_back(0);
      out.insert(out.end(), block.begin(), block.end());
    } else {
      for (int32_t k = 0; k < n; ++k) {
        out.push_back(1);
        out.push_back(four ? static_cast<uint8_t>(row[i + k] << 4) : row[i + k]);
      }
    }
    i = j;
  }
}

// The stored pixel bytes of indices given top row first, packed at bitCount
// bits (rows padded to 32 bits) or run-length encoded (compression 1 or 2).
inline std::vector<uint8_t> IndexedPixels(int32_t width, int32_t height, uint16_t bitCount,
                                          const std::vector<uint8_t>& indices, const DibLayout& layout) {
  std::vector<uint8_t> out;
  const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  for (int32_t stored = 0; stored < height; ++stored) {
    const int32_t y = layout.topDown ? stored : height - 1 - stored;
    const uint8_t* row = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (layout.compression == 1 || layout.compression == 2) {
      EncodeRleRow(row, width, layout.compression == 2, out);
      out.push_back(0);
      out.push_back(0);  // end of line
      continue;
    }
    std::vector<uint8_t> packed(stride, 0);
    for (int32_t x = 0; x < width; ++x) {
      const size_t bit = static_cast<size_t>(x) * bitCount;
      packed[bit / 8] |= static_cast<uint8_t>(row[x] << (8 - bitCount - bit % 8));
    }
    out.insert(out.end(), packed.begin(), packed.end());
  }
  if (layout.compression == 1 || layout.compression == 2) {
    out.push_back(0);
    out.push_back(1);  // end of bitmap
  }
  return out;
}

inline std::vector<uint8_t> IndexedBmp(int32_t width, int32_t height, uint16_t bitCount,
                                       const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette,
                                       const DibLayout& layout) {
  return RawBmp(width, height, bitCount, palette, IndexedPixels(width, height, bitCount, indices, layout), layout);
}

}  // namespace nelto::testing
