#include "ocr/external_ocr_engine.h"

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/exception_text.h"
#include "ocr/image_input.h"
#include "ocr/native_decoder.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

ExternalOcrEngine::ExternalOcrEngine(const std::u16string& modelPath, const std::u16string& overrideText) {
  try {
    config_.emplace(modelPath, overrideText);
  } catch (...) {
    throw OcrException(kConfigurationFailed, std::current_exception());
  }
}

std::shared_ptr<IOCRText> ExternalOcrEngine::Process(ImageInput& input) {
  try {
    std::optional<OcrPageResult> page = Decode(input);
    if (config_->IsSortEnabled()) {
      // Sorting needs an answer: with the switch on, a missing one fails the scan.
      if (!page) throw NullReferenceException("The recogniser gave no usable answer.");
      page->SortRows();
    }
    return ToOcrText(page ? &*page : nullptr);
  } catch (const std::exception& failure) {
    // The host reads only "Error occurred during ocr."; the log tells a user
    // who turned it on why (a Temp folder that cannot be written, a recogniser
    // that does not load).
    if (config_->IsLogEnabled()) OcrFileUtil::TryAppendLog(u"ocr erro : " + FromUtf8(DescribeException(failure)));
    throw OcrException(kOcrFailed, std::current_exception());
  } catch (...) {
    throw OcrException(kOcrFailed, std::current_exception());
  }
}

std::optional<OcrPageResult> ExternalOcrEngine::Decode(ImageInput& input) {
  const bool log = config_->IsLogEnabled();
  input.SetLogEnabled(log);
  input.SetPadding(config_->Padding());
  const std::u16string path = input.SaveToTempFile();
  const std::u16string scrambled = OcrFileUtil::ScrambledFileNameOf(path);
  if (log) {
    OcrFileUtil::AppendLog(u"Path : " + path);
    OcrFileUtil::AppendLog(u"OcrConfigData : " + config_->DecodeConfig() + u" ");
    OcrFileUtil::AppendLog(u"DependenciesLibPath : " + config_->LibraryFolder().value_or(u""));
  }
  const char* answer = NativeDecoder::Decode(config_->DecodeConfig(), path, scrambled, config_->LibraryFolder());

  std::optional<OcrPageResult> page;
  try {
    page = ParseAnswer(answer);
  } catch (const std::exception& failure) {
    page.reset();
    if (log) OcrFileUtil::TryAppendLog(u"ocr.decode erro : " + FromUtf8(failure.what()));
  } catch (...) {
    page.reset();
  }
  input.Dispose();
  return page;
}

}  // namespace nelto::ocr
