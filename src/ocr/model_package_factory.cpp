#include "ocr/model_package_factory.h"

namespace nelto::ocr {

ModelPackageKind ModelPackageFactory::KindOf(const std::u16string& collectionName) {
  if (collectionName == u"Model") return ModelPackageKind::Common;
  if (collectionName == u"English") return ModelPackageKind::English;
  if (collectionName == u"Spanish") return ModelPackageKind::Spanish;
  if (collectionName == u"French") return ModelPackageKind::French;
  if (collectionName == u"Portuguese") return ModelPackageKind::Portuguese;
  return ModelPackageKind::Generic;
}

std::unique_ptr<ModelPackage> ModelPackageFactory::Create(std::shared_ptr<Stream> stream) {
  std::shared_ptr<ResourceCollection> collection = ResourceCollection::Load(std::move(stream));
  const ModelPackageKind kind = KindOf(collection->Name());
  return std::make_unique<ModelPackage>(kind, std::move(collection));
}

}  // namespace nelto::ocr
