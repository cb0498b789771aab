// Makes model packages from resource-package streams.
#pragma once

#include <memory>
#include <string>

#include "ocr/model_package.h"

namespace nelto::ocr {

class ModelPackageFactory {
 public:
  // Reads the stream as a resource package (its failures pass through) and
  // wraps the collection in the kind that its name selects.
  static std::unique_ptr<ModelPackage> Create(std::shared_ptr<Stream> stream);
  // "Model" the common package; "English", "Spanish", "French", "Portuguese"
  // a language package; any other name a generic one.
  static ModelPackageKind KindOf(const std::u16string& collectionName);
};

}  // namespace nelto::ocr
