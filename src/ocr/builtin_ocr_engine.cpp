/*
 * Saves the input to a temporary file, passes its path to the native recogniser with the store's
 * decode configuration, and parses the answer into a page.
 */
#include "ocr/builtin_ocr_engine.h"

#include "ocr/image_input.h"
#include "ocr/native_decoder.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

BuiltinOcrEngine::BuiltinOcrEngine() {
  try {
    store_ = BuiltinModelStore::Shared();
  } catch (...) {
    throw OcrException(kBuiltinModelsFailed, std::current_exception());
  }
}

std::shared_ptr<IOCRText> BuiltinOcrEngine::Process(ImageInput& input) {
  try {
    std::optional<OcrPageResult> page;
    {
      // The lock covers both the native call and the parsing of its answer; the conversion to
      // IOCRText needs only the local page and runs after release.
      std::lock_guard guard(lock_);
      page = Decode(input);
    }
    return ToOcrText(page ? &*page : nullptr);
  } catch (...) {
    throw OcrException(kOcrFailed, std::current_exception());
  }
}

std::optional<OcrPageResult> BuiltinOcrEngine::Decode(ImageInput& input) {
  const std::u16string path = input.SaveToTempFile();
  const std::u16string scrambled = OcrFileUtil::ScrambledFileNameOf(path);
  // Stands outside the try below, so a failure of the call itself reaches Process and is raised as
  // an OcrException, while only a parsing failure becomes nullopt.
  const char* answer = NativeDecoder::Decode(store_->DecodeConfig(), path, scrambled, std::u16string());
  try {
    return ParseAnswer(answer);
  } catch (...) {
    // An unusable answer is no answer: the result becomes the placeholder block.
    return std::nullopt;
  }
}

}  // namespace nelto::ocr
