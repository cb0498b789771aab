// The engine that works from a model directory described by its ocr.xml.
#pragma once

#include <optional>
#include <string>

#include "ocr/external_ocr_config.h"
#include "ocr/ocr_engine.h"

namespace nelto::ocr {

class ExternalOcrEngine final : public OcrEngine {
 public:
  // Reads the model directory's configuration; fails with
  // "ocr parameter configuration exception.".
  ExternalOcrEngine(const std::u16string& modelPath, const std::u16string& overrideText);
  // Fails with "Error occurred during ocr." around any lower failure.
  std::shared_ptr<IOCRText> Process(ImageInput& input) override;
  // One recogniser call; nullopt when the answer is missing or unusable.
  std::optional<OcrPageResult> Decode(ImageInput& input);

  const ExternalOcrConfig& Config() const { return *config_; }

 private:
  std::optional<ExternalOcrConfig> config_;
};

}  // namespace nelto::ocr
