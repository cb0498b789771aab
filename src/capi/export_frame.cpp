/*
 * Checks a host's pointer and length, then hands the bytes over as an owned copy or as a view in
 * place.
 */
#include "capi/export_frame.h"

namespace nelto::capi {

std::vector<uint8_t> Bytes(const void* data, int32_t length, std::string_view paramName) {
  if (data == nullptr) throw ArgumentNullException(paramName);
  // Checked before the cast, which would turn -1 into a huge size.
  if (length < 0) throw OverflowException();
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (length > 0) std::memcpy(bytes.data(), data, bytes.size());
  return bytes;
}

std::span<const uint8_t> BytesView(const void* data, int32_t length, std::string_view paramName) {
  if (data == nullptr) throw ArgumentNullException(paramName);
  if (length < 0) throw OverflowException();
  return {static_cast<const uint8_t*>(data), static_cast<size_t>(length)};
}

}  // namespace nelto::capi
