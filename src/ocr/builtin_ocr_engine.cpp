#include "ocr/builtin_ocr_engine.h"

#include "ocr/ocr_exception.h"

namespace nelto::ocr {

BuiltinOcrEngine::BuiltinOcrEngine() {}

std::shared_ptr<IOCRText> BuiltinOcrEngine::Process(ImageInput&) { throw OcrException(kOcrFailed); }

}  // namespace nelto::ocr
