// The settings of the external engine: the "configs" section of a model
// directory's ocr.xml, the scanner's override text, the resolved folders and
// the filled decode configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nelto::ocr {

class ExternalOcrConfig {
 public:
  static constexpr const char* kTemplateResource = "Nelto.OCR.Resources.config";

  // Reads ocr.xml under root, applies the override text, resolves the folders
  // and builds the decode configuration, in that order. Any failure passes
  // through; the engine wraps it.
  ExternalOcrConfig(const std::u16string& root, const std::u16string& overrideText);

  bool IsLogEnabled() const { return logSwitch_ && *logSwitch_ == u"1"; }
  bool IsSortEnabled() const { return sortSwitch_ && *sortSwitch_ == u"1"; }

  const std::optional<std::u16string>& Language() const { return language_; }
  const std::optional<std::u16string>& ModelFolder() const { return modelFolder_; }
  const std::optional<std::u16string>& LibraryFolder() const { return libraryFolder_; }
  const std::u16string& DecodeConfig() const { return decodeConfig_; }
  int32_t Padding() const { return padding_; }

  // The folder of a language's recognition model: "English" for english in
  // any case, and "Chinese" for every language the table does not name.
  static std::u16string LanguageFolderName(const std::u16string& language);
  // The template with {0} to {4} replaced in one pass (text inside a value is
  // never read as a placeholder) and every CR LF turned into LF. A value
  // holding a CR, LF or NUL is refused with an ArgumentException.
  static std::u16string FillTemplate(const std::u16string& templateText, const std::u16string (&values)[5]);

 private:
  void ReadOcrXml(const std::u16string& root);
  void ApplyOverrides(const std::u16string& overrideText);
  void ResolveDirectories();
  void BuildDecodeConfig();

  std::optional<std::u16string> language_ = u"";
  std::optional<std::u16string> modelFolder_ = u"";
  std::optional<std::u16string> libraryFolder_ = u"";
  std::u16string decodeConfig_;
  std::optional<std::u16string> logSwitch_ = u"";
  std::optional<std::u16string> sortSwitch_ = u"";
  std::u16string root_;
  int32_t padding_ = 0;
};

}  // namespace nelto::ocr
