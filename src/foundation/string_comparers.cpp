/*
 * Orders strings for sorted lists, by code unit or without regard to case. The pointer and object
 * overloads settle identity and nulls, then pass the text on to a comparison of string views.
 */
#include "foundation/string_comparers.h"

#include "foundation/string_helper.h"

namespace nelto {

int32_t StringComparer::Compare(const std::u16string* x, const std::u16string* y) const {
  if (x == y) return 0;
  if (x == nullptr) return -1;
  if (y == nullptr) return 1;
  return Compare(std::u16string_view(*x), std::u16string_view(*y));
}

int32_t StringComparer::Compare(const Object* x, const Object* y) const {
  // Both arguments are checked before any ordering, as the platform's comparer does.
  const std::u16string* sx = StringHelper::AsString(x);
  const std::u16string* sy = StringHelper::AsString(y);
  return Compare(sx, sy);
}

const OrdinalStringComparer& OrdinalStringComparer::Instance() {
  static const OrdinalStringComparer instance;
  return instance;
}

// Only the sign of the library's result is kept, so this order returns -1, 0 or 1, while the
// case-insensitive one can return other differences: callers may test the sign but not a fixed
// value.
int32_t OrdinalStringComparer::Compare(std::u16string_view x, std::u16string_view y) const {
  const int r = x.compare(y);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

const CaseInsensitiveStringComparer& CaseInsensitiveStringComparer::Instance() {
  static const CaseInsensitiveStringComparer instance;
  return instance;
}

int32_t CaseInsensitiveStringComparer::Compare(std::u16string_view x, std::u16string_view y) const {
  return StringHelper::CompareStrings(x, y);
}

int32_t CaseInsensitiveStringComparer::Compare(const Object* x, const Object* y) const {
  return StringHelper::CompareStrings(x, y);
}

}  // namespace nelto
