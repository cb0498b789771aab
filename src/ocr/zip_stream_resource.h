// A resource that is itself a zip archive, extracted into a folder on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

  // An entry of the nested archive as its directory records it.
  struct Entry {
    std::string name;
    uint64_t size = 0;  // uncompressed
    uint32_t crc = 0;   // CRC-32 of the uncompressed bytes
  };

  // Extracts every entry into the folder under its own name, replacing files of
  // the same name; with usePassword the entries are decrypted with the archive
  // password. Each file is written under a partial name (".<name>.XXXXXX",
  // locked while it is written), flushed to the disk and renamed into place, and
  // the folder is flushed after the renames: neither an interrupted extraction
  // nor a power loss leaves a short file under the final name. An entry name
  // that could leave the folder fails the whole extraction before anything is
  // written; so does a final name taken by a folder that is not empty (an
  // empty one is removed). Repositions the stream: one resource must not be
  // extracted by two threads at once.
  void ExtractTo(const std::u16string& folder, bool usePassword) const;

  // The entries of the nested archive, read from its directory (no password)
  // on the first call and kept.
  const std::vector<Entry>& Entries() const;

  // Removes the partial files of this archive's entries that an extraction
  // killed before its rename left in the folder; a partial file still locked by
  // a live extraction stays. What cannot be removed (another user's file, a
  // folder without write access) is left silently.
  void RemoveStalePartialFiles(const std::u16string& folder) const;

  // False for names that are empty or hold "/", "\", ".." or NUL.
  static bool IsSafeEntryName(const std::string& name);

 private:
  std::u16string name_;
  std::shared_ptr<Stream> stream_;
  std::u16string version_;
  mutable std::once_flag entriesRead_;
  mutable std::vector<Entry> entries_;
};

}  // namespace nelto::ocr
