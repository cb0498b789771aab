// Feeds arbitrary bytes to the resource-package reader as a package, then
// extracts every zip resource it finds, with and without the password, into a
// scratch folder: entry names that try to leave the folder, damaged archives
// and nested packages must all end in a refusal, never a crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "foundation/utf.h"
#include "ocr/resource_collection.h"
#include "ocr/zip_stream_resource.h"

namespace {

// One private folder per run, removed when the fuzzer exits.
struct Scratch {
  std::filesystem::path folder;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nelto-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.folder;
}

void ExtractAll(const nelto::ocr::ResourceCollection& collection) {
  const std::filesystem::path out = ScratchFolder() / "out";
  for (const auto& resource : collection.Resources()) {
    if (const auto zip = std::dynamic_pointer_cast<nelto::ocr::ZipStreamResource>(resource)) {
      for (const bool usePassword : {false, true}) {
        // ExtractTo writes into an existing folder only; without it every
        // extraction would stop at its first temporary file.
        std::filesystem::create_directories(out);
        try {
          zip->ExtractTo(nelto::FromUtf8(out.string()), usePassword);
        } catch (const nelto::Exception&) {
        }
      }
    } else if (const auto nested = std::dynamic_pointer_cast<nelto::ocr::ResourceCollection>(resource)) {
      ExtractAll(*nested);  // depth is bounded by the reader
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto stream = std::make_shared<nelto::MemoryStream>(std::vector<uint8_t>(data, data + size));
  try {
    const auto collection = nelto::ocr::ResourceCollection::Load(stream);
    ExtractAll(*collection);
  } catch (const nelto::Exception&) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder() / "out", ignored);
  return 0;
}
