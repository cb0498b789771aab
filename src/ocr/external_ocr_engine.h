// The engine that works from a model directory described by its ocr.xml.
#pragma once

#include <string>

#include "ocr/ocr_engine.h"

namespace nelto::ocr {

class ExternalOcrEngine final : public OcrEngine {
 public:
  // Reads the model directory's configuration; fails with
  // "ocr parameter configuration exception.".
  ExternalOcrEngine(const std::u16string& modelPath, const std::u16string& overrideText);
  std::shared_ptr<IOCRText> Process(ImageInput& input) override;
};

}  // namespace nelto::ocr
