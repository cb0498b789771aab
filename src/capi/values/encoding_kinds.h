// One sample encoding of each concrete kind. Member access finds a table by
// an object's own type, and the encoding kinds live inside the encoding
// service, so the encoding table is registered under the types of these.
#pragma once

#include "foundation/text/text_encoding.h"

namespace nelto::capi::values {

// The sample of kind index (0 to kEncodingKinds - 1); made once, never released.
inline constexpr int kEncodingKinds = 9;
const TextEncoding& EncodingKind(int index);

}  // namespace nelto::capi::values
