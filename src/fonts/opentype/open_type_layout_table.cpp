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

}  // namespace

LayoutReader::LayoutReader(std::span<const uint8_t> table)
    : view_(table, ByteOrder::kBigEndian), budget_(kBaseBudget + kBudgetPerByte * table.size()) {}

void LayoutReader::RequireElements(uint64_t at, uint64_t count, uint64_t size) const {
  BoundedReader r = view_;
  r.Seek(at);
  r.RequireElements(count, size);
}

void LayoutReader::Charge(uint64_t elements) {
  if (elements + 1 > budget_) throw InvalidOperationException("The layout table is too complex to read.");
  budget_ -= elements + 1;
}

std::vector<uint16_t> LayoutReader::U16Array(uint64_t at, uint64_t count) {
  BoundedReader r = view_;
  r.Seek(at);
  r.RequireElements(count, 2);
  Charge(count);
  std::vector<uint16_t> values(count);
  for (auto& v : values) v = r.U16();
  return values;
}

LookupRecords ReadLookupRecords(LayoutReader& reader, uint64_t at, uint64_t count) {
  const auto raw = reader.U16Array(at, count * 2);
  LookupRecords records(count);
  for (size_t i = 0; i < count; ++i) records[i] = {raw[2 * i], raw[2 * i + 1]};
  return records;
}

std::shared_ptr<CoverageTable> CoverageTable::Read(LayoutReader& reader, uint64_t offset) {
  auto coverage = std::make_shared<CoverageTable>();
  coverage->format_ = reader.U16(offset);
  const uint16_t count = reader.U16(offset + 2);
  if (coverage->format_ == 1) {
    coverage->glyphs_ = reader.U16Array(offset + 4, count);
  } else if (coverage->format_ == 2) {
    const auto raw = reader.U16Array(offset + 4, uint64_t{count} * 3);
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
  classes->format_ = reader.U16(offset);
  if (classes->format_ == 1) {
    classes->startGlyph_ = reader.U16(offset + 2);
    classes->classValues_ = reader.U16Array(offset + 6, reader.U16(offset + 4));
  } else if (classes->format_ == 2) {
    const uint16_t count = reader.U16(offset + 2);
    const auto raw = reader.U16Array(offset + 4, uint64_t{count} * 3);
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

// A rule set: count offsets to rules, each read by readRule at its own start.
template <class ReadRule>
void ReadRuleSets(LayoutReader& reader, uint64_t subtable, const std::vector<uint16_t>& setOffsets, ReadRule readRule) {
  for (uint16_t setOffset : setOffsets) {
    if (setOffset == 0) continue;
    const uint64_t set = subtable + setOffset;
    for (uint16_t ruleOffset : reader.U16Array(set + 2, reader.U16(set))) readRule(set + ruleOffset);
  }
}

// A contextual rule: glyphCount, lookupCount, glyphCount - 1 inputs, records.
void ReadContextRule(LayoutReader& reader, uint64_t at) {
  const uint16_t glyphs = reader.U16(at);
  const uint16_t records = reader.U16(at + 2);
  const uint64_t inputs = glyphs > 0 ? glyphs - 1u : 0u;
  reader.U16Array(at + 4, inputs);
  ReadLookupRecords(reader, at + 4 + inputs * 2, records);
}

// A chained rule: backtrack, input (less the first), lookahead, records.
void ReadChainRule(LayoutReader& reader, uint64_t at) {
  uint64_t p = at;
  const uint16_t backtrack = reader.U16(p);
  reader.U16Array(p + 2, backtrack);
  p += 2 + uint64_t{backtrack} * 2;
  const uint16_t input = reader.U16(p);
  const uint64_t inputs = input > 0 ? input - 1u : 0u;
  reader.U16Array(p + 2, inputs);
  p += 2 + inputs * 2;
  const uint16_t lookahead = reader.U16(p);
  reader.U16Array(p + 2, lookahead);
  p += 2 + uint64_t{lookahead} * 2;
  ReadLookupRecords(reader, p + 2, reader.U16(p));
}

LangSysTable ReadLangSys(LayoutReader& reader, uint64_t at, uint32_t tag, uint16_t offset) {
  LangSysTable langSys;
  langSys.tag = tag;
  langSys.offset = offset;
  langSys.requiredFeatureIndex = reader.U16(at + 2);
  langSys.featureIndices = reader.U16Array(at + 6, reader.U16(at + 4));
  return langSys;
}

}  // namespace

void ReadContextualFormat1Or2(LayoutReader& reader, uint64_t at, uint16_t format) {
  CoverageTable::Read(reader, at + reader.U16(at + 2));
  uint64_t sets = at + 4;
  if (format == 2) {
    ClassDefinitionTable::Read(reader, at + reader.U16(at + 4));
    sets = at + 6;
  }
  const auto offsets = reader.U16Array(sets + 2, reader.U16(sets));
  ReadRuleSets(reader, at, offsets, [&reader](uint64_t rule) { ReadContextRule(reader, rule); });
}

void ReadChainedContextual(LayoutReader& reader, uint64_t at, uint16_t format) {
  if (format == 3) {
    uint64_t p = at + 2;
    for (int part = 0; part < 3; ++part) {
      const auto offsets = reader.U16Array(p + 2, reader.U16(p));
      CoverageTable::ReadAll(reader, at, offsets);
      p += 2 + offsets.size() * 2;
    }
    ReadLookupRecords(reader, p + 2, reader.U16(p));
    return;
  }
  CoverageTable::Read(reader, at + reader.U16(at + 2));
  uint64_t sets = at + 4;
  if (format == 2) {
    for (int k = 0; k < 3; ++k) ClassDefinitionTable::Read(reader, at + reader.U16(at + 4 + 2 * k));
    sets = at + 10;
  }
  const auto offsets = reader.U16Array(sets + 2, reader.U16(sets));
  ReadRuleSets(reader, at, offsets, [&reader](uint64_t rule) { ReadChainRule(reader, rule); });
}

void OpenTypeLayoutTable::Read(LayoutReader& reader) {
  majorVersion = reader.U16(0);
  minorVersion = reader.U16(2);
  const uint16_t scriptListOffset = reader.U16(4);
  const uint16_t featureListOffset = reader.U16(6);
  const uint16_t lookupListOffset = reader.U16(8);
  const uint32_t featureVariationsOffset = minorVersion == 1 ? reader.U32(10) : 0;

  // Both lists are counted records of a tag and an offset from the list's start.
  const auto forEachRecord = [&reader](uint64_t base, auto&& read) {
    const uint16_t count = reader.U16(base);
    reader.Charge(count);
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t rec = base + 2 + uint64_t{i} * 6;
      read(reader.U32(rec), base + reader.U16(rec + 4));
    }
  };
  std::map<uint32_t, ScriptTable> scripts;
  forEachRecord(scriptListOffset, [&](uint32_t tag, uint64_t at) {
    ScriptTable script;
    script.tag = tag;
    const uint16_t defaultOffset = reader.U16(at);
    if (defaultOffset != 0) script.defaultLangSys = ReadLangSys(reader, at + defaultOffset, 0, defaultOffset);
    const uint16_t langSysCount = reader.U16(at + 2);
    reader.Charge(langSysCount);
    for (uint16_t k = 0; k < langSysCount; ++k) {
      const uint64_t lrec = at + 4 + uint64_t{k} * 6;
      const uint16_t offset = reader.U16(lrec + 4);
      script.langSysRecords.push_back(ReadLangSys(reader, at + offset, reader.U32(lrec), offset));
    }
    if (!scripts.emplace(tag, std::move(script)).second) {
      throw InvalidOperationException(std::string(collection_messages::DuplicateKey));
    }
  });
  scriptList = std::move(scripts);

  std::vector<FeatureTable> features;
  forEachRecord(featureListOffset, [&](uint32_t tag, uint64_t at) {
    features.push_back({tag, reader.U16Array(at + 4, reader.U16(at + 2))});
  });
  featureList = std::move(features);

  const uint64_t lookupBase = lookupListOffset;
  const auto lookupOffsets = reader.U16Array(lookupBase + 2, reader.U16(lookupBase));
  for (uint16_t offset : lookupOffsets) {
    const uint64_t at = lookupBase + offset;
    const uint16_t type = reader.U16(at);
    const uint16_t flag = reader.U16(at + 2);
    const uint16_t count = reader.U16(at + 4);
    const auto subtables = reader.U16Array(at + 6, count);
    const uint16_t markFilteringSet = (flag & 0x10) ? reader.U16(at + 6 + uint64_t{count} * 2) : 0;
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
