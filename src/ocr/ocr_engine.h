// The recognition engines behind a scanner.
#pragma once

#include <memory>
#include <optional>

#include "ocr/ocr_page_result.h"
#include "ocr/ocr_text.h"

namespace nelto::ocr {

class ImageInput;
struct OcrJsonValue;

class OcrEngine {
 public:
  virtual ~OcrEngine() = default;
  // Recognises the image and builds the result; never returns null, raises an
  // OcrException on failure.
  virtual std::shared_ptr<IOCRText> Process(ImageInput& input) = 0;

  // Reads an answer object into a page. A value of the wrong type (a "lines"
  // that is no array, a line that is no object, an integer "score" or "cost",
  // a null where text is taken, an out-of-range "textAngle") fails.
  static OcrPageResult Parse(const OcrJsonValue& answer);
  // The answer text, when it is a JSON object that Parse accepts; nullopt for
  // an empty text. Fails on anything else; the engines treat that as no answer.
  static std::optional<OcrPageResult> ParseAnswer(const char* answer);
  // One block per line, in order; a page that is absent or has no lines gives
  // the one placeholder block (0, 0, 200, 30), empty text, confidence 0.
  static std::shared_ptr<IOCRText> ToOcrText(const OcrPageResult* page);
};

}  // namespace nelto::ocr
