#include "ocr/image_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_exception.h"

namespace nelto::ocr {

namespace {

constexpr const char* kUnsupportedFormat =
    "File format should be supported (*.bmp, *.tiff, *.png, .*jpg, *.gif).";

// A read-only stream over an open file descriptor, for ReadAll.
class FileReader final : public Stream {
 public:
  explicit FileReader(int fd) : fd_(fd) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
  int64_t Length() const override { throw NotSupportedException(); }
  int64_t Position() const override { throw NotSupportedException(); }
  void SetPosition(int64_t) override { throw NotSupportedException(); }
  size_t Read(std::span<uint8_t> buffer) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) ThrowIoError(errno, "");
    }
  }
  void Write(std::span<const uint8_t>) override { throw NotSupportedException(); }
  int64_t Seek(int64_t, SeekOrigin) override { throw NotSupportedException(); }
  void SetLength(int64_t) override { throw NotSupportedException(); }
  void Close() override {}
  bool IsClosed() const override { return false; }

 private:
  int fd_;
};

}  // namespace

std::optional<int32_t> ImageInput::FormatFromFileName(std::u16string_view fileName) {
  const size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos) return std::nullopt;
  std::u16string ext(fileName.substr(dot));
  // Invariant lower-casing: the host's locale never changes which files are accepted.
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  if (ext == u".tif" || ext == u".tiff") return kTiff;
  if (ext == u".bmp") return kBmp;
  if (ext == u".png") return kPng;
  if (ext == u".jpg" || ext == u".jpeg") return kJpeg;
  if (ext == u".gif") return kGif;
  return std::nullopt;
}

ImageInput::ImageInput(const std::u16string& fileName) {
  const auto code = FormatFromFileName(fileName);
  if (!code) throw OcrException(kUnsupportedFormat);
  const std::string path = ToUtf8(fileName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowIoError(errno, path);
  try {
    FileReader reader(fd);
    data_ = ReadAll(reader);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  formatCode_ = *code;
}

ImageInput::ImageInput(Stream& stream, int32_t formatCode) : data_(ReadAll(stream)), formatCode_(formatCode) {}

ImageInput::~ImageInput() = default;

std::vector<uint8_t> ImageInput::ReadAll(Stream& stream) {
  const bool seekable = stream.CanSeek();
  const int64_t saved = seekable ? stream.Position() : 0;
  if (seekable) stream.SetPosition(0);
  struct Restore {
    Stream& s;
    bool seekable;
    int64_t position;
    ~Restore() {
      if (!seekable) return;
      try {
        s.SetPosition(position);
      } catch (...) {
      }
    }
  } restore{stream, seekable, saved};

  std::vector<uint8_t> buffer(4096);
  size_t count = 0;
  for (;;) {
    if (count == buffer.size()) {
      // Full: probe for one more byte before doubling, so an input of exactly
      // the buffer's size is not copied.
      uint8_t extra;
      if (stream.Read(std::span<uint8_t>(&extra, 1)) == 0) break;
      if (buffer.size() > (size_t{1} << 31)) throw OutOfMemoryException();
      buffer.resize(buffer.size() * 2);
      buffer[count++] = extra;
    }
    const size_t n = stream.Read(std::span<uint8_t>(buffer.data() + count, buffer.size() - count));
    if (n == 0) break;
    count += n;
  }
  buffer.resize(count);
  buffer.shrink_to_fit();
  return buffer;
}

std::u16string ImageInput::SaveToTempFile() {
  throw OcrException("Error decoding image:the image encoder is not available yet");
}

void ImageInput::Dispose() {
  if (tempFilePath_ && !tempFilePath_->empty() && !log_) {
    const std::string path = ToUtf8(*tempFilePath_);
    ::unlink(path.c_str());  // a file already gone is no error
  }
  disposed_ = true;
}

}  // namespace nelto::ocr
