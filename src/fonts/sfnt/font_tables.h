// The sfnt tables a face needs besides 'cmap', 'glyf', 'name' and 'OS/2':
// their readers (over a big-endian reader placed at the table, bounded by the
// file) and, where fonts are written back, their writers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {

class HeadTable {
 public:
  static constexpr uint32_t kVersion1 = 0x00010000;
  static constexpr uint32_t kMagicNumber = 0x5F0F3CF5;
  // The bits of macStyle.
  struct MacStyle {
    enum : uint16_t {
      BOLD = 1 << 0,
      ITALIC = 1 << 1,
      UNDERLINE = 1 << 2,
      OUTLINE = 1 << 3,
      SHADOW = 1 << 4,
      CONDENSED = 1 << 5,
      EXTENDED = 1 << 6,
    };
  };

  uint32_t version = 0, fontRevision = 0, checkSumAdjustment = 0, magicNumber = 0;
  uint16_t flags = 0, unitsPerEm = 0;
  int64_t created = 0, modified = 0;
  int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  uint16_t macStyle = 0, lowestRecPPEM = 0;
  int16_t fontDirectionHint = 0, indexToLocFormat = 0, glyphDataFormat = 0;

  static HeadTable Read(BoundedReader& reader);
  void Write(ByteWriter& writer) const;
  int32_t GetStyle() const;
};

// 'hhea' and 'vhea' share one shape; the vertical names are the horizontal ones.
class HheaTable {
 public:
  static constexpr uint32_t kVersion1 = 0x00010000, kVerticalVersion1_1 = 0x00011000;

  uint32_t version = 0;
  int16_t ascender = 0, descender = 0, lineGap = 0;
  uint16_t advanceWidthMax = 0;
  int16_t minLeftSideBearing = 0, minRightSideBearing = 0, xMaxExtent = 0;
  int16_t caretSlopeRise = 0, caretSlopeRun = 0, caretOffset = 0;
  int16_t reserved[4] = {0, 0, 0, 0};
  int16_t metricDataFormat = 0;
  uint16_t numberOfHMetrics = 0;

  static HheaTable Read(BoundedReader& reader);
  // 'vhea': versions 1.0 and 1.1.
  static HheaTable ReadVertical(BoundedReader& reader);
  void Write(ByteWriter& writer) const;
};
using VheaTable = HheaTable;

class MaxpTable {
 public:
  // Version 0.5 holds the glyph count alone (CFF outlines).
  static constexpr uint32_t kVersion0_5 = 0x00005000, kVersion1 = 0x00010000;

  uint32_t version = 0;
  uint16_t numGlyphs = 0;
  // maxPoints through maxComponentDepth, version 1.0 only.
  std::optional<std::array<uint16_t, 13>> limits;

  static MaxpTable Read(BoundedReader& reader);
  void Write(ByteWriter& writer) const;
};

class PostTable {
 public:
  static constexpr uint32_t kVersion1 = 0x00010000, kVersion2 = 0x00020000, kVersion3 = 0x00030000;
  // Name indexes below this name the standard Macintosh glyphs; from it on,
  // the names the table holds.
  static constexpr int32_t kStandardNameCount = 258;

  uint32_t version = 0;
  int32_t italicAngle = 0;
  int16_t underlinePosition = 0, underlineThickness = 0;
  uint32_t isFixedPitch = 0, minMemType42 = 0, maxMemType42 = 0, minMemType1 = 0, maxMemType1 = 0;
  uint16_t numberOfGlyphs = 0;
  std::vector<int32_t> glyphNameIndex;

  static PostTable Read(BoundedReader& reader, uint32_t tableLength);
  // The custom glyph names (version 2.0), read on first use.
  const std::vector<std::string>& Names() const;
  void SetNames(std::vector<std::string> names);
  void Subset(const std::vector<std::pair<int32_t, int32_t>>& oldToNew);
  void Write(ByteWriter& writer) const;

 private:
  struct LazyNames {
    std::once_flag once;
    std::vector<std::string> names;
    std::span<const uint8_t> data;
    uint64_t stopAt = 0;
    int32_t count = 0;
  };
  std::shared_ptr<LazyNames> names_ = std::make_shared<LazyNames>();
};

struct LongMetric {
  int16_t advance = 0;
  int16_t sideBearing = 0;
};

// 'hmtx' and 'vmtx': a view of the table's metric pairs and extra bearings.
class HmtxTable {
 public:
  static HmtxTable Read(BoundedReader& reader, int32_t numberOfMetrics, int32_t glyphCount);
  int32_t MetricCount() const { return metricCount_; }
  int32_t ExtraBearingCount() const { return extraCount_; }
  // Glyphs past the last pair repeat its advance; past the extra bearings: out of range.
  LongMetric GetMetric(int32_t glyphIndex) const;

 private:
  BoundedReader data_;
  int32_t metricCount_ = 0;
  int32_t extraCount_ = 0;
};
using VmtxTable = HmtxTable;

class HdmxTable {
 public:
  struct DeviceRecord {
    uint8_t pixelSize = 0;
    uint8_t maxWidth = 0;
    std::vector<uint8_t> widths;
  };
  uint16_t version = 0;
  int32_t sizeDeviceRecord = 0;
  int32_t glyphCount = 0;
  std::vector<DeviceRecord> records;

  static HdmxTable Read(BoundedReader& reader, int32_t glyphCount);
  void Write(ByteWriter& writer) const;
};

class KernTable {
 public:
  // The bits of a subtable's coverage; its high byte is the subtable format.
  struct Coverage {
    enum : uint16_t {
      HORIZONTAL = 1 << 0,
      MINIMUM = 1 << 1,
      CROSS_STREAM = 1 << 2,
      OVERRIDE = 1 << 3,
      FORMAT_MASK = 0xFF00,
    };
  };

  static KernTable Read(BoundedReader& reader);
  // 0 when the pair has no value.
  int32_t Get(int32_t left, int32_t right) const;
  bool HasPair(int32_t left, int32_t right) const;
  size_t Count() const { return pairs_.size(); }
  // (left << 16 | right, value) in ascending key order.
  const std::vector<std::pair<uint32_t, int16_t>>& Pairs() const { return pairs_; }

 private:
  std::vector<std::pair<uint32_t, int16_t>> pairs_;
};

class LocaTable {
 public:
  static LocaTable Read(BoundedReader& reader, uint32_t tableLength, bool isShort);
  explicit LocaTable(bool isShort = false) : isShort_(isShort) {}
  bool IsShort() const { return isShort_; }
  int32_t Count() const { return static_cast<int32_t>(offsets_.size()); }
  // Offsets are kept as 64-bit: a long entry is an unsigned 32-bit value.
  int64_t operator[](int32_t i) const { return offsets_[static_cast<size_t>(i)]; }
  void Add(int64_t offset) { offsets_.push_back(offset); }
  void Write(ByteWriter& writer) const;

 private:
  bool isShort_;
  std::vector<int64_t> offsets_;
};

struct TtcHeader {
  static constexpr uint32_t kTag = 0x74746366;  // 'ttcf'
  static constexpr uint32_t kVersion1 = 0x00010000, kVersion2 = 0x00020000;

  int32_t numFonts = 0;
  std::vector<uint32_t> offsets;
  // From the start of the data; false when it is not a collection header.
  static std::optional<TtcHeader> Probe(std::span<const uint8_t> file);
};

}  // namespace nelto::fonts
