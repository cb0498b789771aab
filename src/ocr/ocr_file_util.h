// Paths, temporary names and the log file of the OCR road.
#pragma once

#include <cstdint>
#include <optional>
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

  // Standard Base64 (blanks, tabs and line ends ignored) decoded and read as
  // UTF-8, invalid sequences replaced. Bad Base64 fails with a FormatException.
  static std::u16string DecodeBase64Text(std::u16string_view base64);
  // Creates the folder "Temp" under the current directory when needed and
  // returns "Temp/<32 lowercase hex digits of a random GUID>.tmp".
  static std::u16string NewTempFilePath();
  // Appends the line and "\n" to "nelto_ocr_log.txt" in the current directory.
  static void AppendLog(std::u16string_view line);
  // AppendLog for an entry about another failure: a log that cannot be
  // written is passed over, so that the failure being told reaches the caller.
  static void TryAppendLog(std::u16string_view line) noexcept;
  // Unit i of the name exclusive-or key unit (i mod 5); the recogniser holds
  // the same key and refuses a call whose name does not unscramble to the file.
  static std::u16string ScrambleFileName(std::u16string_view name);
  // The scrambled name of the file a path ends in, as the recogniser receives it.
  static std::u16string ScrambledFileNameOf(std::u16string_view path);
  // A signed 32-bit integer with blanks around it and a leading sign allowed,
  // nothing else; nullopt for other text or an overflow.
  static std::optional<int32_t> TryParseInt32(std::u16string_view text);
};

}  // namespace nelto::ocr
