// The built-in models made ready once per process: the packages opened from the
// library's resources, their model archives extracted under the application-data
// folder unless the files are already there and match the archives, and the
// decode configuration that names the extracted folders.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "ocr/builtin_model_packages.h"
#include "ocr/zip_stream_resource.h"

namespace nelto::ocr {

class BuiltinModelStore {
 public:
  // The one store of the process, created by the first call whichever thread
  // makes it; concurrent first calls wait for that creation. A failed creation
  // is final: every later call rethrows the same failure.
  static std::shared_ptr<const BuiltinModelStore> Shared();

  // Opens the packages, prepares the folders and builds the decode
  // configuration; the language packages are released afterwards.
  BuiltinModelStore();

  // True when folder/<name>_info, _model and _params all name existing files.
  static bool HasModelFiles(const std::u16string& folder, const std::u16string& name);
  // True when each of those files has the uncompressed size and CRC-32 that
  // the archive's directory records for its entry: a file cut short by a full
  // disk or emptied by a crash is found here, and its model extracted again.
  static bool ModelFilesMatch(const std::u16string& folder, const std::u16string& name,
                              const ZipStreamResource& archive);

  const std::u16string& DecodeConfig() const { return decodeConfig_; }
  const std::u16string& CommonFolder() const { return commonFolder_; }
  const std::u16string& LanguageFolder() const { return languageFolder_; }
  const BuiltinModelPackages& Packages() const { return *packages_; }

  // How many stores this process has begun to create (at most one); for tests.
  static int CreationCount() { return creations_.load(); }

 private:
  void Prepare();
  void PrepareCommon();
  void PrepareLanguage();
  void BuildDecodeConfig();

  std::u16string decodeConfig_;
  std::u16string commonFolder_;
  std::u16string languageFolder_;
  std::unique_ptr<BuiltinModelPackages> packages_;

  static std::atomic<int> creations_;
};

}  // namespace nelto::ocr
