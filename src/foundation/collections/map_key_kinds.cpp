#include "foundation/collections/map_key_kinds.h"

#include "foundation/string_helper.h"

namespace nelto {

int32_t StringKey::Hash(Arg key, bool ignoreCase) {
  // FNV-1a over the UTF-16 units.
  uint32_t h = 2166136261u;
  if (ignoreCase) {
    for (char16_t c : key) {
      h = (h ^ StringHelper::FoldCase(c)) * 16777619u;
    }
  } else {
    for (char16_t c : key) {
      h = (h ^ c) * 16777619u;
    }
  }
  return static_cast<int32_t>(h & 0x7FFFFFFFu);
}

bool StringKey::Equal(const Key& stored, Arg given, bool ignoreCase) {
  if (ignoreCase) return StringHelper::EqualsIgnoreCase(std::u16string_view(stored), given, false);
  return std::u16string_view(stored) == given;
}

}  // namespace nelto
