// NLBoolean: truth values kept as the host's byte.
#include <optional>

#include "capi/values/binding_frame.h"
#include "capi/values/value_types.h"
#include "foundation/utf.h"

using namespace nelto;
using namespace nelto::capi::values;

namespace {

// Equality goes by the stored byte, order by zero or non-zero: 0 against 1 gives -1, 1 against 0
// gives 1, and 1 against 2 gives 1 as well.
int32_t Compare(uint8_t self, uint8_t other) {
  if (self == other) return 0;
  return self == 0 ? -1 : 1;
}

// Folds only ASCII letters, on both sides, so the result does not depend on a culture: 'T' (0x54)
// plus 32 is 't' (0x74). The length test comes first and keeps word[i] in range.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    char16_t w = word[i];
    if (w >= u'A' && w <= u'Z') w = static_cast<char16_t>(w + 32);
    if (c != w) return false;
  }
  return true;
}

// The zero-width space U+200B lies just past the 0x2000 to 0x200A range, so it is not trimmed and
// text that carries it fails to parse.
bool IsWhiteSpaceOrNull(char16_t c) {
  // The Unicode White_Space property (all in the BMP), and NUL.
  return c == 0 || (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// An empty result means neither word matched, which keeps it apart from a parsed false.
std::optional<bool> TryWord(std::u16string_view text) {
  if (EqualsIgnoringCase(text, u"true")) return true;
  if (EqualsIgnoringCase(text, u"false")) return false;
  return std::nullopt;
}

// Tries the text as it stands, then once more with blanks cut from both ends.
bool ParseBoolean(const std::u16string& text) {
  if (auto word = TryWord(text)) return *word;
  // The shortest text that trimming can rescue is "true" with one blank, five characters; anything
  // shorter has already failed for good.
  if (text.size() >= 5) {
    // The range is half open: for " true " begin stops at 1 and end at 5, so the word is the four
    // characters from 1. Text of blanks alone ends with begin equal to end and matches nothing.
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpaceOrNull(text[begin])) ++begin;
    while (end > begin && IsWhiteSpaceOrNull(text[end - 1])) --end;
    // When nothing was cut, the range is the whole text, which the first try has already refused.
    if (begin != 0 || end != text.size()) {
      if (auto word = TryWord(std::u16string_view(text).substr(begin, end - begin))) return *word;
    }
  }
  // The message quotes the text untrimmed, as the caller passed it.
  throw FormatException("Format_BadBoolean, " + Utf16ToUtf8(text));
}

}  // namespace

// Hash code and text only ask whether the stored byte is zero, while Equals compares the bytes
// themselves: a stored 2 hashes to 1 and prints "True", yet does not equal a stored 1.
NL_EXPORT(NeltoHandle, Boolean_Create, (), { return Out(Boolean{}); })
NL_EXPORT(NeltoHandle, Boolean_CreateV, (BoolArg value), { return Out(Boolean{LowByte(value)}); })
NL_EXPORT(int32_t, Boolean_GetHashCode, (NeltoHandle b), { return In<Boolean>(b).value != 0 ? 1 : 0; })

NL_EXPORT(BoolResult, Boolean_Equals, (NeltoHandle b, NeltoHandle obj), {
  const uint8_t self = In<Boolean>(b).value;
  auto* other = dynamic_cast<Boxed<Boolean>*>(capi::HandleTable::Find(obj).get());
  return Flag(other != nullptr && other->value.value == self);
})

NL_EXPORT(BoolResult, Boolean_EqualsO, (NeltoHandle b, BoolArg obj), {
  return Flag(In<Boolean>(b).value == LowByte(obj));
})

NL_EXPORT(int32_t, Boolean_CompareTo, (NeltoHandle b, NeltoHandle obj), {
  const uint8_t self = In<Boolean>(b).value;
  auto object = capi::HandleTable::Find(obj);
  if (!object) return 1;
  auto* other = dynamic_cast<Boxed<Boolean>*>(object.get());
  if (other == nullptr) throw ArgumentException("Arg_MustBeBoolean");
  return Compare(self, other->value.value);
})

NL_EXPORT(int32_t, Boolean_CompareToV, (NeltoHandle b, BoolArg value), {
  return Compare(In<Boolean>(b).value, LowByte(value));
})

NL_EXPORT(BoolResult, Boolean_Parse, (const NeltoChar* value), { return Flag(ParseBoolean(Str(value))); })

NL_EXPORT(int32_t, Boolean_GetTypeCode, (NeltoHandle b), {
  ResolveIgnored<Boolean>(b);
  return 3;
})

NL_EXPORT(char*, Boolean_ToString, (NeltoHandle b), { return Text(In<Boolean>(b).value != 0 ? "True" : "False"); })
NL_EXPORT(char*, Boolean_TrueString, (), { return Text("True"); })
NL_EXPORT(char*, Boolean_FalseString, (), { return Text("False"); })
NL_EXPORT(BoolResult, Boolean_Value, (NeltoHandle b), { return In<Boolean>(b).value; })
