// NLInt64: raw 64-bit numbers behind handles.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, Int64_Create, (), { return Out(int64_t{0}); })
NL_EXPORT(NeltoHandle, Int64_CreateV, (int64_t value), { return Out(value); })
NL_EXPORT(int64_t, Int64_Value, (NeltoHandle i), { return In<int64_t>(i); })
