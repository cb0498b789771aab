// How the font code reaches the bytes of a font file. A font folder is writable
// by its users and metafiles name fonts, so every file is untrusted: it is
// opened read-only, must be a regular file, and is read only through checked
// views of its bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/sfnt/os2_table.h"

namespace nelto::fonts {

// The bytes of one opened font file, kept alive by the faces built from it so
// that their lazily read tables stay views of the file instead of copies.
class FontFileData {
 public:
  FontFileData(const FontFileData&) = delete;
  FontFileData& operator=(const FontFileData&) = delete;
  ~FontFileData();

  std::span<const uint8_t> Bytes() const { return bytes_; }

  // Maps a regular file read-only; a file that cannot be opened raises the
  // IOException of its errno naming the path.
  static std::shared_ptr<const FontFileData> MapFile(const std::string& path);
  static std::shared_ptr<const FontFileData> FromBytes(std::vector<uint8_t> bytes);
  // Borrows bytes the caller keeps alive for as long as the data is used.
  static std::shared_ptr<const FontFileData> Borrow(std::span<const uint8_t> bytes);

 private:
  FontFileData() = default;
  std::span<const uint8_t> bytes_;
  std::vector<uint8_t> owned_;
  void* mapping_ = nullptr;
  size_t mappingSize_ = 0;
};

// One font file named by a path, or font bytes held in memory.
class FontFileAccess {
 public:
  virtual ~FontFileAccess() = default;
  // The file's bytes; every call opens the file again.
  virtual std::shared_ptr<const FontFileData> Open() const;
  // The length in bytes, or 0 when the file does not exist.
  virtual int64_t Length() const;
  virtual bool Exists() const;
  // The path, or null for bytes in memory.
  const std::u16string* Path() const { return hasPath_ ? &path_ : nullptr; }

  static std::shared_ptr<FontFileAccess> ForPath(std::u16string path);
  static std::shared_ptr<FontFileAccess> ForMemory(std::shared_ptr<const FontFileData> data);

 protected:
  FontFileAccess() = default;

 private:
  std::u16string path_;
  bool hasPath_ = false;
  std::shared_ptr<const FontFileData> memory_;
};

// One face found in a font file by a scan.
struct FontFileEntry {
  std::shared_ptr<FontFileAccess> file;
  std::u16string fullName;
  bool hasFullName = false;
  std::u16string familyName;
  bool hasFamilyName = false;
  // Sorted ignoring case, without two names equal ignoring case.
  std::vector<std::u16string> fullNames;
  std::vector<std::u16string> familyNames;
  int32_t styleKey = 0;
  int32_t priority = 0;
  bool inCollection = false;
  bool hasCffOutlines = false;
  std::u16string versionString;
  FamilyClass familyClass;
  UnicodeRanges unicodeRanges;
  CodePageRanges codePageRanges;
};

}  // namespace nelto::fonts
