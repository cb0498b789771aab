/*
 * Parses the subtables of GPOS lookups and answers which x-advance adjustment a pair of glyphs
 * gets. ReadSubtable branches on lookup type and format. For pair adjustment it builds an object
 * with coverage, classes and value records; for the other types it handles, it walks the fields,
 * drops the values and returns a plain GposSubtable that adjusts nothing. Other formats either
 * throw or become an UnsupportedGposSubtable with a message. GetPairAdjustment later asks the pair
 * subtables in lookup order, so the lookups must be complete before its first call.
 */
#include "fonts/opentype/gpos_table.h"

#include <bit>

#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// The offsets of the fields of the GPOS subtables, by their OpenType names.
// Every subtable starts with its format (posFormat) at offset 0.
struct SinglePosFormat1 {
  static constexpr uint64_t kCoverageOffset = 2, kValueFormat = 4, kValueRecord = 6;
};
// Coverage and value format as in format 1.
struct SinglePosFormat2 {
  static constexpr uint64_t kValueCount = 6, kValueRecords = 8;
};
// The pair set count is followed by the pair set offsets.
struct PairPosFormat1 {
  static constexpr uint64_t kCoverageOffset = 2, kValueFormat1 = 4, kValueFormat2 = 6, kPairSetCount = 8;
};
struct PairSet {
  static constexpr uint64_t kPairValueCount = 0, kPairValueRecords = 2;
};
// secondGlyph, then valueRecord1 and valueRecord2 of their formats' sizes.
struct PairValueRecord {
  // The second value record has no constant, because it starts after the first one, whose size
  // depends on the value format.
  static constexpr uint64_t kSecondGlyph = 0, kValueRecord1 = 2;
};
// The value formats as in format 1.
struct PairPosFormat2 {
  static constexpr uint64_t kCoverageOffset = 2, kClassDef1Offset = 8, kClassDef2Offset = 10, kClass1Count = 12,
                            kClass2Count = 14, kClass1Records = 16;
};
// MarkBasePosFormat1, MarkLigPosFormat1 and MarkMarkPosFormat1 share their
// shape: two coverages, the mark class count, the MarkArray and the array of
// what the marks attach to (BaseArray, LigatureArray, Mark2Array).
struct MarkAttachmentPosFormat1 {
  static constexpr uint64_t kMarkCoverageOffset = 2, kBaseCoverageOffset = 4, kMarkClassCount = 6,
                            kMarkArrayOffset = 8, kBaseArrayOffset = 10;
};
struct MarkArray {
  static constexpr uint64_t kMarkCount = 0, kMarkRecords = 2;
};
// markClass, then markAnchorOffset.
struct MarkRecord {
  static constexpr uint64_t kMarkAnchorOffset = 2, kSize = 4;
};
// BaseArray, Mark2Array and LigatureAttach: a row count, then per row one
// anchor offset per mark class, from the array's start.
struct AnchorMatrix {
  static constexpr uint64_t kRowCount = 0, kAnchorOffsets = 2;
};
// The ligature count is followed by the LigatureAttach offsets.
struct LigatureArray {
  static constexpr uint64_t kLigatureCount = 0;
};
struct Anchor {
  static constexpr uint64_t kAnchorFormat = 0, kXCoordinate = 2, kYCoordinate = 4;
  // Format 2 adds the anchor point, format 3 the two device offsets.
  static constexpr uint64_t kAnchorPoint = 6, kXDeviceOffset = 6, kYDeviceOffset = 8;
};
struct SequenceContextFormat3 {
  static constexpr uint64_t kGlyphCount = 2, kSeqLookupCount = 4, kCoverageOffsets = 6;
};

// Replaces the first "{0}" only, the 3 being the length of that placeholder; text without one
// comes back unchanged. "GPOS Lookup Type {0}" with 12 gives "GPOS Lookup Type 12".
std::string Fill(std::string text, int32_t value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Reads an anchor's fields for their presence and keeps none of them. Device offsets are read as
// numbers but not followed. A format outside 1 to 3 throws, which ends the reading of the whole
// subtable.
void ReadAnchor(LayoutReader& reader, uint64_t at) {
  const uint16_t format = reader.U16At(at + Anchor::kAnchorFormat);
  if (format < 1 || format > 3) throw NotSupportedException();
  reader.I16At(at + Anchor::kXCoordinate);
  reader.I16At(at + Anchor::kYCoordinate);
  if (format == 2) reader.U16At(at + Anchor::kAnchorPoint);
  if (format == 3) {
    reader.U16At(at + Anchor::kXDeviceOffset);
    reader.U16At(at + Anchor::kYDeviceOffset);
  }
}

void ReadMarkArray(LayoutReader& reader, uint64_t at) {
  const uint16_t count = reader.U16At(at + MarkArray::kMarkCount);
  // The records are fetched as one flat array of 16-bit units, two per mark: the class at 2 * i
  // and the anchor offset at 2 * i + 1. For the second mark that offset is raw[3]. Anchor offsets
  // count from the start of the MarkArray, hence the addition of at.
  const auto raw = reader.U16ArrayAt(at + MarkArray::kMarkRecords, uint64_t{count} * (MarkRecord::kSize / 2));
  for (size_t i = 0; i < count; ++i) ReadAnchor(reader, at + raw[2 * i + MarkRecord::kMarkAnchorOffset / 2]);
}

// An offset of 0 is no anchor.
void ReadAnchorMatrix(LayoutReader& reader, uint64_t at, uint16_t classCount) {
  const uint16_t rows = reader.U16At(at + AnchorMatrix::kRowCount);
  // One offset per row and mark class: 3 rows with 2 classes make 6. The row count is widened
  // first so that the product of two 16-bit values cannot overflow int.
  const auto offsets = reader.U16ArrayAt(at + AnchorMatrix::kAnchorOffsets, uint64_t{rows} * classCount);
  for (uint16_t offset : offsets) {
    if (offset != 0) ReadAnchor(reader, at + offset);
  }
}

}  // namespace

// Each of the low eight format bits stands for one 2-byte field, so 0x0005 (x placement and x
// advance) gives 4 bytes. Higher bits add nothing to the size, in step with Read, which consumes
// no bytes for them.
uint64_t ValueRecord::Size(uint16_t format) { return 2 * static_cast<uint64_t>(std::popcount(format & 0xFFu)); }

// Fields are packed without gaps, so the position of one depends on which earlier ones are
// present. The tests below must therefore stay in bit order: with 0x0005 the x advance is at
// offset 2, with 0x0004 at offset 0. Absent fields keep their 0, and device offsets are stored
// without being resolved.
std::optional<ValueRecord> ValueRecord::Read(LayoutReader& reader, uint64_t at, uint16_t format) {
  if (format == 0) return std::nullopt;
  ValueRecord v;
  v.format = format;
  uint64_t p = at;
  const auto next = [&reader, &p] {
    const uint16_t value = reader.U16At(p);
    p += 2;
    return value;
  };
  if (format & ValueFormat::X_PLACEMENT) v.xPlacement = static_cast<int16_t>(next());
  if (format & ValueFormat::Y_PLACEMENT) v.yPlacement = static_cast<int16_t>(next());
  if (format & ValueFormat::X_ADVANCE) v.xAdvance = static_cast<int16_t>(next());
  if (format & ValueFormat::Y_ADVANCE) v.yAdvance = static_cast<int16_t>(next());
  if (format & ValueFormat::X_PLACEMENT_DEVICE) v.xPlaDevice = next();
  if (format & ValueFormat::Y_PLACEMENT_DEVICE) v.yPlaDevice = next();
  if (format & ValueFormat::X_ADVANCE_DEVICE) v.xAdvDevice = next();
  if (format & ValueFormat::Y_ADVANCE_DEVICE) v.yAdvDevice = next();
  return v;
}

std::string GposSubtable::ToString() const { return "GPOS Lookup Type " + std::to_string(lookupType_); }

// The coverage index of the first glyph selects its pair set, which is then scanned from the
// front. A glyph that is not covered, or whose index lies past the last set, gives 0. The first
// entry for the second glyph ends the search, even if its adjustment is 0 or it has no first value
// record.
int16_t PairAdjustmentFormat1::GetAdjustment(int32_t first, int32_t second) const {
  const int32_t i = coverage->IndexOf(first);
  if (i < 0 || static_cast<size_t>(i) >= pairSets.size()) return 0;
  for (const PairValue& pair : pairSets[static_cast<size_t>(i)]) {
    if (pair.secondGlyph == second) return pair.first ? pair.first->xAdvance : 0;
  }
  return 0;
}

// Coverage decides whether the first glyph takes part at all; the two classes then select a cell.
// The upper bounds matter because classes come from separate tables that may name a class beyond
// the counts of this subtable.
int16_t PairAdjustmentFormat2::GetAdjustment(int32_t first, int32_t second) const {
  if (coverage->IndexOf(first) < 0) return 0;
  const int32_t c1 = classDef1->GetClass(first);
  if (c1 < 0) return 0;
  const int32_t c2 = classDef2->GetClass(second);
  if (c2 < 0 || c1 >= class1Count || c2 >= class2Count) return 0;
  // Cells are stored row by row, one row per first class, as ReadSubtable filled them. With 5
  // second classes, classes 2 and 3 meet in cell 2 * 5 + 3 = 13.
  const size_t k = static_cast<size_t>(c1) * class2Count + static_cast<size_t>(c2);
  // A first record is absent only when its value format is 0, which then holds for every cell. A
  // present record without an x advance therefore returns 0 and does not move on to the second.
  if (this->first[k]) return this->first[k]->xAdvance;
  if (this->second[k]) return this->second[k]->xAdvance;
  return 0;
}

// Reads the subtable starting at byte position at. Cursive attachment and unknown types are
// answered before the format is read, so nothing of their contents is touched.
std::shared_ptr<GposSubtable> GposTable::ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t type) {
  reader.Charge(1);
  if (type == GposLookupType::kCursiveAttachment) {
    return std::make_shared<UnsupportedGposSubtable>(type, "GPOS Lookup Table Type 3");
  }
  if (type < GposLookupType::kSingleAdjustment || type > GposLookupType::kExtension) {
    return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Type {0}", type));
  }
  const uint16_t format = reader.U16At(at);
  switch (type) {
    case GposLookupType::kSingleAdjustment: {
      if (format != 1 && format != 2) throw NotSupportedException();
      // Read only to check that it parses; the result is dropped, since single adjustments are
      // never applied.
      CoverageTable::Read(reader, at + reader.U16At(at + SinglePosFormat1::kCoverageOffset));
      const uint16_t valueFormat = reader.U16At(at + SinglePosFormat1::kValueFormat);
      if (format == 1) {
        ValueRecord::Read(reader, at + SinglePosFormat1::kValueRecord, valueFormat);
      } else {
        const uint16_t count = reader.U16At(at + SinglePosFormat2::kValueCount);
        reader.Charge(count);
        for (uint16_t i = 0; i < count; ++i) {
          // Format 2 has one record per entry, all of the same value format and thus of equal
          // size, so entry i starts at i times that size.
          ValueRecord::Read(reader, at + SinglePosFormat2::kValueRecords + i * ValueRecord::Size(valueFormat),
                            valueFormat);
        }
      }
      return std::make_shared<GposSubtable>(type);
    }
    case GposLookupType::kPairAdjustment: {
      // Both formats hold the two value formats at the same offsets.
      const uint16_t vf1 = reader.U16At(at + PairPosFormat1::kValueFormat1);
      const uint16_t vf2 = reader.U16At(at + PairPosFormat1::kValueFormat2);
      const uint64_t size1 = ValueRecord::Size(vf1), size2 = ValueRecord::Size(vf2);
      if (format == 1) {
        auto pair = std::make_shared<PairAdjustmentFormat1>();
        pair->coverage = CoverageTable::Read(reader, at + reader.U16At(at + PairPosFormat1::kCoverageOffset));
        const auto setOffsets = reader.CountedU16ArrayAt(at + PairPosFormat1::kPairSetCount);
        // Glyph ID plus both value records. With an x advance in the first and a second format of
        // 0 this is 2 + 2 + 0 = 4 bytes, so the second record starts 6 bytes into the set.
        const uint64_t recordSize = PairValueRecord::kValueRecord1 + size1 + size2;
        for (uint16_t setOffset : setOffsets) {
          const uint64_t set = at + setOffset;
          const uint16_t count = reader.U16At(set + PairSet::kPairValueCount);
          // The whole array is required before the vector is sized by a count taken from the file.
          reader.RequireElementsAt(set + PairSet::kPairValueRecords, count, recordSize);
          reader.Charge(count);
          std::vector<PairAdjustmentFormat1::PairValue> values(count);
          for (uint16_t i = 0; i < count; ++i) {
            const uint64_t rec = set + PairSet::kPairValueRecords + i * recordSize;
            values[i] = {reader.U16At(rec + PairValueRecord::kSecondGlyph),
                         ValueRecord::Read(reader, rec + PairValueRecord::kValueRecord1, vf1),
                         ValueRecord::Read(reader, rec + PairValueRecord::kValueRecord1 + size1, vf2)};
          }
          // Empty sets are added as well, since a set's position must equal the coverage index of
          // its glyph.
          pair->pairSets.push_back(std::move(values));
        }
        return pair;
      }
      if (format == 2) {
        auto pair = std::make_shared<PairAdjustmentFormat2>();
        pair->coverage = CoverageTable::Read(reader, at + reader.U16At(at + PairPosFormat2::kCoverageOffset));
        pair->classDef1 = ClassDefinitionTable::Read(reader, at + reader.U16At(at + PairPosFormat2::kClassDef1Offset));
        pair->classDef2 = ClassDefinitionTable::Read(reader, at + reader.U16At(at + PairPosFormat2::kClassDef2Offset));
        pair->class1Count = reader.U16At(at + PairPosFormat2::kClass1Count);
        pair->class2Count = reader.U16At(at + PairPosFormat2::kClass2Count);
        // Widened before multiplying: 65535 x 65535 does not fit in an int.
        const uint64_t cells = uint64_t{pair->class1Count} * pair->class2Count;
        // class1 x class2 records must be in the table before they are allocated.
        reader.RequireElementsAt(at + PairPosFormat2::kClass1Records, cells, size1 + size2);
        // Charged by cells and not by bytes: with both value formats 0 a record takes no bytes,
        // yet every cell is still allocated.
        reader.Charge(cells);
        pair->first.resize(cells);
        pair->second.resize(cells);
        for (uint64_t k = 0; k < cells; ++k) {
          const uint64_t rec = at + PairPosFormat2::kClass1Records + k * (size1 + size2);
          pair->first[k] = ValueRecord::Read(reader, rec, vf1);
          pair->second[k] = ValueRecord::Read(reader, rec + size1, vf2);
        }
        return pair;
      }
      return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Table Type 2 Format {0}", format));
    }
    case GposLookupType::kMarkToBase:
    case GposLookupType::kMarkToMark: {
      if (format != 1) {
        return std::make_shared<UnsupportedGposSubtable>(
            type, Fill(type == GposLookupType::kMarkToBase ? "GPOS Lookup Sub Table Type 4 Format {0}"
                                                           : "GPOS Lookup Sub Table Type 6 Format {0}",
                       format));
      }
      CoverageTable::Read(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kMarkCoverageOffset));
      CoverageTable::Read(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kBaseCoverageOffset));
      // The class count is the row width of the anchor matrix, which does not store it itself.
      const uint16_t classCount = reader.U16At(at + MarkAttachmentPosFormat1::kMarkClassCount);
      ReadMarkArray(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kMarkArrayOffset));
      ReadAnchorMatrix(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kBaseArrayOffset), classCount);
      return std::make_shared<GposSubtable>(type);
    }
    case GposLookupType::kMarkToLigature: {
      if (format != 1) {
        return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Sub Table Type 5 Format {0}", format));
      }
      CoverageTable::Read(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kMarkCoverageOffset));
      CoverageTable::Read(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kBaseCoverageOffset));
      const uint16_t classCount = reader.U16At(at + MarkAttachmentPosFormat1::kMarkClassCount);
      ReadMarkArray(reader, at + reader.U16At(at + MarkAttachmentPosFormat1::kMarkArrayOffset));
      // Each ligature's LigatureAttach is an anchor matrix of its components.
      const uint64_t ligatures = at + reader.U16At(at + MarkAttachmentPosFormat1::kBaseArrayOffset);
      // These offsets count from the LigatureArray, not from the subtable.
      for (uint16_t offset : reader.CountedU16ArrayAt(ligatures + LigatureArray::kLigatureCount)) {
        ReadAnchorMatrix(reader, ligatures + offset, classCount);
      }
      return std::make_shared<GposSubtable>(type);
    }
    case GposLookupType::kContextual: {
      if (format == 1 || format == 2) {
        ReadContextualFormat1Or2(reader, at, format);
      } else if (format == 3) {
        const uint16_t glyphs = reader.U16At(at + SequenceContextFormat3::kGlyphCount);
        const uint16_t records = reader.U16At(at + SequenceContextFormat3::kSeqLookupCount);
        CoverageTable::ReadAll(reader, at, reader.U16ArrayAt(at + SequenceContextFormat3::kCoverageOffsets, glyphs));
        // The lookup records follow the coverage offsets directly: with 3 glyphs they start at 6 +
        // 3 * 2 = 12.
        ReadLookupRecords(reader, at + SequenceContextFormat3::kCoverageOffsets + uint64_t{glyphs} * 2, records);
      } else {
        return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Sub Table Type 7 Format {0}", format));
      }
      return std::make_shared<GposSubtable>(type);
    }
    case GposLookupType::kChainedContextual: {
      if (format < 1 || format > 3) {
        return std::make_shared<UnsupportedGposSubtable>(type, Fill("GPOS Lookup Table Type 8 Format {0}", format));
      }
      ReadChainedContextual(reader, at, format);
      return std::make_shared<GposSubtable>(type);
    }
    // Only the extension type gets here, as the other values were handled above or returned before
    // the switch.
    default: {
      // An extension names the subtable that takes its place; one naming
      // another extension would chain without end.
      const uint16_t extensionType = reader.U16At(at + ExtensionFormat1::kExtensionLookupType);
      if (extensionType == GposLookupType::kExtension) throw NotSupportedException();
      // The offset is 32 bits wide and counts from the extension subtable. The result carries the
      // type of the subtable it names, so a pair adjustment behind an extension is found by
      // GetPairAdjustment like a direct one. The check above limits the recursion to one level.
      return ReadSubtable(reader, at + reader.U32At(at + ExtensionFormat1::kExtensionOffset), extensionType);
    }
  }
}

// Returns the first nonzero adjustment in lookup order. A subtable that covers the pair with 0
// does not end the search, so a later one can still supply a value.
int32_t GposTable::GetPairAdjustment(int32_t first, int32_t second) const {
  // The list is built once; lookup flags, scripts and features play no part.
  std::call_once(pairOnce_, [this] {
    for (const auto& lookup : lookups) {
      for (const auto& subtable : lookup.subtables) {
        // The list holds plain pointers into the lookups, which keep ownership. Replacing or
        // removing a lookup after the first call would leave them dangling, and one added later
        // would not be consulted.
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
