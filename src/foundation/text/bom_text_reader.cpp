/*
 * Decodes the head of a stream as text and widens that view on demand. The constructor must fill
 * the block before it looks for a mark, and find the mark before decoding, since each step uses
 * the counts left by the one before. Later calls reuse the mark's length as first found.
 */
#include "foundation/text/bom_text_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "foundation/exception.h"
#include "foundation/text/encoding_tables.h"

namespace nelto {

BomTextReader::BomTextReader(Stream& stream, const TextEncoding& encoding)
    : stream_(stream), encoding_(encoding), startPosition_(stream.Position()) {
  FillBuffer();
  DetectPreamble();
  Decode();
}

void BomTextReader::FillBuffer() {
  const size_t length = buffer_.size();
  if (static_cast<size_t>(bytesRead_) < length) return;  // the whole stream is held already
  // Each growth doubles; past this the block would no longer have a 32-bit length.
  if (length > static_cast<size_t>(INT32_MAX / 2)) {
    throw OutOfMemoryException("Array dimensions exceeded supported range.");
  }
  // The new block starts empty and the stream is read again from the start, so growing from 512 to
  // 1024 bytes fetches the first 512 twice.
  buffer_ = std::vector<uint8_t>(length == 0 ? kFirstBlock : length * 2);
  stream_.SetPosition(startPosition_);
  bytesRead_ = 0;
  while (static_cast<size_t>(bytesRead_) < buffer_.size()) {
    const std::span<uint8_t> rest = std::span(buffer_).subspan(static_cast<size_t>(bytesRead_));
    // A read may return less than asked; only zero ends the loop early, so a block that is not
    // full means the end was reached.
    const size_t n = stream_.Read(rest);
    if (n == 0) break;
    if (n > rest.size()) throw IOException("The stream reported more bytes than were asked for.");
    bytesRead_ += static_cast<int32_t>(n);
  }
}

void BomTextReader::DetectPreamble() {
  preambleLength_ = 0;
  // With too few bytes no mark is looked for, and whatever is there stays in the text.
  if (bytesRead_ < EncodingTables::kLongestMark) return;
  for (const ByteOrderMark& mark : EncodingTables::ByteOrderMarks()) {
    if (std::memcmp(buffer_.data(), mark.bytes.data(), mark.bytes.size()) == 0) {
      preambleLength_ = static_cast<int32_t>(mark.bytes.size());
      return;
    }
  }
}

void BomTextReader::Decode() {
  // A refill after the stream shrank can hold fewer bytes than the mark found first.
  const size_t from = static_cast<size_t>(std::min(preambleLength_, bytesRead_));
  text_ = encoding_.GetString(
      std::span<const uint8_t>(buffer_).subspan(from, static_cast<size_t>(bytesRead_) - from));
}

void BomTextReader::DecodeText() {
  stream_.SetPosition(startPosition_);
  Decode();
}

void BomTextReader::GrowAndDecodeText() {
  stream_.SetPosition(startPosition_);
  FillBuffer();
  Decode();
}

}  // namespace nelto
