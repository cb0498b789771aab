// Opening every face of the installed test fonts: the library's reader against
// FreeType's FT_New_Face plus FT_Load_Sfnt_Table of the tables the library
// reads when a face opens, side by side in one run. FT_New_Face itself parses
// a CFF font's top structures, as the library's face does.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/character_map.h"
#include "fonts/font_file_access.h"
#include "fonts/true_type_font_file.h"
#include "foundation/utf.h"

namespace {

using Clock = std::chrono::steady_clock;

// Lists the font files that the package manager records for a fixed set of packages. A package
// that is not installed adds no paths, as its error text is discarded, and if the pipe cannot be
// opened the list is empty.
std::vector<std::string> InstalledFonts() {
  std::vector<std::string> files;
  FILE* pipe = ::popen(
      "dpkg -L fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-noto-cjk fonts-urw-base35 "
      "fonts-cantarell fonts-arphic-uming fonts-wqy-zenhei fonts-wine 2>/dev/null",
      "r");
  if (pipe == nullptr) return files;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    // fgets keeps the line end, which must go before the extension is compared.
    std::string path(line);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
      // The length test comes first because size() - 4 would wrap around on a shorter path and
      // compare would throw.
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ext) == 0) files.push_back(path);
    }
  }
  ::pclose(pipe);
  std::sort(files.begin(), files.end());
  // unique removes only neighbouring duplicates, so it depends on the sort above. A path left in
  // twice would be timed twice.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// The library opens faces through access, while FreeType opens them by path; faces is the member
// count that both loops run over.
struct FontFile {
  std::string path;
  std::shared_ptr<nelto::fonts::FontFileAccess> access;
  int32_t faces;
};

// Packs four characters into one number, the first in the highest byte: "head" gives 0x68656164.
// The text must have at least four characters, since t[3] is read unconditionally.
constexpr FT_ULong Tag(const char* t) {
  return FT_MAKE_TAG(t[0], t[1], t[2], t[3]);
}

// The tables the library reads while a face opens (the CFF font is parsed by FT_New_Face itself).
const char* const kTables[] = {"head", "name", "OS/2", "hhea", "vhea", "maxp", "hmtx", "vmtx", "cmap", "post", "kern"};

// Returns milliseconds for one pass over all faces. The caller owns the buffer and it only grows,
// so after the warm-up pass the timed rounds need no allocation for it.
double RunFreeType(FT_Library library, const std::vector<FontFile>& files, std::vector<FT_Byte>& buffer) {
  const auto start = Clock::now();
  for (const auto& file : files) {
    for (int32_t i = 0; i < file.faces; ++i) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, file.path.c_str(), i, &face) != 0) continue;
      for (const char* tag : kTables) {
        FT_ULong length = 0;
        // With a length of 0 and no buffer, FreeType only reports the table's size. A font without
        // the table, such as one with no vhea, fails here and the tag is skipped.
        if (FT_Load_Sfnt_Table(face, Tag(tag), 0, nullptr, &length) != 0) continue;
        if (buffer.size() < length) buffer.resize(length);
        FT_Load_Sfnt_Table(face, Tag(tag), 0, buffer.data(), &length);
      }
      FT_Done_Face(face);
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Opens each face once and returns the milliseconds taken. The flag adds a request for the
// character map, which main times as a separate series; built is reset on entry and counts the
// faces opened.
double RunLibrary(const std::vector<FontFile>& files, bool withCharacterMap, int32_t& built) {
  built = 0;
  const auto start = Clock::now();
  for (const auto& file : files) {
    for (int32_t i = 0; i < file.faces; ++i) {
      nelto::fonts::TrueTypeFontFile reader;
      auto face = reader.OpenMember(file.access, i);
      if (withCharacterMap) face->CharacterMap();
      ++built;
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  std::vector<FontFile> files;
  int32_t faces = 0;
  for (const auto& path : InstalledFonts()) {
    auto access = nelto::fonts::FontFileAccess::ForPath(nelto::FromUtf8(path));
    // A collection holds several faces, so the work per round is counted in faces and not in
    // files.
    const int32_t count = nelto::fonts::TrueTypeFontFile::CountFaces(access->Open()->Bytes());
    files.push_back({path, access, count});
    faces += count;
  }
  // Without fonts there is nothing to divide by, so the program stops here with exit code 0.
  if (faces == 0) {
    std::printf("no installed test fonts: install the font packages of scripts/setup\n");
    return 0;
  }
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  std::vector<FT_Byte> buffer;
  constexpr int kRounds = 15;
  std::vector<double> ours, ft, oursWithMap;
  int32_t built = 0;
  RunLibrary(files, false, built);  // warm the page cache for both
  // This pass also grows the buffer to the largest table.
  RunFreeType(library, files, buffer);
  // The three measurements take turns within a round, so a slow spell of the machine touches all
  // of them.
  for (int round = 0; round < kRounds; ++round) {
    ours.push_back(RunLibrary(files, false, built));
    ft.push_back(RunFreeType(library, files, buffer));
    oursWithMap.push_back(RunLibrary(files, true, built));
  }
  FT_Done_FreeType(library);
  // Takes its vector by value, so sorting leaves the caller's order alone. With 15 rounds, index 7
  // is the true middle.
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double a = median(ours), b = median(ft), c = median(oursWithMap);
  std::printf("%zu files, %d faces opened per round (median of %d rounds)\n", files.size(), built, kRounds);
  std::printf("library faces:                   %8.2f ms\n", a);
  std::printf("FreeType FT_New_Face + tables:   %8.2f ms\n", b);
  std::printf("ratio library / FreeType:        %8.2f (goal <= 2)\n", a / b);
  std::printf("library faces + character maps:  %8.2f ms (ratio %.2f)\n", c, c / b);
  return 0;
}
