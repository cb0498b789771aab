// The two model packages that the library carries: the common one (text
// detection "dec", direction classification "cls") and the English one
// (recognition "rec" with its character list).
#pragma once

#include <memory>
#include <vector>

#include "ocr/model_package.h"

namespace nelto::ocr {

class BuiltinModelPackages {
 public:
  static constexpr const char* kCommonResource = "Nelto.OCR.Resources.CommonModel-ResourcesAll";
  static constexpr const char* kEnglishResource = "Nelto.OCR.Resources.EnglishModel-ResourceAll";

  // Loads both packages from the library's resources; failures pass through.
  BuiltinModelPackages();

  // Reads the English package into the language list, then the common package.
  void Load();
  // Empties the language list; the common package stays.
  void Dispose();

  const std::vector<std::unique_ptr<ModelPackage>>& LanguagePackages() const { return languagePackages_; }
  const ModelPackage* CommonPackage() const { return commonPackage_.get(); }

 private:
  std::vector<std::unique_ptr<ModelPackage>> languagePackages_;
  std::unique_ptr<ModelPackage> commonPackage_;
};

}  // namespace nelto::ocr
