#include "ocr/image_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/exception.h"
#include "foundation/file_descriptor_io.h"
#include "foundation/utf.h"
#include "gfx/bitmap/bitmap.h"
#include "imaging/format/image_format_table.h"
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

// Only data can be read whole: a directory has none, a device may never end or
// answer differently each time, and a socket cannot be opened by name.
void RefuseUnreadableKind(const struct stat& st, const std::string& path) {
  const char* kind = S_ISDIR(st.st_mode)                         ? "a directory"
                     : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                     : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                  : nullptr;
  if (kind) throw IOException("The image input '" + path + "' is " + kind + ", not a file.");
}

}  // namespace

void ImageInput::ThrowTooLarge(const std::string& name) {
  const std::string what = name.empty() ? std::string("The image stream") : "The image input '" + name + "'";
  throw IOException(what + " is larger than " + std::to_string(kMaxInputBytes) + " bytes, the most a scan reads.");
}

std::optional<int32_t> ImageInput::FormatFromFileName(std::u16string_view fileName) {
  const size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos) return std::nullopt;
  std::u16string ext(fileName.substr(dot));
  // Invariant lower-casing: the host's locale never changes which files are accepted.
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  const imaging::ImageFormatRow* row = imaging::image_format_table::FindByExtension(ext);
  if (row == nullptr) return std::nullopt;
  return row->input->code;
}

ImageInput::ImageInput(const std::u16string& fileName) {
  const auto code = FormatFromFileName(fileName);
  if (!code) throw OcrException(kUnsupportedFormat);
  const std::string path = ToUtf8(fileName);
  // Refused before opening: opening a device can have effects of its own, and a
  // socket cannot be opened at all.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) ThrowIoError(errno, path);
  RefuseUnreadableKind(st, path);
  // Opened without waiting: a FIFO would block here until a writer came, for
  // ever when none does. Reads then wait for data as usual, and a FIFO that no
  // one writes to reads as an empty input.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowIoError(errno, path);
  try {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowIoError(errno, path);
    // The path may have been replaced since it was looked at: what counts is
    // what was opened.
    if (::fstat(fd, &st) != 0) ThrowIoError(errno, path);
    RefuseUnreadableKind(st, path);
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kMaxInputBytes) ThrowTooLarge(path);
    // A larger pipe buffer saves most of the wake-ups of a FIFO's writer and
    // reader; refused (over the user's limit), the default serves as well.
    if (S_ISFIFO(st.st_mode)) ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    FileReader reader(fd);
    data_ = ReadAll(reader, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  formatCode_ = *code;
}

ImageInput::ImageInput(Stream& stream, int32_t formatCode) : data_(ReadAll(stream)), formatCode_(formatCode) {}

ImageInput::~ImageInput() = default;

std::vector<uint8_t> ImageInput::ReadAll(Stream& stream) { return ReadAll(stream, ""); }

std::vector<uint8_t> ImageInput::ReadAll(Stream& stream, const std::string& name) {
  const bool seekable = stream.CanSeek();
  // A stream that knows its length is refused before a byte is read.
  if (seekable && stream.Length() > 0 && static_cast<uint64_t>(stream.Length()) > kMaxInputBytes) ThrowTooLarge(name);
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

  // Read into pieces that double in size (uninitialised, never moved), joined
  // once at the end: an input refused at the limit has cost one pass over its
  // bytes, and no piece reaches past the byte that proves it too large.
  constexpr size_t kFirstPiece = 4096, kLargestPiece = size_t{16} << 20;
  std::vector<std::pair<std::unique_ptr<uint8_t[]>, size_t>> pieces;  // bytes, count
  uint64_t count = 0;
  size_t pieceSize = kFirstPiece;
  for (bool more = true; more;) {
    const size_t size = static_cast<size_t>(std::min<uint64_t>(pieceSize, kMaxInputBytes + 1 - count));
    std::unique_ptr<uint8_t[]> piece(new uint8_t[size]);
    size_t filled = 0;
    while (filled < size) {
      const size_t n = stream.Read(std::span<uint8_t>(piece.get() + filled, size - filled));
      if (n == 0) {
        more = false;
        break;
      }
      filled += n;
    }
    count += filled;
    if (count > kMaxInputBytes) ThrowTooLarge(name);
    if (filled > 0) pieces.emplace_back(std::move(piece), filled);
    pieceSize = std::min(pieceSize * 2, kLargestPiece);
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(count));
  for (const auto& [piece, filled] : pieces) bytes.insert(bytes.end(), piece.get(), piece.get() + filled);
  return bytes;
}

std::u16string ImageInput::SaveToTempFile() {
  // Stored before anything can fail, so that Dispose removes a partly written file.
  const std::u16string path = OcrFileUtil::NewTempFilePath();
  tempFilePath_ = path;
  try {
    if (disposed_) throw ObjectDisposedException("Cannot access a closed Stream.");
    const imaging::ImageFileFormat format = imaging::image_format_table::LoadCodeOfScanInput(formatCode_);
    if (padding_ <= 0) {
      if (std::optional<std::vector<uint8_t>> png = imaging::ImageLoader::EncodePngOfGreyPage(data_, format)) {
        WriteNewFile(path, *png);
        return path;
      }
    }
    MemoryStream stream(data_);
    std::shared_ptr<gfx::Bitmap> bitmap = imaging::ImageLoader::Load(stream, format);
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
    const std::vector<uint8_t> png = imaging::ImageLoader::EncodePng(*bitmap);
    WriteNewFile(path, png);
  } catch (const std::exception& failure) {
    if (log_)
      OcrFileUtil::TryAppendLog(u"Scan_Save_Image Error : " + FromUtf8(DescribeException(failure)) + u" , " +
                                FromUtf8(failure.what()));
    throw OcrException(std::string("Error decoding image:") + failure.what());
  }
  return path;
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
