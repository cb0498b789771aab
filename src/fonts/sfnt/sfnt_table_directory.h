// The sfnt container: the offset table and table records through which a
// font's tables are found, and the writer that lays out a font file from tables.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {

struct SfntHeader {
  static constexpr uint32_t kTrueTypeVersion = 0x00010000;
  static constexpr uint32_t kCffVersion = 0x4F54544F;  // 'OTTO'

  uint32_t version = 0;
  uint16_t numTables = 0;
  void Write(ByteWriter& writer) const;
};

struct SfntTableRecord {
  // tag, checksum, offset, length.
  static constexpr uint64_t kSize = 16;

  std::string tag;
  uint32_t checksum = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
  void Write(ByteWriter& writer) const;
  static uint32_t ComputeChecksum(std::span<const uint8_t> data, size_t start, size_t length);
};

class SfntTableDirectory {
 public:
  // The directory at `offset` of the file (a collection member's own offset).
  SfntTableDirectory(std::span<const uint8_t> file, uint64_t offset) : file_(file), offset_(offset) {}

  // False when the data there is not a TrueType or CFF-outline sfnt header.
  bool Read();
  void ReadOrThrow();

  const SfntHeader& Header() const { return header_; }
  // Tags in ordinal order.
  const std::map<std::string, SfntTableRecord, std::less<>>& Records() const { return records_; }
  const SfntTableRecord* Find(std::string_view tag) const;
  bool Has(std::string_view tag) const { return Find(tag) != nullptr; }
  const SfntTableRecord& GetRecord(std::string_view tag) const;
  // A big-endian reader from the table's start to the end of the file; the
  // record must lie inside the file.
  BoundedReader SeekToTable(std::string_view tag) const;
  // A reader over exactly the table's bytes.
  BoundedReader TableView(std::string_view tag) const;
  std::span<const uint8_t> File() const { return file_; }

 private:
  std::span<const uint8_t> file_;
  uint64_t offset_;
  SfntHeader header_;
  std::map<std::string, SfntTableRecord, std::less<>> records_;
};

// Lays out an sfnt file: header, records sorted by tag, data on 4-byte boundaries.
class SfntWriter {
 public:
  void SetVersion(int32_t version) { version_ = version; }
  void AddTable(const std::string& tag, std::vector<uint8_t> data);
  std::vector<uint8_t> Write() const;

 private:
  int32_t version_ = SfntHeader::kTrueTypeVersion;
  std::map<std::string, std::vector<uint8_t>> tables_;
};

}  // namespace nelto::fonts
