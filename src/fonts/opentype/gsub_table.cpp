#include "fonts/opentype/gsub_table.h"

#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// The offsets of the fields of the GSUB subtables, by their OpenType names.
// Every subtable starts with its format (substFormat) at offset 0.
struct SingleSubstFormat1 {
  static constexpr uint64_t kCoverageOffset = 2, kDeltaGlyphId = 4;
};
// The glyph count is followed by the substitute glyph IDs.
struct SingleSubstFormat2 {
  static constexpr uint64_t kCoverageOffset = 2, kGlyphCount = 4;
};
// MultipleSubstFormat1, AlternateSubstFormat1 and LigatureSubstFormat1: a
// coverage, then a count of Sequence, AlternateSet or LigatureSet tables
// followed by their offsets.
struct SetsSubstFormat1 {
  static constexpr uint64_t kCoverageOffset = 2, kSetCount = 4;
};
struct Ligature {
  static constexpr uint64_t kLigatureGlyph = 0, kComponentCount = 2, kComponentGlyphIds = 4;
};

}  // namespace

std::shared_ptr<GsubSubtable> GsubTable::ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t type) {
  reader.Charge(1);
  if (type == GsubLookupType::kReverseChainedContextualSingle) throw NotImplementedException();
  if (type < GsubLookupType::kSingle || type > GsubLookupType::kReverseChainedContextualSingle) {
    return std::make_shared<UnsupportedGsubSubtable>(type, "GSUB Lookup Type " + std::to_string(type));
  }
  const uint16_t format = reader.U16At(at);
  // Sequences and alternate sets are counted glyph arrays; a ligature set
  // holds counted offsets to ligatures, each with its components after the
  // first.
  const auto readSets = [&reader, at](bool ligatures) {
    CoverageTable::Read(reader, at + reader.U16At(at + SetsSubstFormat1::kCoverageOffset));
    for (uint16_t setOffset : reader.CountedU16ArrayAt(at + SetsSubstFormat1::kSetCount)) {
      const uint64_t set = at + setOffset;
      if (!ligatures) {
        reader.CountedU16ArrayAt(set);
        continue;
      }
      for (uint16_t ligatureOffset : reader.CountedU16ArrayAt(set)) {
        const uint64_t ligature = set + ligatureOffset;
        reader.U16At(ligature + Ligature::kLigatureGlyph);
        // The first component is the one the coverage names.
        const uint16_t components = reader.U16At(ligature + Ligature::kComponentCount);
        reader.U16ArrayAt(ligature + Ligature::kComponentGlyphIds, components > 0 ? components - 1u : 0u);
      }
    }
  };
  switch (type) {
    case GsubLookupType::kSingle:
      if (format == 1) {
        CoverageTable::Read(reader, at + reader.U16At(at + SingleSubstFormat1::kCoverageOffset));
        reader.I16At(at + SingleSubstFormat1::kDeltaGlyphId);
      } else if (format == 2) {
        CoverageTable::Read(reader, at + reader.U16At(at + SingleSubstFormat2::kCoverageOffset));
        reader.CountedU16ArrayAt(at + SingleSubstFormat2::kGlyphCount);
      } else {
        throw NotSupportedException();
      }
      break;
    case GsubLookupType::kMultiple:
    case GsubLookupType::kAlternate:
    case GsubLookupType::kLigature:
      if (format != 1) throw NotSupportedException();
      readSets(type == GsubLookupType::kLigature);
      break;
    case GsubLookupType::kContextual:
      if (format == 3) {
        return std::make_shared<UnsupportedGsubSubtable>(type, "GSUB,Lookup Subtable Type 5,Fmt3");
      }
      if (format != 1 && format != 2) throw NotSupportedException();
      ReadContextualFormat1Or2(reader, at, format);
      break;
    case GsubLookupType::kChainedContextual:
      if (format < 1 || format > 3) throw NotSupportedException();
      ReadChainedContextual(reader, at, format);
      break;
    default: {
      const uint16_t extensionType = reader.U16At(at + ExtensionFormat1::kExtensionLookupType);
      // An extension naming another extension would chain without end.
      if (extensionType == GsubLookupType::kExtension) throw NotSupportedException();
      return ReadSubtable(reader, at + reader.U32At(at + ExtensionFormat1::kExtensionOffset), extensionType);
    }
  }
  return std::make_shared<GsubSubtable>(type);
}

}  // namespace nelto::fonts
