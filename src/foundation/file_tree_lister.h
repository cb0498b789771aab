// Lists every file below a folder, subfolders included (the font folders).
#pragma once

#include <string>
#include <vector>

namespace nelto {

namespace FileTreeLister {
// Appends the folder's own files (full paths, in the order the file system
// lists them), then those of each subfolder, depth first. Links to folders
// are followed, but each folder (by device and inode) is listed once, so a
// link loop ends. File-system errors are not caught.
void ListFiles(std::vector<std::u16string>& list, const std::u16string& folder);
}  // namespace FileTreeLister

}  // namespace nelto
