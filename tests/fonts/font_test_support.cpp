#include "fonts/font_test_support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fonts/true_type_font_file.h"
#include "foundation/utf.h"

namespace nelto::fonts::testing {

bool RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return ::pclose(pipe) == 0;
}

const std::vector<std::string>& InstalledFontFiles() {
  static const std::vector<std::string> files = [] {
    std::string listing;
    RunCommand(
        "dpkg -L fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-noto-cjk fonts-urw-base35 "
        "fonts-cantarell fonts-arphic-uming fonts-wqy-zenhei fonts-wine 2>/dev/null",
        listing);
    std::vector<std::string> found;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ext) == 0) found.push_back(line);
      }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }();
  return files;
}

std::string FindFont(const std::string& suffix) {
  for (const auto& file : InstalledFontFiles()) {
    if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return file;
    }
  }
  return {};
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string FixturePath(const std::string& name) { return std::string(NELTO_SOURCE_DIR) + "/tests/fonts/fixtures/" + name; }

std::shared_ptr<FontFileAccess> MemoryFile(std::vector<uint8_t> bytes) {
  return FontFileAccess::ForMemory(FontFileData::FromBytes(std::move(bytes)));
}

std::shared_ptr<FontFace> OpenFace(const std::string& path, int32_t index) {
  TrueTypeFontFile reader;
  return reader.OpenMember(FontFileAccess::ForPath(FromUtf8(path)), index);
}

std::shared_ptr<FontFace> Fixture(const std::string& name) { return OpenFace(FixturePath(name)); }

bool HaveFontTools() {
  static const bool have = [] {
    std::string out;
    return RunCommand("/usr/bin/python3 -c 'import fontTools' 2>/dev/null", out);
  }();
  return have;
}

std::string Utf8(const std::u16string& text) { return ToUtf8(text); }

std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace nelto::fonts::testing
