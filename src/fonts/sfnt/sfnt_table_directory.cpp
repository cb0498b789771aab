/*
 * Reads and writes the table directory at the front of an sfnt font file. On the read side, Read
 * parses the header and records into a map keyed by tag, and the lookups turn a tag into a record
 * or a reader over the same file bytes, so they find nothing before Read has run. On the write
 * side, SfntWriter collects tables by tag and lays out header, records and data in one go. Both
 * sides reject a tag that occurs twice.
 */
#include "fonts/sfnt/sfnt_table_directory.h"

#include "foundation/argument_checks.h"
#include "foundation/byte_writer.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// The product p * 2 is computed as int, so the loop also ends for n of 32768 and above, where a
// 16-bit product would wrap to 0. For n = 10 it returns 8 with log = 3.
uint16_t LargestPowerOfTwo(uint16_t n, uint16_t& log) {
  uint16_t p = 1;
  log = 0;
  while (p * 2 <= n) {
    p = static_cast<uint16_t>(p * 2);
    ++log;
  }
  return p;
}

}  // namespace

void SfntHeader::Write(ByteWriter& w) const {
  // The three search fields follow from numTables: 10 tables give 16 * 8 = 128, then 3, then 160 -
  // 128 = 32.
  uint16_t log = 0;
  const uint16_t p = LargestPowerOfTwo(numTables, log);
  w.U32(version);
  w.U16(numTables);
  w.U16(static_cast<uint16_t>(16 * p));
  w.U16(log);
  w.U16(static_cast<uint16_t>(16 * numTables - 16 * p));
}

void SfntTableRecord::Write(ByteWriter& w) const {
  // A tag shorter than four characters is padded with spaces and a longer one is cut, so the
  // record keeps its 16 bytes.
  for (size_t i = 0; i < 4; ++i) w.U8(i < tag.size() ? static_cast<uint8_t>(tag[i]) : 0x20);
  w.U32(checksum);
  w.U32(offset);
  w.U32(length);
}

uint32_t SfntTableRecord::ComputeChecksum(std::span<const uint8_t> data, size_t start, size_t length) {
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const uint8_t* p = &data[start + i];
    sum += uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  }
  // The last one to three bytes count as a big-endian word filled up with zeros: a single leftover
  // byte 0xAB adds 0xAB000000. The sum wraps modulo 2^32.
  if (i < length) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? data[start + i + k] : 0);
    sum += word;
  }
  return sum;
}

bool SfntTableDirectory::Read() {
  BoundedReader r(file_, ByteOrder::kBigEndian);
  r.Seek(offset_);
  header_.version = r.U32();
  header_.numTables = r.U16();
  r.Skip(6);  // searchRange, entrySelector, rangeShift
  // This test precedes records_.clear(), so a false result leaves earlier records in place
  // although header_ already holds the rejected values.
  if ((header_.version != SfntHeader::kTrueTypeVersion && header_.version != SfntHeader::kCffVersion) ||
      header_.numTables == 0) {
    return false;
  }
  r.RequireElements(header_.numTables, SfntTableRecord::kSize);
  records_.clear();
  for (uint16_t i = 0; i < header_.numTables; ++i) {
    SfntTableRecord record;
    const auto tag = r.Bytes(4);
    record.tag.assign(tag.begin(), tag.end());
    record.checksum = r.U32();
    record.offset = r.U32();
    record.length = r.U32();
    if (!records_.emplace(record.tag, record).second) throw ArgumentException(collection_messages::Duplicate);
  }
  return true;
}

void SfntTableDirectory::ReadOrThrow() {
  if (!Read()) throw InvalidOperationException("The sfnt file is not valid.");
}

const SfntTableRecord* SfntTableDirectory::Find(std::string_view tag) const {
  const auto it = records_.find(tag);
  return it == records_.end() ? nullptr : &it->second;
}

const SfntTableRecord& SfntTableDirectory::GetRecord(std::string_view tag) const {
  const SfntTableRecord* record = Find(tag);
  if (record == nullptr) {
    throw InvalidOperationException("Cannot find table '" + std::string(tag) + "' in the font file.");
  }
  return *record;
}

BoundedReader SfntTableDirectory::SeekToTable(std::string_view tag) const {
  const SfntTableRecord& record = GetRecord(tag);
  BoundedReader file(file_, ByteOrder::kBigEndian);
  // The record is checked against the file once, in 64 bits; a table that
  // claims bytes past the end is the end-of-stream failure.
  file.Slice(record.offset, record.length);
  return file.SubFrom(record.offset);
}

BoundedReader SfntTableDirectory::TableView(std::string_view tag) const {
  const SfntTableRecord& record = GetRecord(tag);
  return BoundedReader(file_, ByteOrder::kBigEndian).Sub(record.offset, record.length);
}

void SfntWriter::AddTable(const std::string& tag, std::vector<uint8_t> data) {
  if (!tables_.emplace(tag, std::move(data)).second) throw ArgumentException(collection_messages::Duplicate);
}

std::vector<uint8_t> SfntWriter::Write() const {
  ByteWriter w(ByteOrder::kBigEndian);
  SfntHeader{static_cast<uint32_t>(version_), static_cast<uint16_t>(tables_.size())}.Write(w);
  uint64_t directory = w.Position();
  // The number of tables is fixed by now, so the first data offset is known before any record is
  // written: with two tables it is 12 + 2 * 16 = 44.
  uint64_t data = directory + SfntTableRecord::kSize * tables_.size();
  for (const auto& [tag, bytes] : tables_) {
    w.Seek(directory);
    // The record keeps the unpadded length, while the next table starts at the aligned position: 5
    // bytes at 44 put the next table at 52.
    SfntTableRecord{tag, SfntTableRecord::ComputeChecksum(bytes, 0, bytes.size()), static_cast<uint32_t>(data),
                    static_cast<uint32_t>(bytes.size())}
        .Write(w);
    directory = w.Position();
    w.Seek(data);
    w.Bytes(bytes);
    w.Align(4);
    data = w.Position();
  }
  return w.Take();
}

}  // namespace nelto::fonts
