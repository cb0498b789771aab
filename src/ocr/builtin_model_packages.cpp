#include "ocr/builtin_model_packages.h"

#include "foundation/text/encoding/encodings.h"
#include "ocr/embedded_resources.h"
#include "ocr/model_package_factory.h"

namespace nelto::ocr {

namespace {

std::unique_ptr<ModelPackage> OpenPackage(const char* resourceName) {
  const std::span<const uint8_t> bytes = EmbeddedResources::Get(resourceName);
  auto stream = std::make_shared<MemoryStream>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<ModelPackage> package = ModelPackageFactory::Create(stream);
  // The collection has copied every entry it needs.
  stream->Close();
  return package;
}

}  // namespace

// The extra code pages become known to the whole process here, once, and stay
// so even when the model preparation fails later.
BuiltinModelPackages::BuiltinModelPackages() {
  encoding::RegisterCodePagesProvider();
  Load();
}

void BuiltinModelPackages::Load() {
  languagePackages_.push_back(OpenPackage(kEnglishResource));
  commonPackage_ = OpenPackage(kCommonResource);
}

void BuiltinModelPackages::Dispose() { languagePackages_.clear(); }

}  // namespace nelto::ocr
