#include "foundation/file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {

namespace {

std::string FullPathOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

[[noreturn]] void ThrowOpenError(int error, const std::string& fullPath) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      throw DirectoryNotFoundException("IO_PathNotFound_Path, " + fullPath);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      throw UnauthorizedAccessException("UnauthorizedAccess_IODenied_Path, " + fullPath);
    default:
      ThrowIoError(error, fullPath);
  }
}

}  // namespace

std::shared_ptr<FileStream> FileStream::Open(const std::u16string& path) {
  if (path.empty()) throw ArgumentException("Argument_EmptyString", "path");
  // open() would stop at the NUL and reach another file than the one named.
  if (path.find(u'\0') != std::u16string::npos) throw ArgumentException("Argument_NullCharInPath", "path");
  const std::string utf8 = Utf16ToUtf8(path);
  const std::string full = FullPathOf(utf8);
  int fd;
  do {
    fd = ::open(utf8.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowOpenError(errno, full);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    ThrowOpenError(EISDIR, full);
  }
  // Other openers may read but not write: writers of this library take the same
  // exclusive lock and are refused while this stream holds it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) throw IOException("IO_SharingViolation_File, " + full);
    ThrowIoError(error, full);
  }
  return std::shared_ptr<FileStream>(new FileStream(fd, full));
}

FileStream::~FileStream() {
  if (fd_ >= 0) {
    try {
      FlushBuffer();
    } catch (...) {
      // A stream the host never closed: its last bytes may be lost.
    }
    ::close(fd_);
  }
}

void FileStream::WriteAt(const uint8_t* data, size_t size, int64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIoError(errno, path_);
    }
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
}

void FileStream::FlushBuffer() {
  if (pending_.empty()) return;
  std::vector<uint8_t> bytes;
  bytes.swap(pending_);
  WriteAt(bytes.data(), bytes.size(), bufferStart_);
}

int64_t FileStream::Length() const {
  EnsureOpen();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) ThrowIoError(errno, path_);
  int64_t length = st.st_size;
  if (!pending_.empty()) length = std::max(length, bufferStart_ + static_cast<int64_t>(pending_.size()));
  return length;
}

size_t FileStream::Read(std::span<uint8_t> out) {
  EnsureOpen();
  FlushBuffer();
  if (out.empty()) return 0;
  for (;;) {
    const ssize_t n = ::pread(fd_, out.data(), out.size(), static_cast<off_t>(position_));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIoError(errno, path_);
    }
    position_ += n;
    return static_cast<size_t>(n);
  }
}

void FileStream::Write(std::span<const uint8_t> bytes) {
  EnsureOpen();
  if (bytes.empty()) return;
  if (position_ > INT64_MAX - static_cast<int64_t>(bytes.size())) throw IOException("IO_FileTooLong");
  if (!pending_.empty() && bufferStart_ + static_cast<int64_t>(pending_.size()) != position_) FlushBuffer();
  if (pending_.size() + bytes.size() > kBufferSize) {
    FlushBuffer();
    if (bytes.size() >= kBufferSize) {
      WriteAt(bytes.data(), bytes.size(), position_);
      position_ += static_cast<int64_t>(bytes.size());
      return;
    }
  }
  if (pending_.empty()) bufferStart_ = position_;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  position_ += static_cast<int64_t>(bytes.size());
  if (pending_.size() >= kBufferSize) FlushBuffer();
}

void FileStream::SetLength(int64_t length) {
  EnsureOpen();
  if (length < 0) throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_NeedNonNegNum");
  FlushBuffer();
  int rc;
  do {
    rc = ::ftruncate(fd_, static_cast<off_t>(length));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) ThrowIoError(errno, path_);
  if (position_ > length) position_ = length;
}

void FileStream::Flush() {
  EnsureOpen();
  FlushBuffer();
}

void FileStream::Close() {
  if (fd_ < 0) return;
  std::exception_ptr failure;
  try {
    FlushBuffer();
  } catch (...) {
    failure = std::current_exception();
  }
  const int fd = fd_;
  fd_ = -1;
  pending_.clear();
  if (::close(fd) != 0 && !failure && errno != EINTR) {
    try {
      ThrowIoError(errno, path_);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace nelto
