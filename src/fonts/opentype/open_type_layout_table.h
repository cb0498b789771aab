// What 'GSUB' and 'GPOS' share: the header, the script, feature and lookup
// lists, and the Coverage and ClassDef tables. Every read stays inside the
// table, and each table has a work budget: lookups and subtables may share
// offsets, so a small table can name the same large structure many times.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/sfnt/sfnt_table_directory.h"
#include "foundation/bounded_reader.h"

namespace nelto::fonts {

// The bytes of one layout table, read at offsets from its start with the
// bounded reader's absolute verbs.
class LayoutReader {
 public:
  explicit LayoutReader(std::span<const uint8_t> table);
  uint16_t U16At(uint64_t at) const { return view_.U16At(at); }
  int16_t I16At(uint64_t at) const { return view_.I16At(at); }
  uint32_t U32At(uint64_t at) const { return view_.U32At(at); }
  // Count u16 values at `at`, checked against the table before anything is allocated.
  std::vector<uint16_t> U16ArrayAt(uint64_t at, uint64_t count);
  // A u16 count at `at` and that many u16 values right after it, the shape
  // of most of the tables' arrays of offsets, indices and glyphs.
  std::vector<uint16_t> CountedU16ArrayAt(uint64_t at) { return U16ArrayAt(at + 2, U16At(at)); }
  // Fails unless count elements of size bytes lie in the table from `at`.
  void RequireElementsAt(uint64_t at, uint64_t count, uint64_t size) const;
  // Spends work for elements about to be read; fails once the table's budget is spent.
  void Charge(uint64_t elements);
  uint64_t Size() const { return view_.Size(); }

 private:
  BoundedReader view_;
  uint64_t budget_;
};

// The bits of a lookup's lookupFlag.
struct LookupFlag {
  enum : uint16_t {
    RIGHT_TO_LEFT = 0x0001,
    IGNORE_BASE_GLYPHS = 0x0002,
    IGNORE_LIGATURES = 0x0004,
    IGNORE_MARKS = 0x0008,
    // A markFilteringSet follows the subtable offsets.
    USE_MARK_FILTERING_SET = 0x0010,
    MARK_ATTACHMENT_TYPE_MASK = 0xFF00,
  };
};

// The extension subtable of either table (GSUB type 7, GPOS type 9): the
// subtable it names takes its place.
struct ExtensionFormat1 {
  static constexpr uint64_t kFormat = 0, kExtensionLookupType = 2, kExtensionOffset = 4;
};

class CoverageTable {
 public:
  static std::shared_ptr<CoverageTable> Read(LayoutReader& reader, uint64_t offset);
  static std::vector<std::shared_ptr<CoverageTable>> ReadAll(LayoutReader& reader, uint64_t base,
                                                             const std::vector<uint16_t>& offsets);
  int32_t Format() const { return format_; }
  // The coverage index of glyph, or -1.
  int32_t IndexOf(int32_t glyph) const;

 private:
  int32_t format_ = 0;
  std::vector<uint16_t> glyphs_;
  std::vector<uint16_t> startGlyphs_, endGlyphs_, startCoverageIndices_;
};

class ClassDefinitionTable {
 public:
  static std::shared_ptr<ClassDefinitionTable> Read(LayoutReader& reader, uint64_t offset);
  // The glyph's class; -1 when no value or range covers it (not class 0).
  int32_t GetClass(int32_t glyph) const;
  int32_t Format() const { return format_; }

 private:
  int32_t format_ = 0;
  uint16_t startGlyph_ = 0;
  std::vector<uint16_t> classValues_;
  struct Range {
    uint16_t start, end, cls;
  };
  std::vector<Range> ranges_;
};

struct LangSysTable {
  uint32_t tag = 0;
  uint16_t offset = 0;
  uint16_t requiredFeatureIndex = 0;
  std::vector<uint16_t> featureIndices;
};

struct ScriptTable {
  uint32_t tag = 0;
  std::optional<LangSysTable> defaultLangSys;
  std::vector<LangSysTable> langSysRecords;
};

struct FeatureTable {
  uint32_t tag = 0;
  std::vector<uint16_t> lookupListIndices;
};

// (sequenceIndex, lookupListIndex) pairs of contextual rules.
using LookupRecords = std::vector<std::pair<uint16_t, uint16_t>>;
LookupRecords ReadLookupRecords(LayoutReader& reader, uint64_t at, uint64_t count);

// The contextual (formats 1 and 2) and chained contextual (formats 1 to 3)
// subtables, whose shape GSUB and GPOS share; read for their checks only.
void ReadContextualFormat1Or2(LayoutReader& reader, uint64_t at, uint16_t format);
void ReadChainedContextual(LayoutReader& reader, uint64_t at, uint16_t format);

class OpenTypeLayoutTable {
 public:
  virtual ~OpenTypeLayoutTable() = default;

  SfntTableRecord record;
  std::map<uint32_t, ScriptTable> scriptList;
  std::vector<FeatureTable> featureList;
  uint16_t majorVersion = 0, minorVersion = 0;
  // The failure that ended the load, or empty; the table keeps what was read before it.
  std::string loadError;

  void Read(LayoutReader& reader);

 protected:
  virtual void ReadLookup(LayoutReader& reader, uint64_t lookupOffset, uint16_t lookupType, uint16_t lookupFlag,
                          const std::vector<uint16_t>& subtableOffsets, uint16_t markFilteringSet) = 0;
  // Both tables read nothing there.
  virtual void ReadFeatureVariations(LayoutReader&, uint64_t) {}
  // Reads the table of record from the file, keeping the failure in loadError.
  static void LoadInto(OpenTypeLayoutTable& table, const SfntTableRecord& record, std::span<const uint8_t> file);
};

// A subtable of a type or format that is not read; it keeps its message.
template <class Base>
class UnsupportedSubtable final : public Base {
 public:
  UnsupportedSubtable(int32_t lookupType, std::string message) : Base(lookupType), message_(std::move(message)) {}
  std::string ToString() const override { return message_; }

 private:
  std::string message_;
};

// A lookup of either table: its flag, mark filtering set and subtables.
template <class Subtable>
struct LayoutLookup {
  uint16_t lookupFlag = 0;
  uint16_t markFilteringSet = 0;
  std::vector<std::shared_ptr<Subtable>> subtables;
};

// GSUB and GPOS differ only in their subtables: Derived::ReadSubtable reads one.
template <class Derived, class Subtable>
class LayoutTableOf : public OpenTypeLayoutTable {
 public:
  std::vector<LayoutLookup<Subtable>> lookups;

  // Never fails: a table that does not load is kept as far as it was read.
  static std::shared_ptr<Derived> Load(const SfntTableRecord& record, std::span<const uint8_t> file) {
    auto table = std::make_shared<Derived>();
    LoadInto(*table, record, file);
    return table;
  }

 protected:
  void ReadLookup(LayoutReader& reader, uint64_t lookupOffset, uint16_t lookupType, uint16_t lookupFlag,
                  const std::vector<uint16_t>& subtableOffsets, uint16_t markFilteringSet) override {
    LayoutLookup<Subtable> lookup{lookupFlag, markFilteringSet, {}};
    for (uint16_t offset : subtableOffsets) {
      lookup.subtables.push_back(static_cast<Derived*>(this)->ReadSubtable(reader, lookupOffset + offset, lookupType));
    }
    lookups.push_back(std::move(lookup));
  }
};

}  // namespace nelto::fonts
