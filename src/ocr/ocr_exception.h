// The OCR road's own failure. The engines wrap every lower failure of a scan in
// one, with a fixed outer message; the lower failure travels as the inner one.
#pragma once

#include "foundation/exception.h"

namespace nelto::ocr {

class OcrException : public Exception {
 public:
  using Exception::Exception;
};

// The fixed outer messages, word for word as hosts test for them.
inline constexpr const char* kOcrFailed = "Error occurred during ocr.";
// The built-in engine's construction failure ends in a blank, unlike kOcrFailed.
inline constexpr const char* kBuiltinModelsFailed = "Error occurred during ocr. ";
inline constexpr const char* kConfigurationFailed = "ocr parameter configuration exception.";

}  // namespace nelto::ocr
