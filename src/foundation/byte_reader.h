// The bounded reader over a stream, for the parsers that take a stream and
// share its position with their caller (image headers, the format sniffer, the
// DIB builders). It is a thin adapter spelled with BoundedReader's verbs: the
// bytes are read and checked by a BoundedReader over the stream's content, so
// a read past the end fails with EndOfStreamException and counts that size an
// allocation are checked before anything is allocated. The position lives in
// the stream, as callers that move the stream themselves between reads
// expect. The reader does not own the stream and never closes it; the stream
// is not written while a reader reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/stream.h"

namespace nelto {

class ByteReader {
 public:
  // A memory stream is read in place; any other stream is read into memory once.
  explicit ByteReader(Stream& stream, ByteOrder order = ByteOrder::kLittleEndian);

  // Runs read on the bounded reader at the stream's position and moves the
  // stream past what it read: structured records are parsed this way.
  template <typename Read>
  auto Through(Read&& read) {
    Sync();
    auto result = read(bytes_);
    stream_.SetPosition(static_cast<int64_t>(bytes_.Position()));
    return result;
  }

  Stream& BaseStream() const { return stream_; }
  ByteOrder Order() const { return bytes_.Order(); }
  // TIFF data names its byte order in its first two bytes.
  void SetOrder(ByteOrder order);

  int64_t Position() const { return stream_.Position(); }
  int64_t Size() const { return static_cast<int64_t>(bytes_.Size()); }
  // Bytes between the position and the end; 0 when the position is past the end.
  int64_t Remaining() const;
  // Unlike BoundedReader::Seek, a position past the end moves to the end:
  // offsets read from a file may point anywhere, and nothing can be read there
  // either. A negative one fails.
  void Seek(int64_t position);
  // Moves the position by count (which may be negative), as Seek does.
  void Skip(int64_t count);

  uint8_t U8() { return Through([](BoundedReader& r) { return r.U8(); }); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() { return Through([](BoundedReader& r) { return r.U16(); }); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U24() { return Through([](BoundedReader& r) { return r.U24(); }); }
  uint32_t U32() { return Through([](BoundedReader& r) { return r.U32(); }); }
  int32_t I32() { return static_cast<int32_t>(U32()); }

  // The next count bytes, which must all be present; the view stays valid
  // while the reader lives.
  std::span<const uint8_t> Bytes(uint64_t count) {
    return Through([count](BoundedReader& r) { return r.Bytes(count); });
  }
  // Fails as the end of the data unless count elements of elementSize bytes
  // remain: call before sizing storage by a count read from the data.
  void RequireElements(uint64_t count, uint64_t elementSize) {
    Through([&](BoundedReader& r) { r.RequireElements(count, elementSize); return 0; });
  }

 private:
  void Sync();

  Stream& stream_;
  std::vector<uint8_t> owned_;
  BoundedReader bytes_;
};

}  // namespace nelto
