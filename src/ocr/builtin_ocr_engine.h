// The engine that works from the models the library carries.
#pragma once

#include "ocr/ocr_engine.h"

namespace nelto::ocr {

class BuiltinOcrEngine final : public OcrEngine {
 public:
  // Prepares the shared model store on first use; fails with
  // "Error occurred during ocr. " (trailing blank).
  BuiltinOcrEngine();
  std::shared_ptr<IOCRText> Process(ImageInput& input) override;
};

}  // namespace nelto::ocr
