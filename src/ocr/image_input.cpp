#include "ocr/image_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/exception.h"
#include "foundation/file_descriptor_io.h"
#include "foundation/utf.h"
#include "imaging/gfx/bitmap.h"
#include "imaging/gfx/png_encoder.h"
#include "imaging/image_loader.h"
#include "ocr/exception_text.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"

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
  // Stored before anything can fail, so that Dispose removes a partly written file.
  const std::u16string path = OcrFileUtil::NewTempFilePath();
  tempFilePath_ = path;
  try {
    if (disposed_) throw ObjectDisposedException("Cannot access a closed Stream.");
    MemoryStream stream(data_);
    std::shared_ptr<gfx::Bitmap> bitmap =
        imaging::ImageLoader::Load(stream, formatCode_ == kTiff ? imaging::ImageLoader::kTiff
                                                               : imaging::ImageLoader::kGeneric);
    if (!bitmap) throw InvalidOperationException("The image could not be decoded.");
    if (padding_ > 0) {
      // 64-bit sums: a huge padding must fail the allocation, not wrap around.
      const int64_t width = int64_t{bitmap->Width()} + padding_;
      const int64_t height = int64_t{bitmap->Height()} + padding_;
      if (width > INT32_MAX || height > INT32_MAX)
        throw OutOfMemoryException("Unable to allocate pixels for the bitmap.");
      std::shared_ptr<gfx::Bitmap> padded = gfx::Bitmap::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
      padded->Clear(0xFFFFFFFFu);
      padded->DrawOver(*bitmap, 0, 0);
      padded->SetSourceResolution(bitmap->SourceDpiX(), bitmap->SourceDpiY());
      bitmap = std::move(padded);
    }
    WriteNewFile(path, EncodeForRecogniser(*bitmap));
  } catch (const std::exception& failure) {
    if (log_) {
      try {
        OcrFileUtil::AppendLog(u"Scan_Save_Image Error : " + FromUtf8(DescribeException(failure)) + u" , " +
                               FromUtf8(failure.what()));
      } catch (...) {
      }
    }
    throw OcrException(std::string("Error decoding image:") + failure.what());
  }
  return path;
}

std::vector<uint8_t> ImageInput::EncodeForRecogniser(const gfx::Bitmap& bitmap) {
  gfx::PngEncodeOptions options;
  // A grey page goes as 8-bit grey, the same picture in a quarter of the bytes
  // that the recogniser decodes again.
  options.greyWhenGrey = true;
  // The source's resolution when it gave a believable one, so that the
  // recogniser does not take every page for 300 dpi; a resolution outside this
  // range is more often a wrong header than a real scan.
  constexpr double kMinDpi = 70, kMaxDpi = 2400;
  const double x = bitmap.SourceDpiX(), y = bitmap.SourceDpiY();
  if (x >= kMinDpi && x <= kMaxDpi && y >= kMinDpi && y <= kMaxDpi) options.dpiX = x, options.dpiY = y;
  return gfx::EncodePng(bitmap, options);
}

void ImageInput::WriteNewFile(const std::u16string& path, const std::vector<uint8_t>& bytes) {
  const std::string narrow = ToUtf8(path);
  // A fresh random name is never there already: O_EXCL|O_NOFOLLOW refuse a file
  // or link planted under it, and 0600 keeps the page image private.
  const int fd = ::open(narrow.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) ThrowIoError(errno, narrow);
  try {
    WriteFully(fd, bytes.data(), bytes.size(), narrow);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowIoError(errno, narrow);
}

void ImageInput::Dispose() {
  if (tempFilePath_ && !tempFilePath_->empty() && !log_) {
    const std::string path = ToUtf8(*tempFilePath_);
    ::unlink(path.c_str());  // a file already gone is no error
  }
  disposed_ = true;
}

}  // namespace nelto::ocr
