// The culture whose casing governs caseless matching when an expression is
// built without the culture-invariant option: the current culture's name, ""
// for the invariant culture. One function, so that the culture bindings can
// answer it in one place.
#pragma once

#include <string>

namespace nelto::capi::values {

inline std::string CurrentCultureNameForRegex() { return std::string(); }

}  // namespace nelto::capi::values
