// Number text in the invariant form ("." decimal point, upper-case hexadecimal),
// independent of the host's locale: everything goes through std::from_chars and
// std::to_chars.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

namespace InvariantNumber {
// Float syntax: white space around, a leading sign, digits with one decimal
// point, an exponent; "NaN", "Infinity" and "-Infinity". No thousands
// separators, currency or hexadecimal. Unparsable text, null and NaN give 0;
// a magnitude beyond the double range gives an infinity.
double ParseDoubleOrZero(std::u16string_view text);
double ParseDoubleOrZero(const std::u16string* text);

// Exactly 8 upper-case hexadecimal digits of the two's-complement value.
std::u16string ToHex8(int32_t value);

// The shortest text that reads back as the same value, in the platform's
// general form: plain notation while the decimal exponent is small,
// otherwise d.dddE+XX ("1E+20", "1.5E-05"); "NaN", "Infinity", "-Infinity".
std::u16string FormatSingle(float value);
std::u16string FormatDouble(double value);
}  // namespace InvariantNumber

}  // namespace nelto
