// A resource that is itself a zip archive, extracted into a folder on demand.
#pragma once

#include <memory>
#include <string>

#include "ocr/resource.h"

namespace nelto::ocr {

class ZipStreamResource final : public Resource {
 public:
  ZipStreamResource(std::u16string name, std::shared_ptr<Stream> stream, std::u16string version)
      : name_(std::move(name)), stream_(std::move(stream)), version_(std::move(version)) {}

  const std::u16string& Name() const override { return name_; }
  const std::shared_ptr<Stream>& GetStream() const override { return stream_; }
  ResourceType Type() const override { return ResourceType::ZipStream; }
  // The empty text when the index gives none.
  const std::u16string& Version() const { return version_; }

  // Extracts every entry into the folder under its own name, replacing files of
  // the same name; with usePassword the entries are decrypted with the archive
  // password. Each file is written under a temporary name and renamed into
  // place, so an interrupted extraction never leaves a short file under the
  // final name. An entry name that could leave the folder fails the whole
  // extraction before anything is written. Repositions the stream: one
  // resource must not be extracted by two threads at once.
  void ExtractTo(const std::u16string& folder, bool usePassword) const;

  // False for names that are empty or hold "/", "\", ".." or NUL.
  static bool IsSafeEntryName(const std::string& name);

 private:
  std::u16string name_;
  std::shared_ptr<Stream> stream_;
  std::u16string version_;
};

}  // namespace nelto::ocr
