// ICO and CUR files: a directory of entries, each a DIB (colour bitmap plus
// 1-bit AND mask) or an embedded PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gfx/bitmap/bitmap.h"

namespace nelto::gfx {

class IcoDecoder {
 public:
  struct Entry {
    int32_t width = 0;  // 256 where the directory byte is 0
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
  };

  // Reads the directory; fails on a bad header or an entry outside the data.
  explicit IcoDecoder(std::span<const uint8_t> data);

  const std::vector<Entry>& Entries() const { return entries_; }
  // The entry the whole file decodes to: the largest, then the deepest.
  size_t PreferredEntry() const;
  std::shared_ptr<Bitmap> DecodeEntry(size_t index) const;
  std::shared_ptr<Bitmap> Decode() const { return DecodeEntry(PreferredEntry()); }

 private:
  std::span<const uint8_t> data_;
  std::vector<Entry> entries_;
};

}  // namespace nelto::gfx
