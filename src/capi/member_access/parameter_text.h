// The parameter mini-language of member access by name: "int : 5, string : abc",
// with an optional "${item:pair}" header that changes the separators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "capi/member_access/member_table.h"

namespace nelto::capi {

// The argument list of a parameter text; nullopt for an empty text (no arguments).
std::optional<Arguments> ParseParaValues(std::u16string_view text);

// Whether an untyped item looks like a number (invariant separators "." and ",").
bool IsNumber(std::u16string_view text);

// Invariant parsers shared with the typed items; nullopt when the text does not parse.
std::optional<int32_t> ParseInt32(std::u16string_view text);
std::optional<int64_t> ParseInt64(std::u16string_view text);
std::optional<double> ParseDouble(std::u16string_view text);
std::optional<bool> ParseBoolean(std::u16string_view text);

}  // namespace nelto::capi
