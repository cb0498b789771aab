// The two comparers that order the sorted string lists of the font code. Each
// has one shared instance; nothing else creates comparers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

class Object;

class StringComparer {
 public:
  virtual ~StringComparer() = default;
  virtual int32_t Compare(std::u16string_view x, std::u16string_view y) const = 0;
  // Null sorts before every string; two nulls compare equal.
  int32_t Compare(const std::u16string* x, const std::u16string* y) const;
  // Over boxed strings (Boxed<std::u16string>) or null; another object fails with InvalidCastException.
  virtual int32_t Compare(const Object* x, const Object* y) const;

 protected:
  StringComparer() = default;
};

// Orders by UTF-16 code unit values.
class OrdinalStringComparer final : public StringComparer {
 public:
  static const OrdinalStringComparer& Instance();
  using StringComparer::Compare;
  int32_t Compare(std::u16string_view x, std::u16string_view y) const override;

 private:
  OrdinalStringComparer() = default;
};

// StringHelper::CompareStrings: ASCII letters folded to upper case, other
// units through the invariant upper- then lower-case mappings.
class CaseInsensitiveStringComparer final : public StringComparer {
 public:
  static const CaseInsensitiveStringComparer& Instance();
  using StringComparer::Compare;
  int32_t Compare(std::u16string_view x, std::u16string_view y) const override;
  // The same object compares equal and a null sorts first before either argument is cast.
  int32_t Compare(const Object* x, const Object* y) const override;

 private:
  CaseInsensitiveStringComparer() = default;
};

}  // namespace nelto
