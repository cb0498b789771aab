#include "ocr/zip_stream_resource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "foundation/utf.h"
#include "ocr/archive_password.h"
#include "ocr/image_input.h"
#include "ocr/ocr_file_util.h"
#include "ocr/zip_archive.h"

namespace nelto::ocr {

namespace {

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& finalPath) {
    const size_t slash = finalPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : finalPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    path_ = folder + "." + name + ".XXXXXX";
    // mkostemp creates with O_EXCL, so a planted link or file is never followed.
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowIoError(errno, path_);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  void CommitAs(const std::string& finalPath) {
    // Model files are read by whoever scans, not only by the user who extracted them.
    if (::fchmod(fd_, 0644) != 0) ThrowIoError(errno, path_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowIoError(errno, path_);
    if (::rename(path_.c_str(), finalPath.c_str()) != 0) ThrowIoError(errno, finalPath);
    path_.clear();
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

bool ZipStreamResource::IsSafeEntryName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  return name.find('\0') == std::string::npos;
}

void ZipStreamResource::ExtractTo(const std::u16string& folder, bool usePassword) const {
  if (!stream_) throw ArgumentNullException("stream");
  stream_->SetPosition(0);
  const std::vector<uint8_t> bytes = ImageInput::ReadAll(*stream_);
  ZipArchive archive(bytes);
  if (usePassword) archive.SetPassword(ArchivePassword::Get());

  const uint64_t count = archive.EntryCount();
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    std::string name = archive.EntryName(i);
    if (!IsSafeEntryName(name))
      throw IOException("The archive entry \"" + name + "\" would be written outside the folder.");
    names.push_back(std::move(name));
  }
  for (uint64_t i = 0; i < count; ++i) {
    const std::string finalPath = ToUtf8(OcrFileUtil::Combine(folder, FromUtf8(names[i])));
    TemporaryFile file(finalPath);
    archive.CopyTo(i, file.Fd(), file.Path());
    file.CommitAs(finalPath);
  }
}

}  // namespace nelto::ocr
