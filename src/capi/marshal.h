// Conversions of strings, byte blocks and arrays between the host and the library.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "capi/runtime.h"
#include "foundation/stream.h"
#include "foundation/text/encoding/text_encoding.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

// A host string: UTF-32 units up to the first zero unit; null is the empty text.
std::u16string PtrToString(const NeltoChar* text);
// The same text for a call that only reads it before it returns: a short text
// of units below the surrogates (a number, a name) is narrowed into the
// caller's units, anything else converted into spill.
struct ShortHostText {
  char16_t units[64];
  std::u16string spill;
};
std::u16string_view PtrToStringView(const NeltoChar* text, ShortHostText& buffer);

// A new listed NUL-terminated UTF-8 block; never null.
char* StringToPtr(std::u16string_view text);
char* Utf8ToPtr(std::string_view utf8);

// A new listed copy of the bytes, or null for none.
void* ByteArrayToPtr(std::span<const uint8_t> bytes);

// The four array forms handed to hosts.
IntPtrArray GetIntPtrArray(const std::vector<std::shared_ptr<Object>>* objects);
IntPtrArray GetIntPtrArray(const std::vector<std::u16string>* strings);
IntPtrArray GetIntPtrArray(const std::vector<uint8_t>* bytes);
IntPtrArray GetIntPtrArray(Stream* stream);
// A host string encoded, written straight into the block the host receives
// (the bytes form above).
IntPtrArray GetIntPtrArray(const TextEncoding& encoding, const NeltoChar* text);

// Objects of count 8-byte handles at address. A count below 0 fails with an
// overflow error; a null address with a count above 0 with the null-argument
// error naming paramName (a count of 0 reads nothing, so any address will do).
std::vector<std::shared_ptr<Object>> PtrToObjectArray(const NeltoHandle* handles, int32_t count,
                                                      std::string_view paramName);

}  // namespace nelto::capi
