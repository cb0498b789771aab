// Byte streams: the abstract stream and the in-memory streams that the C interface
// hands out. Lengths and positions are 64-bit; memory streams stop at INT32_MAX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/object.h"

namespace nelto {

enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };


class Stream : public Object {
 public:
  // An open stream reads, writes and seeks unless it says otherwise.
  virtual bool CanRead() const { return !IsClosed(); }
  virtual bool CanWrite() const { return !IsClosed(); }
  virtual bool CanSeek() const { return !IsClosed(); }
  virtual int64_t Length() const = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t position) = 0;
  // Reads up to buffer.size() bytes; returns how many were read, 0 at the end.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
  virtual void Write(std::span<const uint8_t> bytes) = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual void SetLength(int64_t length) = 0;
  virtual void Flush() {}
  // Closing is final: every later operation but Close fails as on a disposed stream.
  virtual void Close() = 0;
  virtual bool IsClosed() const = 0;
  // The message of an operation on the stream after Close.
  virtual const char* ClosedMessage() const { return "ObjectDisposed_StreamClosed"; }

  // Reads until the buffer is full or the stream ends; returns the bytes read.
  size_t ReadFully(std::span<uint8_t> buffer);

 protected:
  // Fails with ClosedMessage once the stream is closed.
  void EnsureOpen() const;
};

// A stream that keeps its own position, which may lie past the end (a read
// there gives nothing, a write fills the gap): the memory and file streams.
// Position, SetPosition and Seek are the same for both but for the largest
// position each allows.
class SeekableStream : public Stream {
 public:
  int64_t Position() const override;
  void SetPosition(int64_t position) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

 protected:
  // tooLong: the message of a position beyond maxPosition.
  SeekableStream(int64_t maxPosition, const char* tooLong) : maxPosition_(maxPosition), tooLong_(tooLong) {}

  int64_t position_ = 0;

 private:
  int64_t maxPosition_;
  const char* tooLong_;
};

// A stream over memory it owns. The growing form extends on writes past its end;
// the fixed form (a copy of host bytes) never grows beyond its initial length.
class MemoryStream final : public SeekableStream {
 public:
  static constexpr int64_t kMaxLength = 0x7FFFFFFF;

  MemoryStream();                                    // growing, empty
  explicit MemoryStream(std::vector<uint8_t> fixed);  // fixed over these bytes

  int64_t Length() const override;
  size_t Read(std::span<uint8_t> buffer) override;
  void Write(std::span<const uint8_t> bytes) override;
  void SetLength(int64_t length) override;
  void Close() override;
  bool IsClosed() const override { return closed_; }

  bool IsExpandable() const { return expandable_; }
  // A copy of the whole content, whatever the position.
  std::vector<uint8_t> ToArray() const;
  // The whole content in place, valid until the next write or SetLength.
  std::span<const uint8_t> View() const;

 private:
  void EnsureCapacity(int64_t length);

  std::vector<uint8_t> buffer_;  // size() is the capacity in use; length_ the content
  int64_t length_ = 0;
  int64_t fixedCapacity_ = 0;
  bool expandable_ = true;
  bool closed_ = false;
};

}  // namespace nelto
