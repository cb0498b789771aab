// NLUInt32: unsigned 32-bit numbers behind handles.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

// Boxes a uint32_t behind a handle and reads it back; creating without a value stores zero.
NL_EXPORT(NeltoHandle, UInt32_Create, (), { return Out(uint32_t{0}); })
NL_EXPORT(NeltoHandle, UInt32_CreateV, (uint32_t value), { return Out(value); })
NL_EXPORT(uint32_t, UInt32_Value, (NeltoHandle u), { return In<uint32_t>(u); })
