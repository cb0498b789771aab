// The date and time text data of one culture: names, designators, separators
// and the patterns of every standard format letter, in the platform's pattern
// language. The Gregorian calendar always.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/globalization/culture_info.h"

namespace nelto {

struct DateTimeFormatInfo final : CultureFormatObject {
  std::string name;  // "" for the invariant culture, else the ICU locale name
  std::u16string amDesignator = u"AM";
  std::u16string pmDesignator = u"PM";
  std::u16string dateSeparator = u"/";
  std::u16string timeSeparator = u":";
  std::array<std::u16string, 7> dayNames;  // Sunday first
  std::array<std::u16string, 7> abbreviatedDayNames;
  std::array<std::u16string, 12> monthNames;
  std::array<std::u16string, 12> abbreviatedMonthNames;
  // The forms a month takes beside a day number ("5 mars", "5. März").
  std::array<std::u16string, 12> monthGenitiveNames;
  std::array<std::u16string, 12> abbreviatedMonthGenitiveNames;
  // Each list in the culture's order; the first is the letter's own pattern.
  std::vector<std::u16string> shortDatePatterns;  // d
  std::vector<std::u16string> longDatePatterns;   // D
  std::vector<std::u16string> shortTimePatterns;  // t
  std::vector<std::u16string> longTimePatterns;   // T
  std::vector<std::u16string> monthDayPatterns;   // m M
  std::vector<std::u16string> yearMonthPatterns;  // y Y
  // The culture's own number decimal separator (the general time-span forms).
  std::u16string numberDecimalSeparator = u".";
  bool isReadOnly = false;

  std::shared_ptr<CultureFormatObject> CopyFor(bool readOnly) const override;

  static const DateTimeFormatInfo& Invariant();
  // The data of an ICU locale ("en-US", "fr_FR", ...), its patterns converted
  // from ICU's pattern language. Unknown names get ICU's fallback data.
  static std::shared_ptr<const DateTimeFormatInfo> FromIcuLocale(std::string_view localeName);

  // Every pattern of a standard format letter ("dDfFgGmMoOrRstTuUyY"), in the
  // culture's order; empty for a letter that is none.
  std::vector<std::u16string> PatternsOf(char16_t letter) const;
};

// The date-time data of the calling thread's current culture (the object set
// on it, if any). Valid until the thread's next call: the thread holds it, so
// a culture whose format is replaced meanwhile leaves no dangling reference.
const DateTimeFormatInfo& CurrentDateTimeFormat();

}  // namespace nelto
