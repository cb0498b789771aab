/*
 * Provides the bytes of a font from a mapped file, an owned buffer or borrowed memory, all seen
 * through one read-only span. FontFileAccess remembers where a font lives: Open returns the shared
 * memory data or maps the path anew on each call. The mapping lasts as long as the returned
 * FontFileData.
 */
#include "fonts/font_file_access.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::fonts {

namespace {

// Closes the descriptor when the mapping is made or the open fails.
struct FdCloser {
  // Closing is possible right after mmap, because a mapping does not depend on its descriptor.
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FontFileData::~FontFileData() {
  if (mapping_ != nullptr) ::munmap(mapping_, mappingSize_);
}

std::shared_ptr<const FontFileData> FontFileData::MapFile(const std::string& path) {
  // O_NONBLOCK keeps open from waiting for a writer on a FIFO, before fstat can reject it.
  FdCloser fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (fd.fd < 0) ThrowIoError(errno, path);
  struct stat info {};
  if (::fstat(fd.fd, &info) != 0) ThrowIoError(errno, path);
  // A FIFO or a device would block or never end; only regular files are fonts.
  if (!S_ISREG(info.st_mode)) ThrowIoError(EINVAL, path);
  auto data = std::shared_ptr<FontFileData>(new FontFileData());
  // mmap refuses a length of zero, so an empty file yields an empty span.
  if (info.st_size <= 0) return data;
  const auto size = static_cast<size_t>(info.st_size);
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.fd, 0);
  if (mapping == MAP_FAILED) ThrowIoError(errno, path);
  data->mapping_ = mapping;
  data->mappingSize_ = size;
  data->bytes_ = std::span<const uint8_t>(static_cast<const uint8_t*>(mapping), size);
  return data;
}

std::shared_ptr<const FontFileData> FontFileData::FromBytes(std::vector<uint8_t> bytes) {
  auto data = std::shared_ptr<FontFileData>(new FontFileData());
  data->owned_ = std::move(bytes);
  // The span is taken after the move, so it refers to the buffer this object owns.
  data->bytes_ = data->owned_;
  return data;
}

std::shared_ptr<const FontFileData> FontFileData::Borrow(std::span<const uint8_t> bytes) {
  auto data = std::shared_ptr<FontFileData>(new FontFileData());
  // Nothing is copied; the caller must keep the bytes alive while the data is in use.
  data->bytes_ = bytes;
  return data;
}

std::shared_ptr<const FontFileData> FontFileAccess::Open() const {
  if (memory_) return memory_;
  return FontFileData::MapFile(ToUtf8(path_));
}

int64_t FontFileAccess::Length() const {
  if (memory_) return static_cast<int64_t>(memory_->Bytes().size());
  struct stat info {};
  // A failed stat reports 0, the same as an empty file.
  if (::stat(ToUtf8(path_).c_str(), &info) != 0) return 0;
  return static_cast<int64_t>(info.st_size);
}

bool FontFileAccess::Exists() const {
  if (memory_) return true;
  if (!hasPath_) return false;
  struct stat info {};
  return ::stat(ToUtf8(path_).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::shared_ptr<FontFileAccess> FontFileAccess::ForPath(std::u16string path) {
  auto access = std::shared_ptr<FontFileAccess>(new FontFileAccess());
  access->path_ = std::move(path);
  access->hasPath_ = true;
  return access;
}

std::shared_ptr<FontFileAccess> FontFileAccess::ForMemory(std::shared_ptr<const FontFileData> data) {
  auto access = std::shared_ptr<FontFileAccess>(new FontFileAccess());
  access->memory_ = std::move(data);
  return access;
}

}  // namespace nelto::fonts
