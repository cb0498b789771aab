/*
 * Builds the list of candidate font files for the running platform. GetFontFiles takes the folder
 * list from GetFolders, skips entries that are empty, missing or not directories, and passes the
 * rest to a single FolderWalk, which appends to a vector its caller owns. The sets of seen paths
 * and entered directories span all the folders, so an earlier folder takes precedence over a later
 * one. FontFileAccess objects are made only after the walk has ended.
 */
#include "fonts/font_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <unordered_set>
#include <utility>

#include "foundation/platform_info.h"
#include "foundation/utf.h"

namespace nelto::fonts {

namespace {

std::string JoinFolder(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  return first.back() == '/' ? first + second : first + "/" + second;
}

// Folds only the letters A to Z, so the bytes of multi-byte UTF-8 characters pass unchanged. The
// result is only a comparison key; the listed path keeps its own spelling.
std::string FoldAscii(std::string_view path) {
  std::string folded(path);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

struct FolderWalk {
  std::vector<std::string>& paths;
  std::unordered_set<std::string> seen;
  std::set<std::pair<dev_t, ino_t>> entered;

  void Add(const std::string& path) {
    // The first spelling met is the one kept: after /data/fonts/A.ttf, a later /data/Fonts/a.TTF
    // adds nothing.
    if (seen.insert(FoldAscii(path)).second) paths.push_back(path);
  }

  // Depth is bounded by the cycle check: each directory is entered once.
  void Walk(const std::string& folder, const struct stat& info) {
    // Recorded before the folder is read, so a link from deeper down back to this folder stops
    // here.
    if (!entered.insert({info.st_dev, info.st_ino}).second) return;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the scan order repeatable, and the font manager
    // breaks ties between equal faces by that order.
    std::sort(names.begin(), names.end());
    // Subfolders wait here until the folder's own files are listed: files b and z beside a
    // subfolder c holding a give b, z, c/a.
    std::vector<std::pair<std::string, struct stat>> folders;
    for (const std::string& name : names) {
      const std::string path = JoinFolder(folder, name);
      struct stat entryInfo {};
      // stat follows links: a dangling link is dropped, a linked folder walked.
      if (::stat(path.c_str(), &entryInfo) != 0) continue;
      if (S_ISDIR(entryInfo.st_mode)) {
        folders.emplace_back(path, entryInfo);
      } else {
        Add(path);
      }
    }
    for (const auto& [path, folderInfo] : folders) Walk(path, folderInfo);
  }
};

}  // namespace

std::string SystemFontFolders::WindowsFontsFolder() {
  const char* windir = std::getenv("WINDIR");
  // GetFontFiles skips an empty folder name, so an unset variable means there is nothing to scan.
  if (windir == nullptr) return {};
  return JoinFolder(windir, "Fonts");
}

std::string SystemFontFolders::UserFontsFolder() {
  const char* home = std::getenv("user.home");
  if (home == nullptr || *home == 0) return {};
  return JoinFolder(home, ".fonts");
}

std::vector<std::string> SystemFontFolders::LinuxFontFolders() {
  return {UserFontsFolder(),       "/usr/share/fonts", "/usr/local/share/fonts", "/usr/X11R6/lib/X11/fonts",
          "/system/fonts",         "/system/font",     "/data/fonts",            "/Library/Fonts"};
}

std::vector<std::string> FontFolders::GetFolders() const {
  switch (PlatformInfo::GetKind()) {
    case PlatformKind::Windows:
      return {SystemFontFolders::WindowsFontsFolder()};
    case PlatformKind::Linux:
      return SystemFontFolders::LinuxFontFolders();
    case PlatformKind::MacOS:
      return {"/Library/Fonts"};
  }
  return {};
}

std::vector<std::shared_ptr<FontFileAccess>> FontFolders::GetFontFiles() const {
  std::vector<std::shared_ptr<FontFileAccess>> files;
  try {
    // One walk over all folders, so that a folder reached twice (a link from
    // one font folder into another) is listed once.
    std::vector<std::string> paths;
    FolderWalk walk{paths, {}, {}};
    for (const std::string& folder : GetFolders()) {
      struct stat info {};
      if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
      walk.Walk(folder, info);
    }
    files.reserve(paths.size());
    for (const std::string& path : paths) files.push_back(FontFileAccess::ForPath(FromUtf8(path)));
  } catch (const std::exception&) {
    // A failure drops the files already listed too, so the caller never gets a partial list.
    files.clear();
  }
  return files;
}

}  // namespace nelto::fonts
