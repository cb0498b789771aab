/*
 * Builds the recogniser's configuration text from ocr.xml and optional override XML. The
 * constructor fixes the order: read the file, apply the overrides, turn the folders into existing
 * full paths, then fill the embedded template. Each step works on the fields the earlier one left,
 * so an override can replace a wrong folder in ocr.xml before that folder is checked.
 */
#include "ocr/external_ocr_config.h"

#include <pugixml.hpp>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/embedded_resources.h"
#include "ocr/exception_text.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_xml.h"

namespace nelto::ocr {

namespace {

// Padding is optional and never fails the configuration: absent, empty or unparsable text all
// count as 0.
int32_t PaddingFrom(const std::optional<std::u16string>& text) {
  if (!text || text->empty()) return 0;
  return OcrFileUtil::TryParseInt32(*text).value_or(0);
}

// Tells an absent element (nullopt) from one that is present, which lets an override leave a
// setting alone when it does not mention it.
std::optional<std::u16string> FirstText(const pugi::xml_node& scope, const char* xpath) {
  const pugi::xml_node node = scope.select_node(xpath).node();
  if (!node) return std::nullopt;
  return InnerText(node);
}

// An absolute value stands by itself, and any other is taken relative to the root: "models" under
// "/opt/ocr" becomes "/opt/ocr/models". The message is the caller's, so that the error names the
// setting at fault.
std::u16string ResolveFolder(const std::u16string& fullRoot, const std::optional<std::u16string>& value,
                             const char* message) {
  std::u16string folder;
  if (value && !value->empty())
    folder = value->front() == u'/' ? OcrFileUtil::ToFullPath(*value)
                                    : OcrFileUtil::ToFullPath(OcrFileUtil::Combine(fullRoot, *value));
  if (folder.empty() || !OcrFileUtil::DirectoryExists(folder)) throw OcrException(message);
  return folder;
}

}  // namespace

ExternalOcrConfig::ExternalOcrConfig(const std::u16string& root, const std::u16string& overrideText) : root_(root) {
  // Runs before the try block, so a failure to read ocr.xml is not logged here; the log switch
  // itself comes from that file.
  ReadOcrXml(root);
  try {
    ApplyOverrides(overrideText);
    ResolveDirectories();
    BuildDecodeConfig();
  } catch (const std::exception& failure) {
    // The host reads only "ocr parameter configuration exception."; the log
    // names the setting that is wrong (a model or lib folder that is missing).
    if (IsLogEnabled())
      OcrFileUtil::TryAppendLog(u"ocr parameter configuration erro : " + FromUtf8(DescribeException(failure)));
    // Rethrows the same exception object, so logging does not change what the caller sees.
    throw;
  }
}

void ExternalOcrConfig::ReadOcrXml(const std::u16string& root) {
  pugi::xml_document document;
  LoadXmlFile(document, OcrFileUtil::Join(OcrFileUtil::ToFullPath(root), u"ocr.xml"));
  // Relative to the document node: "ocr" must be the root element.
  const pugi::xml_node configs = document.select_node("ocr/configs").node();
  if (!configs) throw OcrException("The ocr.xml content exception,please make sure that the file is normal.");
  modelFolder_ = ChildText(configs, "modelPath");
  libraryFolder_ = ChildText(configs, "libPath");
  language_ = ChildText(configs, "lang");
  sortSwitch_ = ChildText(configs, "autoSort");
  padding_ = PaddingFrom(ChildText(configs, "padding"));
  // Searched for in the whole document, unlike the settings above, which are read under configs.
  // Without the element the switch keeps its initial value.
  if (auto log = FirstText(document, "//ocrlog")) logSwitch_ = std::move(log);
}

void ExternalOcrConfig::ApplyOverrides(const std::u16string& overrideText) {
  if (overrideText.empty()) return;
  pugi::xml_document document;
  LoadXmlText(document, overrideText);
  // ocrlog is deliberately not among these: a host's language must not switch
  // logging on.
  if (auto v = FirstText(document, "//lang")) language_ = std::move(v);
  if (auto v = FirstText(document, "//modelPath")) modelFolder_ = std::move(v);
  if (auto v = FirstText(document, "//libPath")) libraryFolder_ = std::move(v);
  // An override element that is present but empty or not a number sets the padding to 0 instead of
  // keeping the value from ocr.xml.
  if (auto v = FirstText(document, "//padding")) padding_ = PaddingFrom(v);
  if (auto v = FirstText(document, "//autoSort")) sortSwitch_ = std::move(v);
}

// Once this returns, both folder fields hold a value and name existing directories;
// BuildDecodeConfig dereferences modelFolder_ without a check and relies on that.
void ExternalOcrConfig::ResolveDirectories() {
  const std::u16string fullRoot = OcrFileUtil::ToFullPath(root_);
  modelFolder_ = ResolveFolder(
      fullRoot, modelFolder_,
      "The model directory in the ocr.xml is not exist or empty,please check if the model attribute is set correctly!");
  libraryFolder_ = ResolveFolder(
      fullRoot, libraryFolder_,
      "The lib directory in the ocr.xml is not exist or empty,please check if the lib attribute is set correctly!");
}

// Matches without regard to ASCII case, so "FRENCH" gives "French". Anything not in the table, the
// empty text included, falls back to "Chinese" without an error.
std::u16string ExternalOcrConfig::LanguageFolderName(const std::u16string& language) {
  std::u16string lower = language;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  static const std::pair<const char16_t*, const char16_t*> kFolders[] = {
      {u"english", u"English"}, {u"french", u"French"}, {u"german", u"German"},
      {u"korean", u"Korean"},   {u"arabic", u"Arabic"}, {u"japan", u"Japan"},
      {u"chinese", u"Chinese"}, {u"chinesetraditional", u"Chinesetraditional"}};
  for (const auto& [name, folder] : kFolders)
    if (lower == name) return folder;
  return u"Chinese";
}

std::u16string ExternalOcrConfig::FillTemplate(const std::u16string& templateText, const std::u16string (&values)[5]) {
  // The recogniser reads the configuration line by line, key then value: a CR,
  // LF or NUL inside a folder would end the value early and let the rest of
  // the text set other recogniser settings.
  for (const std::u16string& value : values)
    for (char16_t c : value)
      if (c == u'\r' || c == u'\n' || c == u'\0')
        throw ArgumentException("A folder of the decode configuration holds a line break or NUL character.", "values");
  std::u16string filled;
  filled.reserve(templateText.size() + 256);
  for (size_t i = 0; i < templateText.size(); ++i) {
    // Only {0} to {4} are placeholders; other braces, such as "{5}", are copied as they stand. The
    // text is scanned once and inserted values are not scanned again, so a folder whose name
    // contains "{3}" stays literal.
    if (templateText[i] == u'{' && i + 2 < templateText.size() && templateText[i + 1] >= u'0' &&
        templateText[i + 1] <= u'4' && templateText[i + 2] == u'}') {
      filled += values[templateText[i + 1] - u'0'];
      // Together with the loop's own increment this skips the three characters of the placeholder.
      i += 2;
      continue;
    }
    filled += templateText[i];
  }
  std::u16string lf;
  lf.reserve(filled.size());
  for (size_t i = 0; i < filled.size(); ++i) {
    // Turns CR LF into LF by dropping the CR; a CR not followed by LF stays. The check above keeps
    // CR out of the values, so this affects only the template's own text.
    if (filled[i] == u'\r' && i + 1 < filled.size() && filled[i + 1] == u'\n') continue;
    lf += filled[i];
  }
  return lf;
}

void ExternalOcrConfig::BuildDecodeConfig() {
  const std::u16string templateText = EmbeddedResources::GetText(kTemplateResource);
  // Only a missing language fails here; an empty one goes on to the fallback folder.
  if (!language_) throw NullReferenceException("The ocr.xml names no language.");
  const std::u16string languageFolder = OcrFileUtil::Combine(*modelFolder_, LanguageFolderName(*language_));
  const std::u16string characterList = OcrFileUtil::Join(languageFolder, u"keys.txt");
  // The position is the placeholder number: {0} and {1} are both the model folder, {2} the
  // language folder, {3} the character list. With "/opt/m" and "french", {3} becomes
  // "/opt/m/French/keys.txt".
  const std::u16string values[5] = {*modelFolder_, *modelFolder_, languageFolder, characterList, u"1"};
  decodeConfig_ = FillTemplate(templateText, values);
}

}  // namespace nelto::ocr
