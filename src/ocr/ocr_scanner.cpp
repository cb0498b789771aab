#include "ocr/ocr_scanner.h"

#include "ocr/builtin_ocr_engine.h"
#include "ocr/ocr_engine_factory.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

OcrScanner::~OcrScanner() = default;

bool OcrScanner::Scan(const std::u16string& fileName) {
  ReplaceImageInput(std::make_unique<ImageInput>(fileName));
  return Process();
}

bool OcrScanner::Scan(Stream& stream, int32_t formatCode) {
  ReplaceImageInput(std::make_unique<ImageInput>(stream, formatCode));
  return Process();
}

void OcrScanner::ReplaceImageInput(std::unique_ptr<ImageInput> input) {
  // The replaced input is disposed: otherwise, with the built-in engine, the
  // temporary file of every scan but the last would stay on disk.
  if (imageInput_) imageInput_->Dispose();
  imageInput_ = std::move(input);
}

bool OcrScanner::Process() {
  if (!imageInput_) throw OcrException("Image not be specific.");
  if (!engine_) engine_ = std::make_unique<BuiltinOcrEngine>();
  std::shared_ptr<IOCRText> result = engine_->Process(*imageInput_);
  result_ = std::move(result);
  return result_ != nullptr;
}

std::shared_ptr<IOCRText> OcrScanner::Text() const {
  if (!result_) throw OcrException("Run Process first.");
  return result_;
}

std::u16string OcrScanner::BuildOverrideText(const std::u16string& language) {
  if (language.empty()) return {};
  std::u16string text = u"<configs><lang>";
  for (char16_t c : language) {
    switch (c) {
      case u'&': text += u"&amp;"; break;
      case u'<': text += u"&lt;"; break;
      case u'>': text += u"&gt;"; break;
      default: text += c;
    }
  }
  text += u"</lang></configs>";
  return text;
}

void OcrScanner::ConfigureDependencies(const ConfigureOptions& options) {
  if (options.ModelPath.empty() || !OcrFileUtil::DirectoryExists(options.ModelPath))
    throw OcrException("The model path is not exist or empty,please check!");
  const std::u16string overrideText = BuildOverrideText(options.Language);
  OcrEngineFactory factory;
  std::unique_ptr<OcrEngine> engine = factory.Create(options.ModelPath, overrideText);
  engine_ = std::move(engine);
}

void OcrScanner::Dispose() {
  if (imageInput_) imageInput_->Dispose();
}

}  // namespace nelto::ocr
