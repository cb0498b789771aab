// The one bounds-checked reader every binary parser reads through: image
// headers, DIB, zip and model packages, sfnt/CFF/OpenType tables, EMF, WMF and
// EMF+ records. It is a view over bytes the caller keeps alive; it never copies.
//
// Every offset, count and size is taken as 64-bit and checked against the view
// before a byte is touched, so a field can never be taken from outside the data
// and no arithmetic on a hostile count can wrap. The checks that size an
// allocation (count x element size) are here too, so that a parser asks "are
// there count records left?" before it reserves anything.
//
// A failed check throws. Without a context the failure is the end-of-stream
// error the stream readers give ("Unable to read beyond the end of the
// stream."); with a context it is FormatException "Invalid <context> data:
// <what>.", which the codecs report. Parsers whose callers expect another error
// catch ReadFailure-derived exceptions at their own boundary and rethrow theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "foundation/exception.h"

namespace nelto {

// The end-of-stream failure of every reader of the library.
class EndOfStreamException : public IOException {
 public:
  EndOfStreamException() : IOException("Unable to read beyond the end of the stream.") {}
};

enum class ByteOrder : uint8_t { kLittleEndian, kBigEndian };

class BoundedReader {
 public:
  BoundedReader() = default;
  // context: a short noun for the data ("PNG", "CFF"), or null for the
  // end-of-stream error.
  explicit BoundedReader(std::span<const uint8_t> data, ByteOrder order = ByteOrder::kLittleEndian,
                         const char* context = nullptr)
      : data_(data), order_(order), context_(context) {}

  std::span<const uint8_t> Data() const { return data_; }
  uint64_t Size() const { return data_.size(); }
  uint64_t Position() const { return position_; }
  uint64_t Remaining() const { return data_.size() - position_; }
  ByteOrder Order() const { return order_; }
  const char* Context() const { return context_; }
  bool AtEnd() const { return position_ == data_.size(); }

  // True when count bytes remain after the position.
  bool Has(uint64_t count) const { return count <= Remaining(); }
  // True when count elements of elementSize bytes remain, without overflow.
  bool HasElements(uint64_t count, uint64_t elementSize) const {
    return elementSize == 0 || count <= Remaining() / elementSize;
  }
  // Fails unless count elements of elementSize bytes remain: call before
  // allocating storage for count elements.
  void RequireElements(uint64_t count, uint64_t elementSize) const {
    if (!HasElements(count, elementSize)) Fail("count larger than the data");
  }
  void Require(uint64_t count) const {
    if (!Has(count)) Fail("unexpected end of data");
  }

  // Moves to an absolute offset; the end itself is allowed, beyond it fails.
  void Seek(uint64_t offset) {
    if (offset > data_.size()) Fail("offset beyond the end of the data");
    position_ = static_cast<size_t>(offset);
  }
  void Skip(uint64_t count) {
    Require(count);
    position_ += static_cast<size_t>(count);
  }

  uint8_t U8() { return Next<uint8_t>(); }
  int8_t I8() { return static_cast<int8_t>(Next<uint8_t>()); }
  uint16_t U16() { return Next<uint16_t>(); }
  int16_t I16() { return static_cast<int16_t>(Next<uint16_t>()); }
  uint32_t U24() {
    const auto b = Bytes(3);
    return order_ == ByteOrder::kBigEndian
               ? (uint32_t{b[0]} << 16) | (uint32_t{b[1]} << 8) | b[2]
               : (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
  }
  uint32_t U32() { return Next<uint32_t>(); }
  int32_t I32() { return static_cast<int32_t>(Next<uint32_t>()); }
  uint64_t U64() { return Next<uint64_t>(); }
  int64_t I64() { return static_cast<int64_t>(Next<uint64_t>()); }
  float F32() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    const uint64_t bits = U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // Reads at an absolute offset without moving the position.
  uint8_t U8At(uint64_t offset) const { return At<uint8_t>(offset); }
  uint16_t U16At(uint64_t offset) const { return At<uint16_t>(offset); }
  int16_t I16At(uint64_t offset) const { return static_cast<int16_t>(At<uint16_t>(offset)); }
  uint32_t U32At(uint64_t offset) const { return At<uint32_t>(offset); }
  int32_t I32At(uint64_t offset) const { return static_cast<int32_t>(At<uint32_t>(offset)); }

  // The next count bytes, which must all be present.
  std::span<const uint8_t> Bytes(uint64_t count) {
    Require(count);
    const auto result = data_.subspan(position_, static_cast<size_t>(count));
    position_ += static_cast<size_t>(count);
    return result;
  }
  // [offset, offset + count) of the whole view, checked.
  std::span<const uint8_t> Slice(uint64_t offset, uint64_t count) const {
    if (offset > data_.size() || count > data_.size() - offset) Fail("block outside the data");
    return data_.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
  }
  // From offset to the end of the view.
  std::span<const uint8_t> SliceFrom(uint64_t offset) const {
    if (offset > data_.size()) Fail("block outside the data");
    return data_.subspan(static_cast<size_t>(offset));
  }
  // A reader over a checked sub-range, with the same order and context: a
  // table or a record is read through its own reader so that it cannot read
  // its neighbour.
  BoundedReader Sub(uint64_t offset, uint64_t count) const {
    return BoundedReader(Slice(offset, count), order_, context_);
  }
  BoundedReader SubFrom(uint64_t offset) const {
    return BoundedReader(SliceFrom(offset), order_, context_);
  }
  // The next count bytes as a reader of their own; the position moves past them.
  BoundedReader TakeReader(uint64_t count) { return BoundedReader(Bytes(count), order_, context_); }

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  template <typename T>
  T Decode(const uint8_t* p) const {
    T value = 0;
    if (order_ == ByteOrder::kBigEndian) {
      for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | p[i]);
    } else {
      for (size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | p[i]);
    }
    return value;
  }
  template <typename T>
  T Next() {
    Require(sizeof(T));
    const T value = Decode<T>(data_.data() + position_);
    position_ += sizeof(T);
    return value;
  }
  template <typename T>
  T At(uint64_t offset) const {
    if (offset > data_.size() || sizeof(T) > data_.size() - offset) Fail("unexpected end of data");
    return Decode<T>(data_.data() + offset);
  }

  std::span<const uint8_t> data_;
  size_t position_ = 0;
  ByteOrder order_ = ByteOrder::kLittleEndian;
  const char* context_ = nullptr;
};

}  // namespace nelto
