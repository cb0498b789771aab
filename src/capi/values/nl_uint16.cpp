// NLUInt16: unsigned 16-bit numbers, passed in as the low half of an int32.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, UInt16_Create, (), { return Out(uint16_t{0}); })
NL_EXPORT(NeltoHandle, UInt16_CreateV, (int32_t value), {
  return Out(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
})
NL_EXPORT(UInt16Result, UInt16_Value, (NeltoHandle u), { return In<uint16_t>(u); })
