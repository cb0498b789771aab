#include "fonts/opentype/open_type_layout_table.h"

#include <algorithm>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// Every element a well-formed table holds is read a few times at most; the
// budget allows far more than that and still ends a table built to name one
// large structure from thousands of places.
constexpr uint64_t kBudgetPerByte = 16;
constexpr uint64_t kBaseBudget = uint64_t{1} << 20;

// The offsets of the fields of the shared structures, by their OpenType
// names. A record array's offset is where its first record starts; a count
// read with CountedU16ArrayAt is followed by its values.
struct LayoutHeader {
  static constexpr uint64_t kMajorVersion = 0, kMinorVersion = 2, kScriptListOffset = 4, kFeatureListOffset = 6,
                            kLookupListOffset = 8, kFeatureVariationsOffset = 10;
};
// ScriptList, Script (after its defaultLangSysOffset) and FeatureList: a
// count, then records of a tag and an offset from the list's start.
struct TagOffsetRecord {
  static constexpr uint64_t kTag = 0, kOffset = 4, kSize = 6;
};
struct ScriptList {
  static constexpr uint64_t kScriptCount = 0, kScriptRecords = 2;
};
struct Script {
  static constexpr uint64_t kDefaultLangSysOffset = 0, kLangSysCount = 2, kLangSysRecords = 4;
};
// lookupOrderOffset (reserved) comes first.
struct LangSys {
  static constexpr uint64_t kRequiredFeatureIndex = 2, kFeatureIndexCount = 4;
};
struct FeatureList {
  static constexpr uint64_t kFeatureCount = 0, kFeatureRecords = 2;
};
// featureParamsOffset comes first; it is not followed.
struct Feature {
  static constexpr uint64_t kLookupIndexCount = 2;
};
struct LookupList {
  static constexpr uint64_t kLookupCount = 0;
};
struct Lookup {
  static constexpr uint64_t kLookupType = 0, kLookupFlag = 2, kSubTableCount = 4, kSubtableOffsets = 6;
};
// Coverage formats 1 and 2 share their first two fields (glyphCount or
// rangeCount); range records are startGlyphID, endGlyphID, startCoverageIndex.
struct Coverage {
  static constexpr uint64_t kCoverageFormat = 0, kCount = 2, kArray = 4;
};
struct ClassDefFormat1 {
  static constexpr uint64_t kClassFormat = 0, kStartGlyphId = 2, kGlyphCount = 4;
};
// Range records are startGlyphID, endGlyphID, class.
struct ClassDefFormat2 {
  static constexpr uint64_t kClassRangeCount = 2, kClassRangeRecords = 4;
};
// SequenceContextFormat1 and 2, and ChainedSequenceContextFormat1 and 2,
// begin with the format and the coverage.
struct SequenceContext {
  static constexpr uint64_t kCoverageOffset = 2;
  // Format 1: the rule sets follow the coverage; format 2 puts a class
  // definition (chained: three) in between.
  static constexpr uint64_t kFormat1RuleSets = 4, kFormat2ClassDefOffset = 4, kFormat2RuleSets = 6;
};
struct ChainedSequenceContext {
  static constexpr uint64_t kFormat2BacktrackClassDefOffset = 4, kFormat2RuleSets = 10;
  // Format 3: backtrack, input and lookahead coverage arrays, each counted.
  static constexpr uint64_t kFormat3BacktrackGlyphCount = 2;
};
// Rule sets (a count and offsets to rules from the set's start), the
// subtables' arrays of rule-set offsets, and the chained rules' sequences: a
// u16 count, then that many u16 values (LayoutReader::CountedU16ArrayAt).
struct CountedArray {
  static constexpr uint64_t kCount = 0, kValues = 2;
};
struct SequenceRule {
  static constexpr uint64_t kGlyphCount = 0, kSeqLookupCount = 2, kInputSequence = 4;
};
// SequenceLookupRecord: sequenceIndex, lookupListIndex.
constexpr uint64_t kSequenceLookupRecordSize = 4;

}  // namespace

LayoutReader::LayoutReader(std::span<const uint8_t> table)
    : view_(table, ByteOrder::kBigEndian), budget_(kBaseBudget + kBudgetPerByte * table.size()) {}

void LayoutReader::RequireElementsAt(uint64_t at, uint64_t count, uint64_t size) const {
  BoundedReader r = view_;
  r.Seek(at);
  r.RequireElements(count, size);
}

void LayoutReader::Charge(uint64_t elements) {
  if (elements + 1 > budget_) throw InvalidOperationException("The layout table is too complex to read.");
  budget_ -= elements + 1;
}

std::vector<uint16_t> LayoutReader::U16ArrayAt(uint64_t at, uint64_t count) {
  BoundedReader r = view_;
  r.Seek(at);
  r.RequireElements(count, 2);
  Charge(count);
  std::vector<uint16_t> values(count);
  for (auto& v : values) v = r.U16();
  return values;
}

LookupRecords ReadLookupRecords(LayoutReader& reader, uint64_t at, uint64_t count) {
  const auto raw = reader.U16ArrayAt(at, count * (kSequenceLookupRecordSize / 2));
  LookupRecords records(count);
  for (size_t i = 0; i < count; ++i) records[i] = {raw[2 * i], raw[2 * i + 1]};
  return records;
}

std::shared_ptr<CoverageTable> CoverageTable::Read(LayoutReader& reader, uint64_t offset) {
  auto coverage = std::make_shared<CoverageTable>();
  coverage->format_ = reader.U16At(offset + Coverage::kCoverageFormat);
  const uint16_t count = reader.U16At(offset + Coverage::kCount);
  if (coverage->format_ == 1) {
    coverage->glyphs_ = reader.CountedU16ArrayAt(offset + Coverage::kCount);
  } else if (coverage->format_ == 2) {
    const auto raw = reader.U16ArrayAt(offset + Coverage::kArray, uint64_t{count} * 3);
    coverage->startGlyphs_.resize(count);
    coverage->endGlyphs_.resize(count);
    coverage->startCoverageIndices_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      coverage->startGlyphs_[i] = raw[3 * i];
      coverage->endGlyphs_[i] = raw[3 * i + 1];
      coverage->startCoverageIndices_[i] = raw[3 * i + 2];
    }
  } else {
    throw NotSupportedException();
  }
  return coverage;
}

std::vector<std::shared_ptr<CoverageTable>> CoverageTable::ReadAll(LayoutReader& reader, uint64_t base,
                                                                   const std::vector<uint16_t>& offsets) {
  std::vector<std::shared_ptr<CoverageTable>> all;
  all.reserve(offsets.size());
  for (uint16_t offset : offsets) all.push_back(Read(reader, base + offset));
  return all;
}

int32_t CoverageTable::IndexOf(int32_t glyph) const {
  if (format_ == 1) {
    const auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), glyph);
    return it != glyphs_.end() && *it == glyph ? static_cast<int32_t>(it - glyphs_.begin()) : -1;
  }
  const auto it = std::lower_bound(endGlyphs_.begin(), endGlyphs_.end(), glyph);
  if (it == endGlyphs_.end()) return -1;
  const size_t i = static_cast<size_t>(it - endGlyphs_.begin());
  if (glyph < startGlyphs_[i]) return -1;
  return startCoverageIndices_[i] + glyph - startGlyphs_[i];
}

std::shared_ptr<ClassDefinitionTable> ClassDefinitionTable::Read(LayoutReader& reader, uint64_t offset) {
  auto classes = std::make_shared<ClassDefinitionTable>();
  classes->format_ = reader.U16At(offset + ClassDefFormat1::kClassFormat);
  if (classes->format_ == 1) {
    classes->startGlyph_ = reader.U16At(offset + ClassDefFormat1::kStartGlyphId);
    classes->classValues_ = reader.CountedU16ArrayAt(offset + ClassDefFormat1::kGlyphCount);
  } else if (classes->format_ == 2) {
    const uint16_t count = reader.U16At(offset + ClassDefFormat2::kClassRangeCount);
    const auto raw = reader.U16ArrayAt(offset + ClassDefFormat2::kClassRangeRecords, uint64_t{count} * 3);
    classes->ranges_.resize(count);
    for (size_t i = 0; i < count; ++i) classes->ranges_[i] = {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
  } else {
    throw NotSupportedException();
  }
  return classes;
}

int32_t ClassDefinitionTable::GetClass(int32_t glyph) const {
  if (format_ == 1) {
    if (glyph < startGlyph_ || static_cast<size_t>(glyph - startGlyph_) >= classValues_.size()) return -1;
    return classValues_[static_cast<size_t>(glyph - startGlyph_)];
  }
  for (const Range& range : ranges_) {
    if (range.start > glyph) return -1;
    if (glyph <= range.end) return range.cls;
  }
  return -1;
}

namespace {

// Rule sets, each a counted array of offsets to rules read by readRule at
// their own start; a set offset of 0 is no set.
template <class ReadRule>
void ReadRuleSets(LayoutReader& reader, uint64_t subtable, const std::vector<uint16_t>& setOffsets, ReadRule readRule) {
  for (uint16_t setOffset : setOffsets) {
    if (setOffset == 0) continue;
    const uint64_t set = subtable + setOffset;
    for (uint16_t ruleOffset : reader.CountedU16ArrayAt(set)) readRule(set + ruleOffset);
  }
}

// A sequence rule: glyphCount, seqLookupCount, glyphCount - 1 inputs, records.
void ReadSequenceRule(LayoutReader& reader, uint64_t at) {
  const uint16_t glyphs = reader.U16At(at + SequenceRule::kGlyphCount);
  const uint16_t records = reader.U16At(at + SequenceRule::kSeqLookupCount);
  const uint64_t inputs = glyphs > 0 ? glyphs - 1u : 0u;
  reader.U16ArrayAt(at + SequenceRule::kInputSequence, inputs);
  ReadLookupRecords(reader, at + SequenceRule::kInputSequence + inputs * 2, records);
}

// Reads a counted array at `at`; the position after it.
uint64_t SkipCountedArray(LayoutReader& reader, uint64_t at, bool lessTheFirst = false) {
  const uint16_t count = reader.U16At(at + CountedArray::kCount);
  const uint64_t values = lessTheFirst && count > 0 ? count - 1u : count;
  reader.U16ArrayAt(at + CountedArray::kValues, values);
  return at + CountedArray::kValues + values * 2;
}

// A chained sequence rule: backtrack, input (less the first glyph, which
// the coverage or class set names), lookahead, then the lookup records.
void ReadChainedSequenceRule(LayoutReader& reader, uint64_t at) {
  uint64_t p = SkipCountedArray(reader, at);
  p = SkipCountedArray(reader, p, true);
  p = SkipCountedArray(reader, p);
  ReadLookupRecords(reader, p + CountedArray::kValues, reader.U16At(p + CountedArray::kCount));
}

LangSysTable ReadLangSys(LayoutReader& reader, uint64_t at, uint32_t tag, uint16_t offset) {
  LangSysTable langSys;
  langSys.tag = tag;
  langSys.offset = offset;
  langSys.requiredFeatureIndex = reader.U16At(at + LangSys::kRequiredFeatureIndex);
  langSys.featureIndices = reader.CountedU16ArrayAt(at + LangSys::kFeatureIndexCount);
  return langSys;
}

}  // namespace

void ReadContextualFormat1Or2(LayoutReader& reader, uint64_t at, uint16_t format) {
  CoverageTable::Read(reader, at + reader.U16At(at + SequenceContext::kCoverageOffset));
  uint64_t sets = at + SequenceContext::kFormat1RuleSets;
  if (format == 2) {
    ClassDefinitionTable::Read(reader, at + reader.U16At(at + SequenceContext::kFormat2ClassDefOffset));
    sets = at + SequenceContext::kFormat2RuleSets;
  }
  ReadRuleSets(reader, at, reader.CountedU16ArrayAt(sets),
               [&reader](uint64_t rule) { ReadSequenceRule(reader, rule); });
}

void ReadChainedContextual(LayoutReader& reader, uint64_t at, uint16_t format) {
  if (format == 3) {
    uint64_t p = at + ChainedSequenceContext::kFormat3BacktrackGlyphCount;
    for (int sequence = 0; sequence < 3; ++sequence) {
      const auto offsets = reader.CountedU16ArrayAt(p);
      CoverageTable::ReadAll(reader, at, offsets);
      p += CountedArray::kValues + offsets.size() * 2;
    }
    ReadLookupRecords(reader, p + CountedArray::kValues, reader.U16At(p + CountedArray::kCount));
    return;
  }
  CoverageTable::Read(reader, at + reader.U16At(at + SequenceContext::kCoverageOffset));
  uint64_t sets = at + SequenceContext::kFormat1RuleSets;
  if (format == 2) {
    // Backtrack, input and lookahead class definitions.
    for (uint64_t k = 0; k < 3; ++k) {
      ClassDefinitionTable::Read(
          reader, at + reader.U16At(at + ChainedSequenceContext::kFormat2BacktrackClassDefOffset + 2 * k));
    }
    sets = at + ChainedSequenceContext::kFormat2RuleSets;
  }
  ReadRuleSets(reader, at, reader.CountedU16ArrayAt(sets),
               [&reader](uint64_t rule) { ReadChainedSequenceRule(reader, rule); });
}

void OpenTypeLayoutTable::Read(LayoutReader& reader) {
  majorVersion = reader.U16At(LayoutHeader::kMajorVersion);
  minorVersion = reader.U16At(LayoutHeader::kMinorVersion);
  const uint16_t scriptListOffset = reader.U16At(LayoutHeader::kScriptListOffset);
  const uint16_t featureListOffset = reader.U16At(LayoutHeader::kFeatureListOffset);
  const uint16_t lookupListOffset = reader.U16At(LayoutHeader::kLookupListOffset);
  // Version 1.1 adds the feature variations.
  const uint32_t featureVariationsOffset = minorVersion == 1 ? reader.U32At(LayoutHeader::kFeatureVariationsOffset) : 0;

  // Both lists are counted records of a tag and an offset from the list's start.
  const auto forEachRecord = [&reader](uint64_t list, uint64_t countField, uint64_t records, auto&& read) {
    const uint16_t count = reader.U16At(list + countField);
    reader.Charge(count);
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t rec = list + records + uint64_t{i} * TagOffsetRecord::kSize;
      read(reader.U32At(rec + TagOffsetRecord::kTag), list + reader.U16At(rec + TagOffsetRecord::kOffset));
    }
  };
  std::map<uint32_t, ScriptTable> scripts;
  forEachRecord(scriptListOffset, ScriptList::kScriptCount, ScriptList::kScriptRecords, [&](uint32_t tag, uint64_t at) {
    ScriptTable script;
    script.tag = tag;
    const uint16_t defaultOffset = reader.U16At(at + Script::kDefaultLangSysOffset);
    if (defaultOffset != 0) script.defaultLangSys = ReadLangSys(reader, at + defaultOffset, 0, defaultOffset);
    const uint16_t langSysCount = reader.U16At(at + Script::kLangSysCount);
    reader.Charge(langSysCount);
    for (uint16_t k = 0; k < langSysCount; ++k) {
      const uint64_t rec = at + Script::kLangSysRecords + uint64_t{k} * TagOffsetRecord::kSize;
      const uint16_t offset = reader.U16At(rec + TagOffsetRecord::kOffset);
      const uint32_t langSysTag = reader.U32At(rec + TagOffsetRecord::kTag);
      script.langSysRecords.push_back(ReadLangSys(reader, at + offset, langSysTag, offset));
    }
    if (!scripts.emplace(tag, std::move(script)).second) {
      throw InvalidOperationException(std::string(collection_messages::DuplicateKey));
    }
  });
  scriptList = std::move(scripts);

  std::vector<FeatureTable> features;
  forEachRecord(featureListOffset, FeatureList::kFeatureCount, FeatureList::kFeatureRecords,
                [&](uint32_t tag, uint64_t at) {
                  features.push_back({tag, reader.CountedU16ArrayAt(at + Feature::kLookupIndexCount)});
                });
  featureList = std::move(features);

  const uint64_t lookupList = lookupListOffset;
  const auto lookupOffsets = reader.CountedU16ArrayAt(lookupList + LookupList::kLookupCount);
  for (uint16_t offset : lookupOffsets) {
    const uint64_t at = lookupList + offset;
    const uint16_t type = reader.U16At(at + Lookup::kLookupType);
    const uint16_t flag = reader.U16At(at + Lookup::kLookupFlag);
    const uint16_t count = reader.U16At(at + Lookup::kSubTableCount);
    const auto subtables = reader.U16ArrayAt(at + Lookup::kSubtableOffsets, count);
    const uint16_t markFilteringSet = (flag & LookupFlag::USE_MARK_FILTERING_SET)
                                          ? reader.U16At(at + Lookup::kSubtableOffsets + uint64_t{count} * 2)
                                          : 0;
    ReadLookup(reader, at, type, flag, subtables, markFilteringSet);
  }
  if (featureVariationsOffset != 0) ReadFeatureVariations(reader, featureVariationsOffset);
}

void OpenTypeLayoutTable::LoadInto(OpenTypeLayoutTable& table, const SfntTableRecord& record,
                                   std::span<const uint8_t> file) {
  table.record = record;
  try {
    // The table's own bytes: a read past its end is a damaged table.
    const auto bytes = BoundedReader(file).Slice(record.offset, record.length);
    LayoutReader reader(bytes);
    table.Read(reader);
  } catch (const std::exception& failure) {
    // "Load Gsub/Gpos": the face keeps the table as far as it was read.
    table.loadError = failure.what();
  }
}

}  // namespace nelto::fonts
