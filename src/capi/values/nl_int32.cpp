// NLInt32: raw 32-bit numbers behind handles.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, Int32_Create, (), { return Out(int32_t{0}); })
NL_EXPORT(NeltoHandle, Int32_CreateV, (int32_t value), { return Out(value); })
NL_EXPORT(int32_t, Int32_Value, (NeltoHandle i), { return In<int32_t>(i); })
