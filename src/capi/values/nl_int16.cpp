// NLInt16: signed 16-bit numbers. Unlike Byte, Parse and the limits answer
// handles, and the V/O forms take an Int16 handle.
#include "capi/values/binding_frame.h"
#include "capi/values/number_format.h"
#include "foundation/utf.h"

using namespace nelto;
using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, Int16_Create, (), { return Out(int16_t{0}); })
NL_EXPORT(NeltoHandle, Int16_CreateV, (int32_t value), {
  return Out(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)));
})

NL_EXPORT(int32_t, Int16_CompareTo, (NeltoHandle i, NeltoHandle obj), {
  const int16_t self = In<int16_t>(i);
  auto object = capi::HandleTable::Find(obj);
  if (!object) return 1;
  auto* other = dynamic_cast<Boxed<int16_t>*>(object.get());
  if (other == nullptr) throw ArgumentException("Arg_MustBeInt16");
  return int32_t{self} - int32_t{other->value};
})

NL_EXPORT(int32_t, Int16_CompareToV, (NeltoHandle i, NeltoHandle value), {
  const int16_t self = In<int16_t>(i);
  return int32_t{self} - int32_t{In<int16_t>(value)};
})

NL_EXPORT(BoolResult, Int16_Equals, (NeltoHandle i, NeltoHandle obj), {
  const int16_t self = In<int16_t>(i);
  auto* other = dynamic_cast<Boxed<int16_t>*>(capi::HandleTable::Find(obj).get());
  return Flag(other != nullptr && other->value == self);
})

NL_EXPORT(BoolResult, Int16_EqualsO, (NeltoHandle i, NeltoHandle obj), {
  const int16_t self = In<int16_t>(i);
  return Flag(self == In<int16_t>(obj));
})

NL_EXPORT(int32_t, Int16_GetHashCode, (NeltoHandle i), { return In<int16_t>(i); })
NL_EXPORT(char*, Int16_ToString, (NeltoHandle i), {
  return Text(FormatInteger(In<int16_t>(i), NumberFormatInfo::Current()));
})

NL_EXPORT(NeltoHandle, Int16_Parse, (const NeltoChar* s), {
  const std::u16string text = Str(s);
  int64_t value = 0;
  switch (ParseInteger(text, INT16_MIN, INT16_MAX, value, NumberFormatInfo::Current())) {
    case ParseResult::Ok: return Out(static_cast<int16_t>(value));
    case ParseResult::Overflow: throw OverflowException("Overflow_Int16");
    default: throw FormatException("Format_InvalidStringWithValue, " + Utf16ToUtf8(text));
  }
})

NL_EXPORT(int32_t, Int16_GetTypeCode, (NeltoHandle i), {
  ResolveIgnored<int16_t>(i);
  return 7;
})

NL_EXPORT(NeltoHandle, Int16_MaxValue, (), { return Out(int16_t{INT16_MAX}); })
NL_EXPORT(NeltoHandle, Int16_MinValue, (), { return Out(int16_t{INT16_MIN}); })
NL_EXPORT(Int16Result, Int16_Value, (NeltoHandle i), { return In<int16_t>(i); })
