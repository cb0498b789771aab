// Paths, temporary names and the log file of the OCR road.
#pragma once

#include <string>
#include <string_view>

namespace nelto::ocr {

class OcrFileUtil {
 public:
  // b when a is empty; a + b when a ends with "/" or b begins with "/";
  // otherwise a + "/" + b.
  static std::u16string Join(std::u16string_view a, std::u16string_view b);
  // b when b begins with "/" or a is empty; otherwise Join(a, b).
  static std::u16string Combine(std::u16string_view a, std::u16string_view b);
  // Absolute form against the current directory, "." and ".." resolved and
  // repeated separators collapsed, without looking at the file system.
  static std::u16string ToFullPath(std::u16string_view path);
  static std::u16string CurrentDirectory();

  static bool FileExists(std::u16string_view path);
  static bool DirectoryExists(std::u16string_view path);
};

}  // namespace nelto::ocr
