// A writable culture's number format written by member name, as a host does:
// a value that would make later texts wrong or unbounded is refused and the
// format stays as it was; a value in range is taken.
#include <gtest/gtest.h>

#include <string>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;

// Writes number format members by name and, after each write, checks both the member read back and
// a number formatted with the culture that owns the format. One cloned culture serves the whole
// table, so the rows build on each other and their order matters. The refused values come first
// and must leave the defaults in place. Later rows see what earlier ones stored: "1,50 -" needs
// the comma set three rows before it, and the digits go back to 2 after the row that sets 99.
TEST(NumberFormatSetterHostTest, OutOfRangeValuesLeaveTheFormatAsItWas) {
  ErrorSlot slot;
  // The invariant culture is read-only in .NET, so the writes need a clone.
  const NeltoHandle culture = NL(CultureInfo_Clone)(NL(CultureInfo_get_InvariantCulture)(&slot), &slot);
  const NeltoHandle nfi = NL(CultureInfo_get_NumberFormat)(culture, &slot);
  ASSERT_FALSE(slot.failed()) << slot.message();
  auto text = [&](double value, const char32_t* format) {
    return TakeText(NL(Double_ToStringFP)(NL(Double_CreateV)(value, &slot), W(format), culture, &slot));
  };
  struct Case {
    const char* call;
    const char32_t* member;
    const char32_t* text;  // null: an int value
    // Used only when text is null; the string rows carry an unused 0.
    int32_t value;
    std::string readBack;                    // the member afterwards
    double number;
    const char32_t* format;
    const char* formatted;                   // the number in that format afterwards
  } cases[] = {
      {"NumberDecimalDigits = -1", U"NumberDecimalDigits", nullptr, -1, "2", 1.5, U"N", "1.50"},
      {"NumberDecimalDigits = 100", U"NumberDecimalDigits", nullptr, 100, "2", 1.5, U"N", "1.50"},
      {"NumberDecimalDigits = 2^31-1", U"NumberDecimalDigits", nullptr, 0x7FFFFFFF, "2", 1.5, U"F", "1.50"},
      {"CurrencyDecimalDigits = 2^31-1", U"CurrencyDecimalDigits", nullptr, 0x7FFFFFFF, "2", 1.5, U"C", "\u00A41.50"},
      {"PercentDecimalDigits = -5", U"PercentDecimalDigits", nullptr, -5, "2", 0.5, U"P", "50.00 %"},
      {"NumberDecimalSeparator = \"\"", U"NumberDecimalSeparator", U"", 0, ".", 0.1, U"N", "0.10"},
      {"CurrencyDecimalSeparator = \"\"", U"CurrencyDecimalSeparator", U"", 0, ".", 0.1, U"C", "\u00A40.10"},
      {"NumberNegativePattern = 5", U"NumberNegativePattern", nullptr, 5, "1", -1.5, U"N", "-1.50"},
      {"CurrencyNegativePattern = 17", U"CurrencyNegativePattern", nullptr, 17, "0", -1.5, U"C", "(\u00A41.50)"},
      {"PercentPositivePattern = -1", U"PercentPositivePattern", nullptr, -1, "0", 0.5, U"P", "50.00 %"},
      // Values in range are taken.
      {"NumberDecimalDigits = 0", U"NumberDecimalDigits", nullptr, 0, "0", 1.5, U"N", "2"},
      {"NumberDecimalDigits = 99", U"NumberDecimalDigits", nullptr, 99, "99", 0.25, U"N0", "0"},
      {"NumberDecimalDigits = 2", U"NumberDecimalDigits", nullptr, 2, "2", 1.5, U"N", "1.50"},
      {"NumberDecimalSeparator = \",\"", U"NumberDecimalSeparator", U",", 0, ",", 0.1, U"F", "0,10"},
      {"NumberGroupSeparator = \"\"", U"NumberGroupSeparator", U"", 0, "", 1234.5, U"N", "1234,50"},
      {"NumberNegativePattern = 4", U"NumberNegativePattern", nullptr, 4, "4", -1.5, U"N", "1,50 -"},
      {"CurrencyNegativePattern = 16", U"CurrencyNegativePattern", nullptr, 16, "16", -1.5, U"C", "\u00A4- 1.50"},
  };
  for (const Case& c : cases) {
    std::string readBack;
    // The test is for null, not for empty, so the rows that write "" still go through the string
    // exports.
    if (c.text != nullptr) {
      NL(Nelto_SetStringValue)(nfi, W(c.member), nullptr, W(c.text));
      readBack = TakeText(NL(Nelto_GetStringValue)(nfi, W(c.member), nullptr));
    } else {
      NL(Nelto_SetIntValue)(nfi, W(c.member), nullptr, c.value);
      // Turned into text so that int and string members share one expected field.
      readBack = std::to_string(NL(Nelto_GetIntValue)(nfi, W(c.member), nullptr));
    }
    EXPECT_EQ(readBack, c.readBack) << c.call;
    EXPECT_EQ(text(c.number, c.format), c.formatted) << c.call;
    // The exports that work by member name get no error slot, so a refused write shows only in the
    // value read back. This check covers the formatting calls.
    EXPECT_FALSE(slot.failed()) << c.call << ": " << slot.message();
  }
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
