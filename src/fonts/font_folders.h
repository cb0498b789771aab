// Which files on the machine are candidate font files. Font folders are
// writable by users, so the listing follows directory links without ever
// entering a cycle and takes every file; whether a file is a font is decided
// later by its content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_file_access.h"

namespace nelto::fonts {

class FontFileProvider {
 public:
  virtual ~FontFileProvider() = default;
  virtual std::vector<std::shared_ptr<FontFileAccess>> GetFontFiles() const = 0;
  virtual int32_t Priority() const { return 0; }
};

class FontFolders : public FontFileProvider {
 public:
  explicit FontFolders(int32_t priority = 0) : priority_(priority) {}
  // The folder list of the running system, in scan order.
  virtual std::vector<std::string> GetFolders() const;
  // Every file under the folders: each folder's own files first, then each
  // subfolder depth first, names in byte order; a path met again in another
  // letter case counts once. Directory links are followed, never into a
  // directory already entered (device and inode).
  std::vector<std::shared_ptr<FontFileAccess>> GetFontFiles() const override;
  int32_t Priority() const override { return priority_; }

 private:
  int32_t priority_;
};

class SystemFontFolders {
 public:
  SystemFontFolders() = delete;
  static std::string WindowsFontsFolder();
  static std::vector<std::string> LinuxFontFolders();
  // "$user.home/.fonts", or empty when the variable is unset or empty.
  static std::string UserFontsFolder();
};

}  // namespace nelto::fonts
