#include "ocr/builtin_model_store.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/embedded_resources.h"
#include "ocr/external_ocr_config.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"
#include "ocr/zip_stream_resource.h"

namespace nelto::ocr {

std::atomic<int> BuiltinModelStore::creations_{0};

namespace {

struct Outcome {
  std::shared_ptr<const BuiltinModelStore> store;
  std::exception_ptr failure;
};

Outcome CreateOnce() {
  try {
    return {std::make_shared<const BuiltinModelStore>(), nullptr};
  } catch (...) {
    return {nullptr, std::current_exception()};
  }
}

void CreateFolder(const std::u16string& folder) {
  if (OcrFileUtil::DirectoryExists(folder)) return;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(ToUtf8(folder)), error);
  if (error && !OcrFileUtil::DirectoryExists(folder)) ThrowIoError(error.value(), ToUtf8(folder));
}

std::shared_ptr<ZipStreamResource> ZipResource(const ResourceCollection& collection, const std::u16string& name) {
  auto resource = std::dynamic_pointer_cast<ZipStreamResource>(collection.Get(name));
  if (!resource) throw InvalidCastException("The resource \"" + ToUtf8(name) + "\" is not a zip archive.");
  return resource;
}

}  // namespace

std::shared_ptr<const BuiltinModelStore> BuiltinModelStore::Shared() {
  // Static initialisation runs once even under concurrent first calls, and
  // CreateOnce never throws, so a failure is kept rather than retried.
  static const Outcome outcome = CreateOnce();
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  return outcome.store;
}

BuiltinModelStore::BuiltinModelStore() {
  ++creations_;
  packages_ = std::make_unique<BuiltinModelPackages>();
  Prepare();
  packages_->Dispose();
}

void BuiltinModelStore::Prepare() {
  if (packages_->LanguagePackages().empty()) throw OcrException("Language not be specific.");
  commonFolder_ = OcrFileUtil::Join(OcrFileUtil::Join(ApplicationDataFolder::Get(), u"Nelto.OCR"), u"OCRCommon");
  PrepareCommon();
  PrepareLanguage();
  BuildDecodeConfig();
}

void BuiltinModelStore::PrepareCommon() {
  CreateFolder(commonFolder_);
  if (HasModelFiles(commonFolder_, u"cls") && HasModelFiles(commonFolder_, u"dec")) return;
  const ModelPackage* common = packages_->CommonPackage();
  if (!common || !common->GetCollection()) throw NullReferenceException("The common model package is missing.");
  // Both archives, even when only one file of one model is missing.
  ZipResource(*common->GetCollection(), u"cls")->ExtractTo(commonFolder_, true);
  ZipResource(*common->GetCollection(), u"dec")->ExtractTo(commonFolder_, true);
}

void BuiltinModelStore::PrepareLanguage() {
  const ModelPackage& language = *packages_->LanguagePackages().front();
  if (!language.GetCollection()) throw NullReferenceException("The language model package is missing.");
  const ResourceCollection& collection = *language.GetCollection();
  const std::shared_ptr<ZipStreamResource> rec = ZipResource(collection, u"rec");
  languageFolder_ = OcrFileUtil::Combine(commonFolder_, collection.Name() + u"_" + rec->Version());
  CreateFolder(languageFolder_);
  // keys.txt is not part of the test: only the three model files count.
  if (!HasModelFiles(languageFolder_, u"rec")) rec->ExtractTo(languageFolder_, true);
}

bool BuiltinModelStore::HasModelFiles(const std::u16string& folder, const std::u16string& name) {
  for (const char16_t* suffix : {u"_info", u"_model", u"_params"})
    if (!OcrFileUtil::FileExists(OcrFileUtil::Combine(folder, name + suffix))) return false;
  return true;
}

void BuiltinModelStore::BuildDecodeConfig() {
  const std::u16string templateText = EmbeddedResources::GetText(ExternalOcrConfig::kTemplateResource);
  const std::u16string characterList = OcrFileUtil::Join(languageFolder_, u"keys.txt");
  const std::u16string values[5] = {commonFolder_, commonFolder_, languageFolder_, characterList, u"1"};
  decodeConfig_ = ExternalOcrConfig::FillTemplate(templateText, values);
}

}  // namespace nelto::ocr
