#include "ocr/external_ocr_engine.h"

#include "ocr/ocr_exception.h"

namespace nelto::ocr {

ExternalOcrEngine::ExternalOcrEngine(const std::u16string&, const std::u16string&) {}

std::shared_ptr<IOCRText> ExternalOcrEngine::Process(ImageInput&) { throw OcrException(kOcrFailed); }

}  // namespace nelto::ocr
