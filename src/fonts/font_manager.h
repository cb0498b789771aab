// Turns a family name and a style into a face. The font folders are scanned
// once per process and indexed by family and full name; families are opened
// on first request and shared by every manager. A manager itself (its family
// cache) belongs to one thread at a time: GetDefault gives each thread its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/font_folders.h"

namespace nelto::fonts {

class FontManager {
 public:
  // Over the default font folders.
  FontManager();
  explicit FontManager(std::vector<std::shared_ptr<const FontFileProvider>> sources);
  ~FontManager() { Dispose(); }
  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

  std::shared_ptr<FontFace> FindFace(std::u16string_view familyName, int32_t style);
  // The first face that the manager's own sources yield, in scan order.
  std::shared_ptr<FontFace> GetFirstFace();
  void Dispose() { familyCache_.clear(); }

  // The calling thread's manager; the first call on a thread also lets that
  // thread's lookups end with the last-resort family.
  static FontManager& GetDefault();
  // The faces the one-time scan found, in scan order.
  static const std::vector<FontFileEntry>& SharedEntries();
  // Scans sources in order with one reader; never fails.
  static std::vector<FontFileEntry> Scan(const std::vector<std::shared_ptr<const FontFileProvider>>& sources);

  static constexpr std::u16string_view kLastResortFamily = u"Arial Unicode MS";

 private:
  std::shared_ptr<FontFace> FindFamily(std::u16string_view name, int32_t style);

  std::vector<std::shared_ptr<const FontFileProvider>> sources_;
  std::unordered_map<std::u16string, std::shared_ptr<FontFileSource>> familyCache_;
  std::vector<FontFileEntry> sourceEntries_;
  bool sourceEntriesBuilt_ = false;
  bool lastResortEnabled_ = true;
};

}  // namespace nelto::fonts
