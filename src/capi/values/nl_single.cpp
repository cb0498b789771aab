// NLSingle: 32-bit floats behind handles, bit for bit.
#include "capi/values/binding_frame.h"

using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, Single_Create, (), { return Out(0.0f); })
NL_EXPORT(NeltoHandle, Single_CreateV, (float value), { return Out(value); })
NL_EXPORT(float, Single_Value, (NeltoHandle f), { return In<float>(f); })
