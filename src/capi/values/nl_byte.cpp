// NLByte: unsigned 8-bit numbers. Parse and the limits answer raw numbers.
#include "capi/values/binding_frame.h"
#include "capi/values/number_format.h"
#include "foundation/utf.h"

using namespace nelto;
using namespace nelto::capi::values;

namespace {

// Numbers outside the byte range wrap and do not fail: 256 becomes 0, 300 becomes 44 and -1
// becomes 255.
uint8_t Low8(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu); }

}  // namespace

// The comparisons return the difference, from -255 to 255, so callers should test its sign: 5
// against 250 gives -245. Subtracting as int32_t cannot overflow. Plain integer operands pass
// through Low8 first, so 5 against 261 compares as equal. Byte_ToString formats with the invariant
// culture, whereas Byte_ToStringF and Byte_Parse follow the current one.
NL_EXPORT(NeltoHandle, Byte_Create, (), { return Out(uint8_t{0}); })
NL_EXPORT(NeltoHandle, Byte_CreateV, (int32_t value), { return Out(Low8(value)); })

NL_EXPORT(int32_t, Byte_CompareTo, (NeltoHandle b, NeltoHandle obj), {
  const uint8_t self = In<uint8_t>(b);
  auto object = capi::HandleTable::Find(obj);
  if (!object) return 1;
  auto* other = dynamic_cast<Boxed<uint8_t>*>(object.get());
  if (other == nullptr) throw ArgumentException("Arg_MustBeByte");
  return int32_t{self} - int32_t{other->value};
})

NL_EXPORT(int32_t, Byte_CompareToV, (NeltoHandle b, int32_t value), {
  return int32_t{In<uint8_t>(b)} - int32_t{Low8(value)};
})

NL_EXPORT(BoolResult, Byte_Equals, (NeltoHandle b, NeltoHandle obj), {
  const uint8_t self = In<uint8_t>(b);
  auto* other = dynamic_cast<Boxed<uint8_t>*>(capi::HandleTable::Find(obj).get());
  return Flag(other != nullptr && other->value == self);
})

NL_EXPORT(BoolResult, Byte_EqualsO, (NeltoHandle b, int32_t obj), { return Flag(In<uint8_t>(b) == Low8(obj)); })
NL_EXPORT(int32_t, Byte_GetHashCode, (NeltoHandle b), { return In<uint8_t>(b); })

NL_EXPORT(ByteResult, Byte_Parse, (const NeltoChar* s), {
  const std::u16string text = Str(s);
  int64_t value = 0;
  switch (ParseInteger(text, 0, 255, value, NumberFormatInfo::Current())) {
    // ParseInteger was given 0 and 255 as its limits, so an accepted value fits a byte and the
    // cast loses nothing.
    case ParseResult::Ok: return static_cast<ByteResult>(value);
    // A number beyond the limits, such as "256", is reported apart from malformed text, and its
    // message does not quote the input.
    case ParseResult::Overflow: throw OverflowException("Overflow_Byte");
    // Every other result counts as malformed text, which is why the input was kept in a local: the
    // message quotes it.
    default: throw FormatException("Format_InvalidStringWithValue, " + Utf16ToUtf8(text));
  }
})

NL_EXPORT(char*, Byte_ToString, (NeltoHandle b), {
  return Text(FormatInteger(In<uint8_t>(b), NumberFormatInfo::Invariant()));
})

NL_EXPORT(char*, Byte_ToStringF, (NeltoHandle b, const NeltoChar* format), {
  const uint8_t value = In<uint8_t>(b);
  return Text(FormatIntegerWith(value, Str(format), NumberFormatInfo::Current()));
})

NL_EXPORT(int32_t, Byte_GetTypeCode, (NeltoHandle b), {
  ResolveIgnored<uint8_t>(b);
  return 6;
})

NL_EXPORT(int32_t, Byte_MaxValue, (), { return 255; })
NL_EXPORT(int32_t, Byte_MinValue, (), { return 0; })
NL_EXPORT(ByteResult, Byte_Value, (NeltoHandle b), { return In<uint8_t>(b); })
