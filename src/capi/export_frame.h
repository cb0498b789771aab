// The frame of every export: the typed conversions of arguments and results
// that the export bodies are written in. The thunk generated from the row
//
//   export int32_t Rectangle_get_X(NeltoHandle r) { return In<Rectangle>(r).x; }
//
// appends the error slot as the last parameter and runs the body in Guard, so a
// failure anywhere leaves "message:trace" in the slot and the zero result of the
// export's result kind. The few exports without a slot run in Quietly: a
// failure gives the zero result and nothing else.
//
// Register widths. Hosts read a bool or byte result as a zero-extended 32-bit
// value and an int16 result as a sign-extended 64-bit one, and pass bools of
// which only the low byte counts. The compiler promises none of that for narrow
// C types, so the definitions use the wide types below; the public header
// declares the narrow types that hosts see, which the calling convention makes
// the same functions. That is why the thunks are compiled against the generated
// wide prototypes, and a generated check unit holds both side by side.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "capi/error_frame.h"
#include "capi/helper.h"
#include "capi/marshal.h"
#include "foundation/exception.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

using BoolArg = uint32_t;       // bool argument: only the low 8 bits are read
using BoolResult = uint32_t;    // bool result: the byte, zero-extended
using ByteResult = uint32_t;    // byte result: 0..255, zero-extended
using Int16Result = int64_t;    // int16 result: sign-extended
using UInt16Result = uint32_t;  // uint16 result: zero-extended

// ---- arguments -------------------------------------------------------------
// Handles resolve with In and Need (capi/helper.h).

// The leading handle of a static that is looked up like an instance handle and
// then ignored: it may fail with an invalid-cast error, nothing else.
template <class T>
void ResolveIgnored(NeltoHandle handle) {
  (void)In<T>(handle);
}

inline std::u16string Str(const NeltoChar* text) { return PtrToString(text); }
// The text read in place of a copy, for a body that reads it only before it
// returns; buffer holds it.
inline std::u16string_view StrView(const NeltoChar* text, ShortHostText& buffer) { return PtrToStringView(text, buffer); }

// Only the low byte of a bool argument counts; the byte is kept as it is.
inline uint8_t LowByte(BoolArg value) { return static_cast<uint8_t>(value & 0xFFu); }
inline bool Truth(BoolArg value) { return LowByte(value) != 0; }

// A byte buffer copied before use. A null pointer fails even for length 0.
std::vector<uint8_t> Bytes(const void* data, int32_t length, std::string_view paramName);
// The same checks, the host's bytes read in place: for a call that only reads
// them before it returns.
std::span<const uint8_t> BytesView(const void* data, int32_t length, std::string_view paramName);

// count consecutive 8-byte handles, each resolved as an object; a null
// address with a count above 0 fails with the null-argument error naming paramName.
inline std::vector<std::shared_ptr<Object>> Handles(const NeltoHandle* handles, int32_t count,
                                                    std::string_view paramName) {
  return PtrToObjectArray(handles, count, paramName);
}

// ---- results ---------------------------------------------------------------
// New handles come from Out (capi/helper.h).

inline char* Text(std::u16string_view text) { return StringToPtr(text); }
inline char* Text(std::string_view asciiOrUtf8) { return Utf8ToPtr(asciiOrUtf8); }
inline BoolResult Flag(bool value) { return value ? 1u : 0u; }

}  // namespace nelto::capi
