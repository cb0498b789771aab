#include "ocr/ocr_text.h"

#include <cmath>

#include "foundation/exception.h"

namespace nelto::ocr {

OcrTextBlock::OcrTextBlock(std::u16string text, Rectangle box, float confidence)
    : text_(std::move(text)), box_(box) {
  SetConfidence(confidence);
}

void OcrTextBlock::SetConfidence(float value) {
  if (!(value >= 0.0f && value <= 1.0f))
    throw ArgumentException("Each element must be from 0.0 to 1.0 inclusive.");
  confidence_ = value;
}

OcrText::OcrText(std::optional<std::vector<std::shared_ptr<IOCRTextBlock>>> blocks) {
  if (!blocks) throw ArgumentNullException("recognizedTextPartInfo");
  blocks_ = std::move(*blocks);
}

std::u16string OcrText::ToString() const {
  std::call_once(joinedOnce_, [this] {
    std::u16string text;
    for (size_t i = 0; i < blocks_.size(); ++i) {
      if (!blocks_[i]) continue;
      const std::u16string& part = blocks_[i]->Text();
      if (i > 0 && !part.empty()) text += u'\n';
      text += part;
    }
    joined_ = std::move(text);
  });
  return joined_;
}

}  // namespace nelto::ocr
