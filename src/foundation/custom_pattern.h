// The walk that date and time-span custom patterns share: quoted text and
// backslash escapes copied, "%x" as a lone specifier, runs of one letter
// handed to the caller's field writer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nelto {

// `singles` are characters that form a field of their own, never a run. A
// missing closing quote fails with "Format_BadQuote, <quote>", a dangling
// backslash or "%" with "Format_InvalidString".
void WalkCustomPattern(std::u16string_view pattern, std::u16string& out, std::u16string_view singles,
                       const std::function<void(char16_t letter, size_t run)>& field);

}  // namespace nelto
