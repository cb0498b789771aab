/*
 * Reads an icon or cursor directory and decodes one of its images. The constructor checks the
 * header and each entry's range before anything is decoded, and DecodeEntry relies on that when it
 * cuts an entry's bytes out of data_. PreferredEntry picks the index that Decode passes on. The
 * decoder keeps a span, not a copy, so the caller's bytes must outlive it.
 */
#include "gfx/codec/ico_decoder.h"

#include <algorithm>

#include "foundation/bounded_reader.h"
#include "gfx/codec/dib_decoder.h"
#include "gfx/codec/image_codec.h"
#include "gfx/codec/image_decoders.h"

namespace nelto::gfx {

namespace {

// The 1-bit AND mask after the colour bitmap: a set bit makes the pixel transparent.
void ApplyAndMask(const DibPixelFormat& h, std::span<const uint8_t> mask, Bitmap& out) {
  const uint64_t stride = DibStride(h.width, 1);
  // Old icons sometimes omit the mask; they are then fully opaque.
  if (stride * static_cast<uint64_t>(h.height) > mask.size()) return;
  for (int32_t y = 0; y < h.height; ++y) {
    // Bottom-up storage puts the top row last: with height 32, y 0 reads stored row 31. Within a
    // row the leftmost pixel is the highest bit, so x 10 is bit 5 of byte 1.
    const uint64_t stored = h.topDown ? static_cast<uint64_t>(y) : static_cast<uint64_t>(h.height - 1 - y);
    const uint8_t* src = mask.data() + stored * stride;
    uint32_t* dst = out.Row(y);
    for (int32_t x = 0; x < h.width; ++x)
      if ((src[x / 8] >> (7 - x % 8)) & 1) dst[x] = 0;
  }
}

}  // namespace

IcoDecoder::IcoDecoder(std::span<const uint8_t> data) : data_(data) {
  BoundedReader reader(data, ByteOrder::kLittleEndian, "ICO");
  const uint16_t reserved = reader.U16(), type = reader.U16(), count = reader.U16();
  // Refusing a zero count keeps entries_ non-empty, so PreferredEntry's starting index 0 is valid.
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) reader.Fail("not an icon directory");
  for (uint16_t i = 0; i < count; ++i) {
    Entry e;
    const uint8_t w = reader.U8(), h = reader.U8();
    e.width = w == 0 ? 256 : w;
    e.height = h == 0 ? 256 : h;
    reader.Skip(4);  // colour count, reserved, planes or hotspot x
    e.bitCount = reader.U16();
    e.size = reader.U32();
    e.offset = reader.U32();
    reader.Slice(e.offset, e.size);  // the entry must lie inside the file
    entries_.push_back(e);
  }
}

size_t IcoDecoder::PreferredEntry() const {
  size_t best = 0;
  for (size_t i = 1; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[best];
    const int64_t areaA = int64_t{a.width} * a.height, areaB = int64_t{b.width} * b.height;
    // Strict comparisons keep the earlier of two entries equal in area and bitCount.
    if (areaA > areaB || (areaA == areaB && a.bitCount > b.bitCount)) best = i;
  }
  return best;
}

std::shared_ptr<Bitmap> IcoDecoder::DecodeEntry(size_t index) const {
  const Entry& e = entries_.at(index);
  const auto bytes = data_.subspan(e.offset, e.size);
  if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
    return DecodePng(bytes);
  BoundedReader reader(bytes, ByteOrder::kLittleEndian, "ICO");
  const DibPixelFormat header = ReadDibPixelFormat(reader, DibContainer::IconEntry);
  const auto pixels = bytes.subspan(reader.Position());
  auto bitmap = DecodeDibPixels(header, pixels, DibContainer::IconEntry);
  // The mask follows the colour rows: a 32 by 32 image at 32 bits has 128 bytes a row, so its mask
  // starts at byte 4096.
  const uint64_t colourBytes = DibStride(header.width, header.bitCount) * static_cast<uint64_t>(header.height);
  // One alpha other than 255 in a 32-bit image counts as transparency of its own, and the mask is
  // then ignored.
  bool alphaUsed = false;
  if (header.bitCount == 32)
    for (const uint32_t p : bitmap->Pixels()) alphaUsed |= (p >> 24) != 255;
  if (!alphaUsed && colourBytes <= pixels.size()) ApplyAndMask(header, pixels.subspan(colourBytes), *bitmap);
  return bitmap;
}

std::shared_ptr<Bitmap> DecodeIco(std::span<const uint8_t> data) { return IcoDecoder(data).Decode(); }

}  // namespace nelto::gfx
