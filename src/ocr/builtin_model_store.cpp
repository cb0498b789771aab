#include "ocr/builtin_model_store.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/embedded_resources.h"
#include "ocr/external_ocr_config.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"
#include "ocr/zip_archive.h"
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

// True when the file has the size and CRC-32 that the archive's directory
// records. Read through a mapping of the page cache, which then serves the same
// bytes to the recogniser, which reads the files next.
bool FileMatches(const std::string& path, uint64_t size, uint32_t crc) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool matches = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == size;
  if (matches && size > 0) {
    void* mapped = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
      matches = false;
    } else {
      const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(mapped), static_cast<size_t>(size));
      matches = ZipArchive::Crc32(0, bytes) == crc;
      ::munmap(mapped, static_cast<size_t>(size));
    }
  } else if (matches) {
    matches = crc == 0;
  }
  ::close(fd);
  return matches;
}

// A folder this process may change; root passes for every folder.
bool CanWrite(const std::u16string& folder) {
  return ::faccessat(AT_FDCWD, ToUtf8(folder.empty() ? u"." : folder).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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
  const ModelPackage* common = packages_->CommonPackage();
  if (!common || !common->GetCollection()) throw NullReferenceException("The common model package is missing.");
  const std::shared_ptr<ZipStreamResource> cls = ZipResource(*common->GetCollection(), u"cls");
  const std::shared_ptr<ZipStreamResource> dec = ZipResource(*common->GetCollection(), u"dec");
  cls->RemoveStalePartialFiles(commonFolder_);
  dec->RemoveStalePartialFiles(commonFolder_);
  if (HasModelFiles(commonFolder_, u"cls") && HasModelFiles(commonFolder_, u"dec")) {
    if (ModelFilesMatch(commonFolder_, u"cls", *cls) && ModelFilesMatch(commonFolder_, u"dec", *dec)) return;
    // Damaged files in a folder this user cannot change (a machine-wide store
    // installed by another user) are used as they are.
    if (!CanWrite(commonFolder_)) return;
  }
  // Both archives, even when only one file of one model is missing or damaged.
  cls->ExtractTo(commonFolder_, true);
  dec->ExtractTo(commonFolder_, true);
}

void BuiltinModelStore::PrepareLanguage() {
  const ModelPackage& language = *packages_->LanguagePackages().front();
  if (!language.GetCollection()) throw NullReferenceException("The language model package is missing.");
  const ResourceCollection& collection = *language.GetCollection();
  const std::shared_ptr<ZipStreamResource> rec = ZipResource(collection, u"rec");
  languageFolder_ = OcrFileUtil::Combine(commonFolder_, collection.Name() + u"_" + rec->Version());
  CreateFolder(languageFolder_);
  rec->RemoveStalePartialFiles(languageFolder_);
  // keys.txt is not part of the test: only the three model files count.
  if (HasModelFiles(languageFolder_, u"rec") &&
      (ModelFilesMatch(languageFolder_, u"rec", *rec) || !CanWrite(languageFolder_)))
    return;
  rec->ExtractTo(languageFolder_, true);
}

bool BuiltinModelStore::ModelFilesMatch(const std::u16string& folder, const std::u16string& name,
                                        const ZipStreamResource& archive) {
  const std::vector<ZipStreamResource::Entry>& entries = archive.Entries();
  for (const char16_t* suffix : {u"_info", u"_model", u"_params"}) {
    const std::string file = ToUtf8(name + suffix);
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == file; });
    // A file the archive does not carry cannot be compared, nor repaired.
    if (entry == entries.end()) continue;
    if (!FileMatches(ToUtf8(OcrFileUtil::Combine(folder, name + suffix)), entry->size, entry->crc)) return false;
  }
  return true;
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
