// The one-time scan of this machine's font folders against FreeType reading
// the same files for what the scan needs: every face opened with FT_New_Face
// (head, hhea, OS/2 and the rest of its load) and every name record read with
// FT_Get_Sfnt_Name. Both run over the same file list in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include "fonts/font_folders.h"
#include "fonts/font_manager.h"
#include "foundation/utf.h"

using namespace nelto;
using namespace nelto::fonts;

namespace {

class ListedFiles final : public FontFileProvider {
 public:
  explicit ListedFiles(std::vector<std::shared_ptr<FontFileAccess>> files) : files_(std::move(files)) {}
  std::vector<std::shared_ptr<FontFileAccess>> GetFontFiles() const override { return files_; }

 private:
  std::vector<std::shared_ptr<FontFileAccess>> files_;
};

size_t FreeTypeScan(FT_Library library, const std::vector<std::string>& paths) {
  size_t faces = 0, checksum = 0;
  for (const std::string& path : paths) {
    FT_Long count = 1;
    for (FT_Long i = 0; i < count; ++i) {
      FT_Face face;
      if (FT_New_Face(library, path.c_str(), i, &face) != 0) break;
      count = face->num_faces;
      ++faces;
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      if (os2 != nullptr) checksum += os2->usWeightClass;
      const FT_UInt names = FT_Get_Sfnt_Name_Count(face);
      for (FT_UInt n = 0; n < names; ++n) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, n, &name) == 0 && (name.name_id == 1 || name.name_id == 4)) checksum += name.string_len;
      }
      FT_Done_Face(face);
    }
  }
  return faces + (checksum & 0);
}

template <typename F>
double BestSeconds(int rounds, F&& f) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const auto files = FontFolders(0).GetFontFiles();
  std::vector<std::string> paths;
  for (const auto& file : files) paths.push_back(ToUtf8(*file->Path()));
  const std::vector<std::shared_ptr<const FontFileProvider>> sources{std::make_shared<ListedFiles>(files)};
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return 1;
  size_t ours = 0, theirs = 0;
  // Warm the page cache for both, then keep the best of a few rounds.
  FontManager::Scan(sources);
  FreeTypeScan(library, paths);
  const double oursSeconds = BestSeconds(5, [&] { ours = FontManager::Scan(sources).size(); });
  const double theirsSeconds = BestSeconds(5, [&] { theirs = FreeTypeScan(library, paths); });
  std::printf("all %zu files: scan %zu faces %.2f ms, FreeType %zu faces %.2f ms, ratio %.2fx (goal <= 1.5x)\n",
              paths.size(), ours, oursSeconds * 1e3, theirs, theirsSeconds * 1e3, oursSeconds / theirsSeconds);
  // FreeType also opens the bitmap and Type 1 fonts that the scan skips; over
  // only the sfnt files both read the same faces.
  std::vector<std::shared_ptr<FontFileAccess>> sfntFiles;
  std::vector<std::string> sfntPaths;
  for (const auto& entry : FontManager::Scan(sources)) {
    const std::string path = ToUtf8(*entry.file->Path());
    if (sfntPaths.empty() || sfntPaths.back() != path) {
      sfntPaths.push_back(path);
      sfntFiles.push_back(entry.file);
    }
  }
  const std::vector<std::shared_ptr<const FontFileProvider>> sfntSources{std::make_shared<ListedFiles>(sfntFiles)};
  const double oursSfnt = BestSeconds(5, [&] { ours = FontManager::Scan(sfntSources).size(); });
  const double theirsSfnt = BestSeconds(5, [&] { theirs = FreeTypeScan(library, sfntPaths); });
  FT_Done_FreeType(library);
  std::printf("%zu sfnt files: scan %zu faces %.2f ms, FreeType %zu faces %.2f ms, ratio %.2fx (goal <= 1.5x)\n",
              sfntPaths.size(), ours, oursSfnt * 1e3, theirs, theirsSfnt * 1e3, oursSfnt / theirsSfnt);
  return 0;
}
