// A zip archive read from memory through libzip: entries found by name and read
// whole, or copied into a file, with the traditional PKWARE password where the
// entries are encrypted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct zip;
struct zip_file;

namespace nelto::ocr {

class ZipArchive {
 public:
  // An entry's uncompressed size is taken from the archive's directory, which
  // anyone can write; no entry larger than this is read or extracted.
  static constexpr uint64_t kMaxEntrySize = uint64_t{1} << 30;

  // Opens the bytes as an archive; they must outlive the archive. Fails with an
  // IOException when they are no zip archive.
  explicit ZipArchive(std::span<const uint8_t> bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The password for every encrypted entry read afterwards.
  void SetPassword(const std::string& password);

  // What the archive's directory records of an entry: readable without the
  // password, since the directory is not encrypted.
  struct EntryRecord {
    uint64_t size = 0;  // uncompressed
    uint32_t crc = 0;   // CRC-32 of the uncompressed bytes
  };

  uint64_t EntryCount() const;
  EntryRecord Record(uint64_t index) const;
  std::string EntryName(uint64_t index) const;
  // The index of the entry with exactly that name; fails with a
  // FileNotFoundException when there is none.
  uint64_t Find(const std::string& name) const;
  // The whole uncompressed content; fails when the entry cannot be read, is
  // larger than limit or kMaxEntrySize, or ends before its declared size.
  std::vector<uint8_t> Read(uint64_t index, uint64_t limit = kMaxEntrySize) const;
  // Copies the uncompressed content into an open file; same failures as Read,
  // plus write errors on path.
  void CopyTo(uint64_t index, int fd, const std::string& path) const;

  // The zip format's CRC-32 of bytes, continued from crc (0 to begin).
  static uint32_t Crc32(uint32_t crc, std::span<const uint8_t> bytes);

  // Called after each piece written by CopyTo with the bytes written so far by
  // this process; for tests that stop a process in the middle of an extraction.
  using CopyObserver = void (*)(uint64_t written);
  static void ObserveCopiesForTesting(CopyObserver observer);

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  // Opens an entry for reading after checking its declared size against limit
  // and kMaxEntrySize; the caller closes it.
  zip_file* OpenEntry(uint64_t index, uint64_t limit, uint64_t& size) const;

  zip* archive_ = nullptr;
};

}  // namespace nelto::ocr
