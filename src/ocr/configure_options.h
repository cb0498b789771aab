// A model directory and a language for a scanner. Plain properties, no checks:
// the scanner checks them when it is configured.
#pragma once

#include <string>

#include "foundation/object.h"

namespace nelto::ocr {

class ConfigureOptions final : public Object {
 public:
  ConfigureOptions() = default;
  ConfigureOptions(std::u16string modelPath, std::u16string language)
      : ModelPath(std::move(modelPath)), Language(std::move(language)) {}

  std::u16string ModelPath;
  std::u16string Language;
};

}  // namespace nelto::ocr
