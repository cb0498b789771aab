#include "foundation/file_tree_lister.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {

namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// Font folders are often symbolic links, so links to folders are followed;
// a folder already listed (reached again through a link, perhaps one that
// points back up the tree) is skipped, which ends every link loop.
void ListInto(std::vector<std::u16string>& list, const std::filesystem::path& folder,
              std::set<FolderIdentity>& visited) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) ThrowIoError(errno, folder.string());
  if (!visited.insert({info.st_dev, info.st_ino}).second) return;

  std::vector<std::filesystem::path> subfolders;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) ThrowIoError(error.value(), folder.string());
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) ThrowIoError(error.value(), folder.string());
    const auto& entry = *it;
    std::error_code kindError;
    // is_directory follows links; a dangling link is listed as a file.
    if (entry.is_directory(kindError)) {
      subfolders.push_back(entry.path());
    } else {
      list.push_back(FromUtf8(entry.path().string()));
    }
  }
  if (error) ThrowIoError(error.value(), folder.string());
  for (const auto& sub : subfolders) ListInto(list, sub, visited);
}

}  // namespace

void FileTreeLister::ListFiles(std::vector<std::u16string>& list, const std::u16string& folder) {
  std::error_code error;
  const auto full = std::filesystem::absolute(std::filesystem::path(ToUtf8(folder)), error);
  if (error) ThrowIoError(error.value(), ToUtf8(folder));
  std::set<FolderIdentity> visited;
  ListInto(list, full, visited);
}

}  // namespace nelto
