// The recognition engines behind a scanner.
#pragma once

#include <memory>

#include "ocr/ocr_text.h"

namespace nelto::ocr {

class ImageInput;

class OcrEngine {
 public:
  virtual ~OcrEngine() = default;
  // Recognises the image and builds the result; never returns null, raises an
  // OcrException on failure.
  virtual std::shared_ptr<IOCRText> Process(ImageInput& input) = 0;
};

}  // namespace nelto::ocr
