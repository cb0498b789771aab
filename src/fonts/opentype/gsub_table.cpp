#include "fonts/opentype/gsub_table.h"

#include "foundation/exception.h"

namespace nelto::fonts {

std::shared_ptr<GsubSubtable> GsubTable::ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t type) {
  reader.Charge(1);
  if (type == 8) throw NotImplementedException();
  if (type < 1 || type > 8) {
    return std::make_shared<UnsupportedGsubSubtable>(type, "GSUB Lookup Type " + std::to_string(type));
  }
  const uint16_t format = reader.U16(at);
  // Sequences, alternate sets and ligature sets: a coverage, then sets of
  // counted glyph arrays (a ligature set holds ligatures with one glyph more).
  const auto readSets = [&reader, at](bool ligatures) {
    CoverageTable::Read(reader, at + reader.U16(at + 2));
    for (uint16_t setOffset : reader.U16Array(at + 6, reader.U16(at + 4))) {
      const uint64_t set = at + setOffset;
      if (!ligatures) {
        reader.U16Array(set + 2, reader.U16(set));
        continue;
      }
      for (uint16_t ligatureOffset : reader.U16Array(set + 2, reader.U16(set))) {
        const uint64_t ligature = set + ligatureOffset;
        reader.U16(ligature);
        const uint16_t components = reader.U16(ligature + 2);
        reader.U16Array(ligature + 4, components > 0 ? components - 1u : 0u);
      }
    }
  };
  switch (type) {
    case 1:
      if (format == 1) {
        CoverageTable::Read(reader, at + reader.U16(at + 2));
        reader.I16(at + 4);
      } else if (format == 2) {
        CoverageTable::Read(reader, at + reader.U16(at + 2));
        reader.U16Array(at + 6, reader.U16(at + 4));
      } else {
        throw NotSupportedException();
      }
      break;
    case 2:
    case 3:
    case 4:
      if (format != 1) throw NotSupportedException();
      readSets(type == 4);
      break;
    case 5:
      if (format == 3) return std::make_shared<UnsupportedGsubSubtable>(5, "GSUB,Lookup Subtable Type 5,Fmt3");
      if (format != 1 && format != 2) throw NotSupportedException();
      ReadContextualFormat1Or2(reader, at, format);
      break;
    case 6:
      if (format < 1 || format > 3) throw NotSupportedException();
      ReadChainedContextual(reader, at, format);
      break;
    default: {
      const uint16_t extensionType = reader.U16(at + 2);
      // An extension naming another extension would chain without end.
      if (extensionType == 7) throw NotSupportedException();
      return ReadSubtable(reader, at + reader.U32(at + 4), extensionType);
    }
  }
  return std::make_shared<GsubSubtable>(type);
}

}  // namespace nelto::fonts
