// A resource package that carries recogniser models, of the kind its
// collection's name selects (ModelPackageFactory).
#pragma once

#include <memory>
#include <string>

#include "ocr/resource_collection.h"

namespace nelto::ocr {

enum class ModelPackageKind { Common, English, Spanish, French, Portuguese, Generic };

class ModelPackage {
 public:
  ModelPackage(ModelPackageKind kind, std::shared_ptr<ResourceCollection> collection)
      : kind_(kind), name_(collection ? collection->Name() : u""), collection_(std::move(collection)) {}

  // All kinds behave alike; the kind only tells what the package was made for.
  ModelPackageKind Kind() const { return kind_; }
  // The collection's name, kept after Dispose.
  const std::u16string& Name() const { return name_; }
  // Null after Dispose.
  const std::shared_ptr<ResourceCollection>& GetCollection() const { return collection_; }
  void Dispose() { collection_.reset(); }

 private:
  ModelPackageKind kind_;
  std::u16string name_;
  std::shared_ptr<ResourceCollection> collection_;
};

}  // namespace nelto::ocr
