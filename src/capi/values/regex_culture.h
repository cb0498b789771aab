// The culture whose casing governs caseless matching when an expression is
// built without the culture-invariant option: the calling thread's current
// culture's name, "" for the invariant culture. The engine keys its Turkic
// dotted and dotless I on the language of this name.
#pragma once

#include <string>

#include "foundation/globalization/culture_info.h"
#include "foundation/utf.h"

namespace nelto::capi::values {

inline std::string CurrentCultureNameForRegex() { return Utf16ToUtf8(CultureInfo::CurrentCulture()->Name()); }

}  // namespace nelto::capi::values
