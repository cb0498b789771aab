// The 'cmap' table: one code-to-glyph mapping, chosen among the subtables by a
// fixed preference, checked when the table is read and expanded on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "fonts/sfnt/platform_ids.h"
#include "foundation/bounded_reader.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {

// (code, glyph index) in ascending code order.
using CmapMapping = std::vector<std::pair<int32_t, int32_t>>;

struct CmapEncodingRecord {
  int32_t platformId = 0;
  int32_t encodingId = 0;
  int32_t format = 0;
  int64_t subtableOffset = 0;
};

class CmapFormatSubtable {
 public:
  CmapFormatSubtable(int32_t format, int32_t platformId, int32_t encodingId, int32_t language, CmapMapping mapping)
      : format_(format), platformId_(platformId), encodingId_(encodingId), language_(language),
        mapping_(std::move(mapping)) {}
  int32_t Format() const { return format_; }
  int32_t PlatformId() const { return platformId_; }
  int32_t EncodingId() const { return encodingId_; }
  void Write(ByteWriter& writer) const;
  std::vector<uint8_t> ToBytes() const;

 private:
  int32_t format_, platformId_, encodingId_, language_;
  CmapMapping mapping_;
};

class CmapTable {
 public:
  enum class Kind { kFormat4, kFormat12 };

  static std::shared_ptr<CmapTable> Read(BoundedReader& reader);
  // A table over a given mapping, for writing.
  static std::shared_ptr<CmapTable> FromMapping(Kind kind, int32_t platformId, int32_t encodingId, int32_t language,
                                                CmapMapping mapping);

  Kind GetKind() const { return kind_; }
  int32_t PlatformId() const { return platformId_; }
  int32_t EncodingId() const { return encodingId_; }
  int32_t Language() const { return language_; }
  bool IsSymbol() const {
    return kind_ == Kind::kFormat4 && platformId_ == PlatformId::kWindows && encodingId_ == WindowsEncodingId::kSymbol;
  }
  const std::vector<CmapEncodingRecord>& Records() const { return records_; }

  // The chosen mapping, expanded on first use.
  const CmapMapping& Mapping() const;
  std::vector<CmapFormatSubtable> GetSubtablesForWrite() const;
  void Write(ByteWriter& writer) const;

 private:
  void CheckFormat4();
  void CheckFormat12();
  void Expand(CmapMapping& out) const;
  void ExpandFormat4(CmapMapping& out) const;
  void ExpandFormat12(CmapMapping& out) const;

  Kind kind_ = Kind::kFormat4;
  int32_t platformId_ = 0, encodingId_ = 0, language_ = 0;
  std::vector<CmapEncodingRecord> records_;
  // The chosen subtable from its start to the end of the file: format 4 reads
  // up to two glyph-index entries past its own end.
  BoundedReader subtable_;
  // Format 4 layout, set by the check.
  int32_t segCount_ = 0;
  uint64_t glyphArrayStart_ = 0;
  int64_t glyphArrayCount_ = 0;
  uint32_t groupCount_ = 0;

  struct Lazy {
    std::once_flag once;
    CmapMapping mapping;
  };
  std::shared_ptr<Lazy> lazy_ = std::make_shared<Lazy>();
};

}  // namespace nelto::fonts
