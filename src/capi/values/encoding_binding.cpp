/*
 * Gathers a conversion's two encodings and its input bytes into one struct, so later steps work on
 * resolved values, not handles.
 */
#include "capi/values/encoding_binding.h"

#include "capi/export_frame.h"

namespace nelto::capi::values {

ConvertArgs ResolveConvert(NeltoHandle src, NeltoHandle dst, const void* data, int32_t length) {
  ConvertArgs a;
  a.source = In<TextEncoding>(src);
  a.destination = In<TextEncoding>(dst);
  a.bytes = Bytes(data, length, "source");
  return a;
}

}  // namespace nelto::capi::values
