// The 'GPOS' table. Every lookup is read and kept; the one thing used is the
// x-advance adjustment of a glyph pair, the face's kerning fallback.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fonts/opentype/open_type_layout_table.h"

namespace nelto::fonts {

class GposTable;

// The fields a ValueRecord holds, one bit each, stored in this order.
struct ValueFormat {
  enum : uint16_t {
    X_PLACEMENT = 0x0001,
    Y_PLACEMENT = 0x0002,
    X_ADVANCE = 0x0004,
    Y_ADVANCE = 0x0008,
    X_PLACEMENT_DEVICE = 0x0010,
    Y_PLACEMENT_DEVICE = 0x0020,
    X_ADVANCE_DEVICE = 0x0040,
    Y_ADVANCE_DEVICE = 0x0080,
  };
};

struct GposLookupType {
  enum : uint16_t {
    kSingleAdjustment = 1,
    kPairAdjustment = 2,
    kCursiveAttachment = 3,
    kMarkToBase = 4,
    kMarkToLigature = 5,
    kMarkToMark = 6,
    kContextual = 7,
    kChainedContextual = 8,
    kExtension = 9,
  };
};

struct ValueRecord {
  uint16_t format = 0;
  int16_t xPlacement = 0, yPlacement = 0, xAdvance = 0, yAdvance = 0;
  uint16_t xPlaDevice = 0, yPlaDevice = 0, xAdvDevice = 0, yAdvDevice = 0;
  // The size in bytes of a record of this format.
  static uint64_t Size(uint16_t format);
  // Null for a value format of 0.
  static std::optional<ValueRecord> Read(LayoutReader& reader, uint64_t at, uint16_t format);
};

class GposSubtable {
 public:
  explicit GposSubtable(int32_t lookupType) : lookupType_(lookupType) {}
  virtual ~GposSubtable() = default;
  virtual int16_t GetAdjustment(int32_t, int32_t) const { return 0; }
  virtual bool IsPairAdjustment() const { return false; }
  virtual std::string ToString() const;
  int32_t LookupType() const { return lookupType_; }

 private:
  int32_t lookupType_;
};

using UnsupportedGposSubtable = UnsupportedSubtable<GposSubtable>;

class PairAdjustmentFormat1 final : public GposSubtable {
 public:
  struct PairValue {
    uint16_t secondGlyph;
    std::optional<ValueRecord> first, second;
  };
  PairAdjustmentFormat1() : GposSubtable(GposLookupType::kPairAdjustment) {}
  bool IsPairAdjustment() const override { return true; }
  int16_t GetAdjustment(int32_t first, int32_t second) const override;
  std::shared_ptr<CoverageTable> coverage;
  std::vector<std::vector<PairValue>> pairSets;
};

class PairAdjustmentFormat2 final : public GposSubtable {
 public:
  PairAdjustmentFormat2() : GposSubtable(GposLookupType::kPairAdjustment) {}
  bool IsPairAdjustment() const override { return true; }
  int16_t GetAdjustment(int32_t first, int32_t second) const override;
  std::shared_ptr<CoverageTable> coverage;
  std::shared_ptr<ClassDefinitionTable> classDef1, classDef2;
  uint16_t class1Count = 0, class2Count = 0;
  // class1Count x class2Count pairs of value records.
  std::vector<std::optional<ValueRecord>> first, second;
};

using GposLookup = LayoutLookup<GposSubtable>;

class GposTable final : public LayoutTableOf<GposTable, GposSubtable> {
 public:
  // The x-advance adjustment of first followed by second, in design units; 0 when none.
  int32_t GetPairAdjustment(int32_t first, int32_t second) const;
  std::shared_ptr<GposSubtable> ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t lookupType);

 private:
  mutable std::once_flag pairOnce_;
  mutable std::vector<const GposSubtable*> pairAdjustments_;
};

}  // namespace nelto::fonts
