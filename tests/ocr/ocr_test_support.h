// Shared helpers of the OCR road tests: a scratch folder that is also the
// current directory (Temp/ and the log are relative to it), and file helpers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ocr/page_text.h"

namespace nelto::ocr::testing {

// Makes a fresh folder under the system's temporary folder, changes into it,
// and on destruction changes back and removes it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "nelto_ocr_test_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = std::filesystem::canonical(pattern);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files directly inside a folder (none when it does not exist).
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// The test page's lines and joined text, as the scan road gives them back.
inline std::vector<std::string> ExpectedPageLines() { return PageLines(NELTO_TESTDATA_DIR "/page.txt"); }
inline std::string ExpectedPageText() { return PageText(NELTO_TESTDATA_DIR "/page.txt"); }

// The message of the failure that an exception wraps (its inner one).
template <class E>
std::string InnerMessage(const E& failure) {
  if (!failure.Inner()) return {};
  try {
    std::rethrow_exception(failure.Inner());
  } catch (const std::exception& inner) {
    return inner.what();
  }
  return {};
}

}  // namespace nelto::ocr::testing
