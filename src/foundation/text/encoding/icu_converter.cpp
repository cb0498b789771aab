/*
 * Opens and clones ICU converters; a failed open returns null for the caller to handle, while a
 * failed clone throws.
 */
#include "foundation/text/encoding/icu_converter.h"

#include <string>

#include "foundation/exception.h"

namespace nelto::encoding {

ConverterPtr OpenConverter(std::string_view name) {
  UErrorCode error = U_ZERO_ERROR;
  // ucnv_open reads up to a terminating zero, which a string_view does not guarantee.
  const std::string terminated(name);
  ConverterPtr converter(ucnv_open(terminated.c_str(), &error));
  if (U_FAILURE(error)) return nullptr;
  return converter;
}

ConverterPtr CloneConverter(const UConverter* prototype) {
  UErrorCode error = U_ZERO_ERROR;
  ConverterPtr clone(ucnv_clone(prototype, &error));
  // A null clone without an error code is reported as exhausted memory.
  if (U_FAILURE(error) || !clone) ThrowIcuFailure(U_FAILURE(error) ? error : U_MEMORY_ALLOCATION_ERROR);
  return clone;
}

void ThrowIcuFailure(UErrorCode error) {
  if (error == U_MEMORY_ALLOCATION_ERROR) throw OutOfMemoryException();
  throw InvalidOperationException(std::string("ICU conversion failed: ") + u_errorName(error));
}

}  // namespace nelto::encoding
