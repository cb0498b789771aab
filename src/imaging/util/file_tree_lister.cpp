/*
 * Walks a folder tree depth first and appends the absolute path of each entry that is not a
 * directory, a folder's own entries coming before those of its subfolders.
 */
#include "imaging/util/file_tree_lister.h"

#include <filesystem>
#include <system_error>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::imaging {

namespace {

void ListInto(std::vector<std::u16string>& list, const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> subfolders;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) ThrowIoError(error.value(), folder.string());
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) ThrowIoError(error.value(), folder.string());
    const auto& entry = *it;
    std::error_code kindError;
    // An entry whose kind cannot be determined counts as no directory and is listed.
    if (entry.is_directory(kindError)) {
      subfolders.push_back(entry.path());
    } else {
      list.push_back(FromUtf8(entry.path().string()));
    }
  }
  // A failed increment makes the iterator equal to end, which stops the loop, so the error has to
  // be tested again here.
  if (error) ThrowIoError(error.value(), folder.string());
  for (const auto& sub : subfolders) ListInto(list, sub);
}

}  // namespace

void FileTreeLister::ListFiles(std::vector<std::u16string>& list, const std::u16string& folder) {
  std::error_code error;
  const auto full = std::filesystem::absolute(std::filesystem::path(ToUtf8(folder)), error);
  if (error) ThrowIoError(error.value(), ToUtf8(folder));
  ListInto(list, full);
}

}  // namespace nelto::imaging
