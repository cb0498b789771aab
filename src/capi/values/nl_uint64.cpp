// NLUInt64: unsigned 64-bit numbers behind handles.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

// Keeps a uint64_t behind a handle at full width; the create form without an argument holds zero.
NL_EXPORT(NeltoHandle, UInt64_Create, (), { return Out(uint64_t{0}); })
NL_EXPORT(NeltoHandle, UInt64_CreateV, (uint64_t value), { return Out(value); })
NL_EXPORT(uint64_t, UInt64_Value, (NeltoHandle u), { return In<uint64_t>(u); })
