// Looks at the head of a stream as text: reads a first block, skips a
// byte-order mark when one is there, and decodes the rest with the encoding the
// caller names. Image-format detection uses it to find XML and SVG markers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/stream.h"
#include "foundation/text/encoding/text_encoding.h"

namespace nelto {

// The mark only decides how many bytes are skipped: the text is always decoded
// with the caller's encoding. The reader neither owns nor closes the stream,
// which must be readable and seekable; its errors propagate unchanged, and the
// reader then keeps the buffer and counts it had reached.
class BomTextReader {
 public:
  static constexpr int32_t kFirstBlock = 512;

  // Reads up to kFirstBlock bytes from the current position; the stream is
  // left after the bytes read.
  BomTextReader(Stream& stream, const TextEncoding& encoding);

  // Decodes the bytes held again; reads nothing, leaves the stream at the start.
  void DecodeText();
  // When the block was filled (so the stream may hold more), reads again from
  // the start into a block twice the size; then decodes. The mark is not tested
  // again. When the whole stream is already held this equals DecodeText.
  void GrowAndDecodeText();

  const std::u16string& Text() const { return text_; }
  int32_t BytesRead() const { return bytesRead_; }
  int32_t PreambleLength() const { return preambleLength_; }
  int32_t BufferLength() const { return static_cast<int32_t>(buffer_.size()); }
  int64_t StartPosition() const { return startPosition_; }

 private:
  void FillBuffer();
  void DetectPreamble();
  void Decode();

  Stream& stream_;
  std::vector<uint8_t> buffer_;
  std::u16string text_;
  const TextEncoding& encoding_;
  int64_t startPosition_;
  int32_t bytesRead_ = 0;
  int32_t preambleLength_ = 0;
};

}  // namespace nelto
