// One sample encoding of each concrete kind. Member access finds a table by
// an object's own type, and the encoding kinds live inside the encoding
// service, so the encoding table is registered under the types of these.
#pragma once

#include <typeindex>

#include "foundation/text/text_encoding.h"

namespace nelto::capi::values {

// The type of the sample of kind index (0 to 8); the samples are made once,
// never released.
std::type_index EncodingKind(int index);

}  // namespace nelto::capi::values
