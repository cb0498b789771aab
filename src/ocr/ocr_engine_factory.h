// Chooses the engine from the platform and version that a model directory's
// ocr.xml names. Lives for one choice.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ocr/ocr_engine.h"

namespace nelto::ocr {

class OcrEngineFactory {
 public:
  std::unique_ptr<OcrEngine> Create(const std::u16string& modelPath, const std::u16string& overrideText);

  // Fills platform and version from <model path>/ocr.xml; absent elements stay nullopt.
  void ReadOcrXml();

  const std::optional<std::u16string>& Platform() const { return platform_; }
  const std::optional<std::u16string>& Version() const { return version_; }

 private:
  std::optional<std::u16string> platform_ = u"";
  std::optional<std::u16string> version_ = u"";
  std::u16string modelPath_;
  std::u16string overrideText_;
};

}  // namespace nelto::ocr
