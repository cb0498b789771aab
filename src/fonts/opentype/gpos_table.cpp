#include "fonts/opentype/gpos_table.h"

#include <bit>

#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

std::string Fill(std::string text, int32_t value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

void ReadAnchor(LayoutReader& reader, uint64_t at) {
  const uint16_t format = reader.U16(at);
  if (format < 1 || format > 3) throw NotSupportedException();
  reader.I16(at + 2);
  reader.I16(at + 4);
  if (format == 2) reader.U16(at + 6);
  if (format == 3) reader.U32(at + 6);
}

// MarkArray: per mark a class and an anchor.
void ReadMarkArray(LayoutReader& reader, uint64_t at) {
  const uint16_t count = reader.U16(at);
  const auto raw = reader.U16Array(at + 2, uint64_t{count} * 2);
  for (size_t i = 0; i < count; ++i) ReadAnchor(reader, at + raw[2 * i + 1]);
}

// count rows of classCount anchor offsets from `at + 2`, relative to `at`; 0 is no anchor.
void ReadAnchorMatrix(LayoutReader& reader, uint64_t at, uint16_t classCount) {
  const uint16_t rows = reader.U16(at);
  const auto offsets = reader.U16Array(at + 2, uint64_t{rows} * classCount);
  for (uint16_t offset : offsets) {
    if (offset != 0) ReadAnchor(reader, at + offset);
  }
}

}  // namespace

uint64_t ValueRecord::Size(uint16_t format) { return 2 * static_cast<uint64_t>(std::popcount(format & 0xFFu)); }

std::optional<ValueRecord> ValueRecord::Read(LayoutReader& reader, uint64_t at, uint16_t format) {
  if (format == 0) return std::nullopt;
  ValueRecord v;
  v.format = format;
  uint64_t p = at;
  const auto next = [&reader, &p] {
    const uint16_t value = reader.U16(p);
    p += 2;
    return value;
  };
  if (format & 0x01) v.xPlacement = static_cast<int16_t>(next());
  if (format & 0x02) v.yPlacement = static_cast<int16_t>(next());
  if (format & 0x04) v.xAdvance = static_cast<int16_t>(next());
  if (format & 0x08) v.yAdvance = static_cast<int16_t>(next());
  if (format & 0x10) v.xPlaDevice = next();
  if (format & 0x20) v.yPlaDevice = next();
  if (format & 0x40) v.xAdvDevice = next();
  if (format & 0x80) v.yAdvDevice = next();
  return v;
}

std::string GposSubtable::ToString() const { return "GPOS Lookup Type " + std::to_string(lookupType_); }

int16_t PairAdjustmentFormat1::GetAdjustment(int32_t first, int32_t second) const {
  const int32_t i = coverage->IndexOf(first);
  if (i < 0 || static_cast<size_t>(i) >= pairSets.size()) return 0;
  for (const PairValue& pair : pairSets[static_cast<size_t>(i)]) {
    if (pair.secondGlyph == second) return pair.first ? pair.first->xAdvance : 0;
  }
  return 0;
}

int16_t PairAdjustmentFormat2::GetAdjustment(int32_t first, int32_t second) const {
  if (coverage->IndexOf(first) < 0) return 0;
  const int32_t c1 = classDef1->GetClass(first);
  if (c1 < 0) return 0;
  const int32_t c2 = classDef2->GetClass(second);
  if (c2 < 0 || c1 >= class1Count || c2 >= class2Count) return 0;
  const size_t k = static_cast<size_t>(c1) * class2Count + static_cast<size_t>(c2);
  if (this->first[k]) return this->first[k]->xAdvance;
  if (this->second[k]) return this->second[k]->xAdvance;
  return 0;
}

std::shared_ptr<GposSubtable> GposTable::ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t type) {
  reader.Charge(1);
  if (type == 3) return std::make_shared<UnsupportedGposSubtable>(3, "GPOS Lookup Table Type 3");
  if (type < 1 || type > 9) return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Type {0}", type));
  const uint16_t format = reader.U16(at);
  switch (type) {
    case 1: {
      if (format != 1 && format != 2) throw NotSupportedException();
      CoverageTable::Read(reader, at + reader.U16(at + 2));
      const uint16_t valueFormat = reader.U16(at + 4);
      if (format == 1) {
        ValueRecord::Read(reader, at + 6, valueFormat);
      } else {
        const uint16_t count = reader.U16(at + 6);
        reader.Charge(count);
        for (uint16_t i = 0; i < count; ++i) {
          ValueRecord::Read(reader, at + 8 + i * ValueRecord::Size(valueFormat), valueFormat);
        }
      }
      return std::make_shared<GposSubtable>(1);
    }
    case 2: {
      const uint16_t vf1 = reader.U16(at + 4), vf2 = reader.U16(at + 6);
      const uint64_t size1 = ValueRecord::Size(vf1), size2 = ValueRecord::Size(vf2);
      if (format == 1) {
        auto pair = std::make_shared<PairAdjustmentFormat1>();
        pair->coverage = CoverageTable::Read(reader, at + reader.U16(at + 2));
        const auto setOffsets = reader.U16Array(at + 10, reader.U16(at + 8));
        for (uint16_t setOffset : setOffsets) {
          const uint64_t set = at + setOffset;
          const uint16_t count = reader.U16(set);
          const uint64_t recordSize = 2 + size1 + size2;
          reader.RequireElements(set + 2, count, recordSize);
          reader.Charge(count);
          std::vector<PairAdjustmentFormat1::PairValue> values(count);
          for (uint16_t i = 0; i < count; ++i) {
            const uint64_t rec = set + 2 + i * recordSize;
            values[i] = {reader.U16(rec), ValueRecord::Read(reader, rec + 2, vf1),
                         ValueRecord::Read(reader, rec + 2 + size1, vf2)};
          }
          pair->pairSets.push_back(std::move(values));
        }
        return pair;
      }
      if (format == 2) {
        auto pair = std::make_shared<PairAdjustmentFormat2>();
        pair->coverage = CoverageTable::Read(reader, at + reader.U16(at + 2));
        pair->classDef1 = ClassDefinitionTable::Read(reader, at + reader.U16(at + 8));
        pair->classDef2 = ClassDefinitionTable::Read(reader, at + reader.U16(at + 10));
        pair->class1Count = reader.U16(at + 12);
        pair->class2Count = reader.U16(at + 14);
        const uint64_t cells = uint64_t{pair->class1Count} * pair->class2Count;
        // class1 x class2 records must be in the table before they are allocated.
        reader.RequireElements(at + 16, cells, size1 + size2);
        reader.Charge(cells);
        pair->first.resize(cells);
        pair->second.resize(cells);
        for (uint64_t k = 0; k < cells; ++k) {
          const uint64_t rec = at + 16 + k * (size1 + size2);
          pair->first[k] = ValueRecord::Read(reader, rec, vf1);
          pair->second[k] = ValueRecord::Read(reader, rec + size1, vf2);
        }
        return pair;
      }
      return std::make_shared<UnsupportedGposSubtable>(2, Fill("GPOS Lookup Table Type 2 Format {0}", format));
    }
    case 4:
    case 6: {
      if (format != 1) {
        return std::make_shared<UnsupportedGposSubtable>(
            type, Fill(type == 4 ? "GPOS Lookup Sub Table Type 4 Format {0}" : "GPOS Lookup Sub Table Type 6 Format {0}",
                       format));
      }
      CoverageTable::Read(reader, at + reader.U16(at + 2));
      CoverageTable::Read(reader, at + reader.U16(at + 4));
      const uint16_t classCount = reader.U16(at + 6);
      ReadMarkArray(reader, at + reader.U16(at + 8));
      ReadAnchorMatrix(reader, at + reader.U16(at + 10), classCount);
      return std::make_shared<GposSubtable>(type);
    }
    case 5: {
      if (format != 1) {
        return std::make_shared<UnsupportedGposSubtable>(5, Fill("GPOS Lookup Sub Table Type 5 Format {0}", format));
      }
      CoverageTable::Read(reader, at + reader.U16(at + 2));
      CoverageTable::Read(reader, at + reader.U16(at + 4));
      const uint16_t classCount = reader.U16(at + 6);
      ReadMarkArray(reader, at + reader.U16(at + 8));
      const uint64_t ligatures = at + reader.U16(at + 10);
      for (uint16_t offset : reader.U16Array(ligatures + 2, reader.U16(ligatures))) {
        ReadAnchorMatrix(reader, ligatures + offset, classCount);
      }
      return std::make_shared<GposSubtable>(5);
    }
    case 7: {
      if (format == 1 || format == 2) {
        ReadContextualFormat1Or2(reader, at, format);
      } else if (format == 3) {
        const uint16_t glyphs = reader.U16(at + 2);
        const uint16_t records = reader.U16(at + 4);
        CoverageTable::ReadAll(reader, at, reader.U16Array(at + 6, glyphs));
        ReadLookupRecords(reader, at + 6 + uint64_t{glyphs} * 2, records);
      } else {
        return std::make_shared<UnsupportedGposSubtable>(7, Fill("GPOS Lookup Sub Table Type 7 Format {0}", format));
      }
      return std::make_shared<GposSubtable>(7);
    }
    case 8: {
      if (format < 1 || format > 3) {
        return std::make_shared<UnsupportedGposSubtable>(8, Fill("GPOS Lookup Table Type 8 Format {0}", format));
      }
      ReadChainedContextual(reader, at, format);
      return std::make_shared<GposSubtable>(8);
    }
    default: {
      // An extension names the subtable that takes its place; one naming
      // another extension would chain without end.
      const uint16_t extensionType = reader.U16(at + 2);
      if (extensionType == 9) throw NotSupportedException();
      return ReadSubtable(reader, at + reader.U32(at + 4), extensionType);
    }
  }
}

int32_t GposTable::GetPairAdjustment(int32_t first, int32_t second) const {
  // The list is built once; lookup flags, scripts and features play no part.
  std::call_once(pairOnce_, [this] {
    for (const auto& lookup : lookups) {
      for (const auto& subtable : lookup.subtables) {
        if (subtable->IsPairAdjustment()) pairAdjustments_.push_back(subtable.get());
      }
    }
  });
  for (const GposSubtable* subtable : pairAdjustments_) {
    if (const int16_t value = subtable->GetAdjustment(first, second)) return value;
  }
  return 0;
}

}  // namespace nelto::fonts
