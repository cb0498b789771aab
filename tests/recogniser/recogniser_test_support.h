#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace nelto::recogniser::test {

using OcrDecodeFn = const char* (*)(const char*, const char*, const char*);

inline OcrDecodeFn loadOcrDecode(const char* libraryPath) {
  void* handle = ::dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return reinterpret_cast<OcrDecodeFn>(::dlsym(handle, "OcrDecode"));
}

// Written out here rather than taken from the recogniser's code, so that a
// wrong key or a wrong unit order in either is caught.
inline std::string scrambledUtf8(const std::string& asciiName) {
  static constexpr char16_t key[5] = {NELTO_SCRAMBLE_KEY_UNITS};
  std::string out;
  for (std::size_t i = 0; i < asciiName.size(); ++i) {
    const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(asciiName[i]) ^ key[i % 5]);
    // The key keeps every unit of an ASCII name within two UTF-8 bytes.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

// The library's decode configuration template with its placeholders filled the
// way the library fills them: LF line ends, {4} = 1, ten threads for a page.
inline std::string decodeConfig(const std::string& common, const std::string& language, const std::string& angle = "1",
                                const std::string& threads = "10") {
  return "# model load config\nuse_gpu 0\ngpu_id  0\ngpu_mem  4000\ncpu_math_library_num_threads  " + threads +
         "\nuse_mkldnn 0\n\n"
         "# det config\nmax_side_len  960\ndet_db_thresh  0.3\ndet_db_box_thresh  0.5\ndet_db_unclip_ratio  2.0\n"
         "det_model_dir  " + common + "\n\n"
         "# cls config\nuse_angle_cls " + angle + "\ncls_model_dir  " + common + "\ncls_thresh  0.9\n\n"
         "# rec config\nrec_model_dir  " + language + "\nchar_list_file " + language + "/keys.txt\n\n"
         "# show the detection results\nvisualize 0\nverbose 0\n\n"
         "# use_tensorrt\nuse_tensorrt 0\nuse_fp16   0\n\n";
}

inline std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A fresh folder, removed again with the fixture.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nelto-recogniser-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string base64Decode(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const auto v = alphabet.find(c);
    if (v == std::string::npos) throw std::runtime_error("not Base64");
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace nelto::recogniser::test
