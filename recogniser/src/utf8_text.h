#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelto::recogniser {

// Strict UTF-8 to UTF-16: overlong forms, surrogates, values past U+10FFFF and
// truncated sequences give no result, since a name that does not decode can
// never match.
std::optional<std::u16string> utf8ToUtf16(std::string_view text);

}  // namespace nelto::recogniser
