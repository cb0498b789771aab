// The result objects a host reads after a scan: the text of a page and one block
// per recognised line.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/object.h"

namespace nelto::ocr {

class IOCRBlock : public Object {};

class IOCRTextBlock : public IOCRBlock {
 public:
  virtual const std::u16string& Text() const = 0;
  virtual Rectangle Box() const = 0;
  virtual float Confidence() const = 0;
  // Child blocks; null when there are none.
  virtual const std::vector<std::shared_ptr<IOCRTextBlock>>* TextBlock() const = 0;
  virtual int32_t Level() const = 0;
  virtual bool IsTruncated() const = 0;
};

class OcrTextBlock final : public IOCRTextBlock {
 public:
  OcrTextBlock() = default;
  OcrTextBlock(std::u16string text, Rectangle box, float confidence);

  const std::u16string& Text() const override { return text_; }
  Rectangle Box() const override { return box_; }
  float Confidence() const override { return confidence_; }
  // Fails with "Each element must be from 0.0 to 1.0 inclusive." outside [0, 1]
  // (NaN included) and keeps the old value.
  void SetConfidence(float value);
  const std::vector<std::shared_ptr<IOCRTextBlock>>* TextBlock() const override { return nullptr; }
  int32_t Level() const override { return 0; }
  bool IsTruncated() const override { return false; }

  // Member access by name writes these directly.
  std::u16string text_;
  Rectangle box_;
  float confidence_ = 0;
};

class IOCRText : public Object {
 public:
  // A new array holding the same blocks in the same order on every call.
  virtual std::vector<std::shared_ptr<IOCRTextBlock>> Blocks() const = 0;
  virtual std::u16string ToString() const = 0;
};

class OcrText final : public IOCRText {
 public:
  // An absent blocks array fails with an argument error naming recognizedTextPartInfo.
  explicit OcrText(std::optional<std::vector<std::shared_ptr<IOCRTextBlock>>> blocks);

  std::vector<std::shared_ptr<IOCRTextBlock>> Blocks() const override { return blocks_; }
  // The blocks' texts, "\n" before each later block whose text is not empty;
  // computed on the first call and kept.
  std::u16string ToString() const override;

 private:
  std::vector<std::shared_ptr<IOCRTextBlock>> blocks_;
  mutable std::once_flag joinedOnce_;
  mutable std::u16string joined_;
};

}  // namespace nelto::ocr
