// A stream over a file the host names, opened for reading and writing. Writes go
// through a 4096-byte buffer that reaches the file on Flush, Close, a seek or a
// read elsewhere, or when it fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/stream.h"

namespace nelto {

class FileStream final : public SeekableStream {
 public:
  static constexpr size_t kBufferSize = 4096;

  // Opens path (relative to the current directory) for reading and writing,
  // creating it empty when missing and keeping an existing file's content. While
  // the stream is open no other writer that honours file locks may open it.
  static std::shared_ptr<FileStream> Open(const std::u16string& path);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int64_t Length() const override;
  size_t Read(std::span<uint8_t> buffer) override;
  void Write(std::span<const uint8_t> bytes) override;
  void SetLength(int64_t length) override;
  void Flush() override;
  void Close() override;
  bool IsClosed() const override { return fd_ < 0; }
  const char* ClosedMessage() const override { return "ObjectDisposed_FileClosed"; }

  const std::string& FullPath() const { return path_; }

 private:
  FileStream(int fd, std::string path)
      : SeekableStream(INT64_MAX, "ArgumentOutOfRange_FileLengthTooBig"), fd_(fd), path_(std::move(path)) {}
  void FlushBuffer();
  void WriteAt(const uint8_t* data, size_t size, int64_t offset);

  int fd_;
  std::string path_;
  // Bytes not yet in the file, to be written at bufferStart_.
  std::vector<uint8_t> pending_;
  int64_t bufferStart_ = 0;
};

}  // namespace nelto
