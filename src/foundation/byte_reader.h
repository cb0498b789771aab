// The little-endian byte reader over a stream and the big-endian reader that
// reads through it (PNG, JPEG and PICT headers, font tables). Both are thin
// adapters: the bytes are read and checked by a BoundedReader over the
// stream's content, so a read past the end fails with EndOfStreamException
// and counts that size an allocation are checked before anything is
// allocated. The position lives in the stream, as callers that move the
// stream themselves between reads expect. The reader does not own the stream
// and never closes it; the stream is not written while a reader reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/stream.h"

namespace nelto {

class ByteReader {
 public:
  // A memory stream is read in place; any other stream is read into memory once.
  explicit ByteReader(Stream& stream);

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
  int64_t Position() const { return stream_.Position(); }
  // A position past the end moves to the end (nothing can be read there
  // either); a negative one fails.
  void SetPosition(int64_t position);
  int64_t Length() const { return static_cast<int64_t>(bytes_.Size()); }
  // Bytes between the position and the end; 0 when the position is past the end.
  int64_t Remaining() const;
  // Moves the position by count (which may be negative), as SetPosition does.
  void Skip(int64_t count);

  uint8_t ReadByte() { return Through([](BoundedReader& r) { return r.U8(); }); }
  int8_t ReadSByte() { return static_cast<int8_t>(ReadByte()); }
  uint16_t ReadUInt16() { return Through([](BoundedReader& r) { return r.U16(); }); }
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint32_t ReadUInt32() { return Through([](BoundedReader& r) { return r.U32(); }); }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

  // Exactly count bytes; fails before allocating when fewer remain.
  std::vector<uint8_t> ReadBytes(int64_t count);
  // Fills out with exactly out.size() bytes or fails.
  void ReadExact(std::span<uint8_t> out);
  // Reads up to out.size() bytes (fewer at the end); returns how many.
  size_t ReadSome(std::span<uint8_t> out);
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

class BigEndianReader {
 public:
  explicit BigEndianReader(ByteReader& reader) : reader_(reader) {}

  ByteReader& Reader() const { return reader_; }

  uint8_t ReadByte() { return reader_.ReadByte(); }
  uint16_t ReadUInt16() { return __builtin_bswap16(reader_.ReadUInt16()); }
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint32_t ReadUInt32() { return __builtin_bswap32(reader_.ReadUInt32()); }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  // Three bytes, first most significant. Fewer than three left is an index
  // error, as the font readers that call it expect.
  int32_t ReadUInt24();
  // n bytes, each the character of that code ("Exif", a table tag).
  std::u16string ReadTag(int32_t n);

 private:
  ByteReader& reader_;
};

}  // namespace nelto
