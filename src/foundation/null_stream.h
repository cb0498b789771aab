// The stream that holds nothing: reads are at the end, writes are discarded,
// the position stays 0 and closing it changes nothing. One instance serves all.
#pragma once

#include <memory>

#include "foundation/stream.h"

namespace nelto {

class NullStream final : public Stream {
 public:
  static const std::shared_ptr<NullStream>& Instance();

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return true; }
  int64_t Length() const override { return 0; }
  int64_t Position() const override { return 0; }
  void SetPosition(int64_t) override {}
  size_t Read(std::span<uint8_t>) override { return 0; }
  void Write(std::span<const uint8_t>) override {}
  int64_t Seek(int64_t, SeekOrigin) override { return 0; }
  void SetLength(int64_t) override {}
  void Close() override {}
  bool IsClosed() const override { return false; }
};

}  // namespace nelto
