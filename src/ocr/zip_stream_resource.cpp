#include "ocr/zip_stream_resource.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/utf.h"
#include "ocr/archive_password.h"
#include "ocr/image_input.h"
#include "ocr/ocr_file_util.h"
#include "ocr/zip_archive.h"

namespace nelto::ocr {

namespace {

// The partial file of an entry is ".<name>." followed by mkostemp's six letters
// or digits: hidden, and never taken for a model file.
std::string PartialPrefix(const std::string& name) { return "." + name + "."; }

bool IsPartialNameOf(const std::string& candidate, const std::string& name) {
  const std::string prefix = PartialPrefix(name);
  if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < candidate.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(candidate[i]))) return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary file unless it has been renamed into place. The file is
// locked (flock) from creation to rename, which tells a live extraction from the
// leftovers of a killed one; the lock goes with the process.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& finalPath) {
    const size_t slash = finalPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : finalPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    for (int attempt = 0;; ++attempt) {
      path_ = folder + PartialPrefix(name) + "XXXXXX";
      // mkostemp creates with O_EXCL, so a planted link or file is never followed.
      fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
      if (fd_ < 0) ThrowIoError(errno, path_);
      if (::flock(fd_, LOCK_EX) != 0) ThrowIoError(errno, path_);
      // Between creation and lock another process's cleaning may have taken the
      // file for a leftover and removed it: then begin with a new one.
      struct stat opened, named;
      if (::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(opened, named)) break;
      ::close(fd_);
      fd_ = -1;
      if (attempt == 8) throw IOException("A partial model file keeps disappearing: '" + path_ + "'");
    }
  }
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  void CommitAs(const std::string& finalPath) {
    // Model files are read by whoever scans, not only by the user who extracted them.
    if (::fchmod(fd_, 0644) != 0) ThrowIoError(errno, path_);
    // On the disk before the rename: after a power loss the final name holds
    // either the old file or the whole new one, never an empty one.
    if (::fsync(fd_) != 0) ThrowIoError(errno, path_);
    // Renamed while still locked, so no cleaning can take it for a leftover.
    if (::rename(path_.c_str(), finalPath.c_str()) != 0) ThrowIoError(errno, finalPath);
    path_.clear();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowIoError(errno, finalPath);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// A final name taken by a folder: an empty one (left by some accident) is
// removed; one with content is never deleted, and the extraction fails clearly.
void ClearFolderInTheWay(const std::string& finalPath) {
  struct stat st;
  if (::lstat(finalPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (::rmdir(finalPath.c_str()) == 0) return;
  const int error = errno;
  throw IOException("The model file '" + finalPath + "' is a folder that cannot be removed (" +
                    std::strerror(error) + "); remove or rename it by hand.");
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowIoError(errno, folder);
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0) ThrowIoError(error, folder);
}

// Removes one leftover partial file, if nothing holds its lock.
void RemoveIfUnlocked(const std::string& path) {
  // O_NONBLOCK|O_NOFOLLOW: a link or FIFO under the partial name is left alone.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened, named;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
    ::unlink(path.c_str());
  ::close(fd);
}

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
  std::vector<std::string> finalPaths;
  for (const std::string& name : names) {
    finalPaths.push_back(ToUtf8(OcrFileUtil::Combine(folder, FromUtf8(name))));
    ClearFolderInTheWay(finalPaths.back());
  }
  for (uint64_t i = 0; i < count; ++i) {
    TemporaryFile file(finalPaths[i]);
    archive.CopyTo(i, file.Fd(), file.Path());
    file.CommitAs(finalPaths[i]);
  }
  // The renames themselves reach the disk only with the folder.
  if (count > 0) SyncFolder(ToUtf8(folder));
}

const std::vector<ZipStreamResource::Entry>& ZipStreamResource::Entries() const {
  std::call_once(entriesRead_, [this] {
    if (!stream_) throw ArgumentNullException("stream");
    stream_->SetPosition(0);
    const std::vector<uint8_t> bytes = ImageInput::ReadAll(*stream_);
    const ZipArchive archive(bytes);
    std::vector<Entry> entries;
    const uint64_t count = archive.EntryCount();
    for (uint64_t i = 0; i < count; ++i) {
      const ZipArchive::EntryRecord record = archive.Record(i);
      entries.push_back({archive.EntryName(i), record.size, record.crc});
    }
    entries_ = std::move(entries);
  });
  return entries_;
}

void ZipStreamResource::RemoveStalePartialFiles(const std::u16string& folder) const {
  std::vector<std::string> names;
  for (const Entry& entry : Entries())
    if (IsSafeEntryName(entry.name)) names.push_back(entry.name);
  const std::string narrow = ToUtf8(folder);
  DIR* dir = ::opendir(narrow.empty() ? "." : narrow.c_str());
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (const dirent* item = ::readdir(dir)) {
    const std::string candidate = item->d_name;
    for (const std::string& name : names)
      if (IsPartialNameOf(candidate, name)) leftovers.push_back(candidate);
  }
  ::closedir(dir);
  for (const std::string& leftover : leftovers) RemoveIfUnlocked(ToUtf8(OcrFileUtil::Combine(folder, FromUtf8(leftover))));
}

}  // namespace nelto::ocr
