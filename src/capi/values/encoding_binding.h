// The arguments of the encoding binding's conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/encoding/text_encoding.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// The bytes of a conversion and the encodings it reads, resolved in the order
// the binding passes them: the handles (a wrong kind fails first), then the
// buffer, so a missing encoding is reported by the conversion itself.
struct ConvertArgs {
  std::shared_ptr<TextEncoding> source;
  std::shared_ptr<TextEncoding> destination;
  std::vector<uint8_t> bytes;
};

ConvertArgs ResolveConvert(NeltoHandle src, NeltoHandle dst, const void* data, int32_t length);

}  // namespace nelto::capi::values
