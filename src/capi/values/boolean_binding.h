// What the boolean binding computes: the order of two truth bytes and the
// parse of a truth text.
#pragma once

#include <cstdint>
#include <string>

namespace nelto::capi::values {

// 0 for the same byte; otherwise -1 when self is false and 1 when it is true,
// and two different true bytes answer 1 whichever comes first.
int32_t CompareTruth(uint8_t self, uint8_t other);

// "true" or "false" in any case; when the text has at least five units, also
// with white space or NULs around it. Anything else fails with
// "Format_BadBoolean, <text>".
bool ParseBoolean(const std::u16string& text);

}  // namespace nelto::capi::values
