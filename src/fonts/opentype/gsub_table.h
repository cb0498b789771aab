// The 'GSUB' table, read and kept with the face. Nothing applies it: text is
// mapped to glyphs through the character map alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/opentype/open_type_layout_table.h"

namespace nelto::fonts {

struct GsubLookupType {
  enum : uint16_t {
    kSingle = 1,
    kMultiple = 2,
    kAlternate = 3,
    kLigature = 4,
    kContextual = 5,
    kChainedContextual = 6,
    kExtension = 7,
    kReverseChainedContextualSingle = 8,
  };
};

class GsubSubtable {
 public:
  explicit GsubSubtable(int32_t lookupType) : lookupType_(lookupType) {}
  virtual ~GsubSubtable() = default;
  int32_t LookupType() const { return lookupType_; }
  virtual std::string ToString() const { return "GSUB Lookup Type " + std::to_string(lookupType_); }

 private:
  int32_t lookupType_;
};

using UnsupportedGsubSubtable = UnsupportedSubtable<GsubSubtable>;

using GsubLookup = LayoutLookup<GsubSubtable>;

class GsubTable final : public LayoutTableOf<GsubTable, GsubSubtable> {
 public:
  std::shared_ptr<GsubSubtable> ReadSubtable(LayoutReader& reader, uint64_t at, uint16_t lookupType);
};

}  // namespace nelto::fonts
