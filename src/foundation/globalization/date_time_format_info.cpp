/*
 * Builds the date and time patterns, names and separators of a culture from ICU, on top of a fixed
 * English invariant set. FromIcuLocale starts from a copy of that set and replaces what ICU
 * delivers, so a failed ICU call leaves usable values. Patterns are fetched by IcuPattern or
 * Skeleton and rewritten by Convert before they are stored; names come through Symbol. The
 * separators are read out of the finished patterns, so the lists must be filled first.
 * MakeCultureDateTimeFormat makes the object for one culture, and CurrentDateTimeFormat hands out
 * that of the calling thread's current culture.
 */
#include "foundation/globalization/date_time_format_info.h"

#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/udatpg.h>
#include <unicode/unum.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace nelto {

namespace {

DateTimeFormatInfo MakeInvariant() {
  DateTimeFormatInfo info;
  info.dayNames = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
  info.abbreviatedDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  info.monthNames = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                     u"July",    u"August",   u"September", u"October", u"November", u"December"};
  info.abbreviatedMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  // English has one form of each month name, so the genitive lists equal the plain ones. They are
  // still separate lists, because FromIcuLocale fills them from different ICU symbols.
  info.monthGenitiveNames = info.monthNames;
  info.abbreviatedMonthGenitiveNames = info.abbreviatedMonthNames;
  info.shortDatePatterns = {u"MM/dd/yyyy"};
  info.longDatePatterns = {u"dddd, dd MMMM yyyy"};
  info.shortTimePatterns = {u"HH:mm"};
  info.longTimePatterns = {u"HH:mm:ss"};
  info.monthDayPatterns = {u"MMMM dd"};
  info.yearMonthPatterns = {u"yyyy MMMM"};
  return info;
}

// Keeps the format last returned by CurrentDateTimeFormat alive for this thread, since that
// function gives out a plain reference.
thread_local std::shared_ptr<const DateTimeFormatInfo> tCurrent;

// ---- ICU's data ---------------------------------------------------------------

std::u16string Spaces(std::u16string text) {
  // ICU 72 puts narrow and ordinary no-break spaces into patterns and names;
  // hosts type and compare plain blanks.
  for (char16_t& c : text)
    if (c == 0x202F || c == 0x00A0) c = u' ';
  return text;
}

// What an ICU call wrote into a buffer of `capacity` units; nothing on failure or truncation.
std::u16string Written(const UChar* buffer, int32_t n, int32_t capacity, UErrorCode status) {
  // A length equal to the capacity is refused too, as it leaves no room for the terminator.
  // Callers read the empty result as "no data" and keep or restore the invariant value.
  if (U_FAILURE(status) || n <= 0 || n >= capacity) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n));
}

std::u16string Symbol(UDateFormat* format, UDateFormatSymbolType type, int32_t index) {
  UChar buffer[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = udat_getSymbols(format, type, index, buffer, 128, &status);
  return Spaces(Written(buffer, n, 128, status));
}

std::u16string IcuPattern(const char* locale, UDateFormatStyle time, UDateFormatStyle date) {
  UErrorCode status = U_ZERO_ERROR;
  // udat_open takes the time style before the date style. UDAT_NONE for one of them yields a
  // pattern with only the other half.
  UDateFormat* format = udat_open(time, date, locale, u"UTC", -1, nullptr, 0, &status);
  if (U_FAILURE(status)) return {};
  UChar buffer[256];
  // The false asks for the unlocalized pattern, whose letters are the standard ones that Convert
  // switches on.
  const int32_t n = udat_toPattern(format, false, buffer, 256, &status);
  udat_close(format);
  return Written(buffer, n, 256, status);
}

// A skeleton names only the wanted fields; ICU chooses their order and punctuation. "MMMMd" may
// come back with the day before or after the month, depending on the locale.
std::u16string Skeleton(UDateTimePatternGenerator* generator, const char16_t* skeleton) {
  UChar buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = udatpg_getBestPattern(generator, reinterpret_cast<const UChar*>(skeleton), -1, buffer, 256, &status);
  return Written(buffer, n, 256, status);
}

// Every ASCII letter counts, not just the field letters, so literal words are escaped in full.
// Other scripts pass unescaped, such as the characters for year, month and day in Japanese dates.
bool IsPatternSpecial(char16_t c) {
  return std::u16string_view(u"dfFghHKmMstyz:/\"'%\\").find(c) != std::u16string_view::npos ||
         (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void AppendLiteral(std::u16string& out, std::u16string_view text) {
  bool special = false;
  for (char16_t c : text) special |= IsPatternSpecial(c);
  if (!special) {
    out += text;
    return;
  }
  // Escapes unit by unit with a backslash instead of quoting: the text "de" becomes "\d\e", while
  // blanks and dots around it stay bare.
  for (char16_t c : text) {
    if (!IsPatternSpecial(c)) {
      out += c;
    } else {
      out += u'\\';
      out += c;
    }
  }
}

// ICU's pattern language to ours. fourDigitYear: short dates show the whole year.
std::u16string Convert(std::u16string_view icu, bool fourDigitYear) {
  std::u16string out;
  std::u16string literal;
  auto flush = [&] {
    AppendLiteral(out, Spaces(literal));
    literal.clear();
  };
  size_t i = 0;
  while (i < icu.size()) {
    const char16_t c = icu[i];
    if (c == u'\'') {
      // Two quotes in a row mean one quote character, both here outside a quoted run and inside
      // one below. "'o''clock'" therefore yields the literal text o'clock.
      if (i + 1 < icu.size() && icu[i + 1] == u'\'') {
        literal += u'\'';
        i += 2;
        continue;
      }
      size_t j = i + 1;
      while (j < icu.size()) {
        if (icu[j] == u'\'') {
          if (j + 1 < icu.size() && icu[j + 1] == u'\'') {
            literal += u'\'';
            j += 2;
            continue;
          }
          break;
        }
        literal += icu[j++];
      }
      // Steps past the closing quote. With an unclosed quote j is already the size, so i ends
      // beyond it and the outer loop stops.
      i = j + 1;
      continue;
    }
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
      // Outside quotes these two go out bare, as separators. Inside quotes they land in `literal`,
      // and AppendLiteral escapes them.
      if (c == u':' || c == u'/') {
        flush();
        out += c;
      } else {
        literal += c;
      }
      ++i;
      continue;
    }
    size_t j = i;
    while (j < icu.size() && icu[j] == c) ++j;
    const size_t run = j - i;
    i = j;
    std::u16string field;
    switch (c) {
      case u'y':
      case u'u':
        // Only a run of exactly two can give a short year. "M/d/yy" becomes "M/d/yyyy" with
        // fourDigitYear and "M/d/yy" without, while a single y gives "yyyy" either way.
        field = run == 2 && !fourDigitYear ? u"yy" : u"yyyy";
        break;
      case u'M':
      case u'L':
        // Capped at four, so ICU's five-letter narrow month becomes the full name.
        field = std::u16string(std::min<size_t>(run, 4), u'M');
        break;
      case u'd':
        field = run >= 2 ? u"dd" : u"d";
        break;
      case u'E':
      case u'c':
      case u'e':
        field = run >= 4 ? u"dddd" : u"ddd";
        break;
      case u'a':
      case u'b':
      case u'B':
        field = u"tt";
        break;
      case u'h':
      case u'K':
        field = run >= 2 ? u"hh" : u"h";
        break;
      case u'H':
      case u'k':
        field = run >= 2 ? u"HH" : u"H";
        break;
      case u'm':
      case u's':
        field = std::u16string(std::min<size_t>(run, 2), c);
        break;
      case u'S':
        field = std::u16string(std::min<size_t>(run, 7), u'f');
        break;
      case u'G':
        field = u"gg";
        break;
      default:
        break;  // zones, weeks, quarters: no field of ours
    }
    // A dropped field does not flush, so the text on both sides of it runs together. In "HH:mm z"
    // the blank is written by the last flush and then trimmed, leaving "HH:mm".
    if (field.empty()) continue;
    flush();
    out += field;
  }
  flush();
  // A dropped field may leave blanks at an end.
  while (!out.empty() && out.back() == u' ') out.pop_back();
  while (!out.empty() && out.front() == u' ') out.erase(out.begin());
  return out;
}

// Keeps the order of insertion, since the first entry of a list is the one the separators are read
// from. Skipping empty patterns leaves a list empty when ICU failed, which FromIcuLocale then
// detects.
void AddUnique(std::vector<std::u16string>& list, std::u16string pattern) {
  if (!pattern.empty() && std::find(list.begin(), list.end(), pattern) == list.end()) list.push_back(std::move(pattern));
}

// The first separator between two numeric fields of a pattern.
std::u16string SeparatorOf(std::u16string_view pattern, std::u16string_view fallback) {
  size_t i = 0;
  while (i < pattern.size() && std::u16string_view(u"dMyHhms").find(pattern[i]) != std::u16string_view::npos) ++i;
  if (i == 0 || i >= pattern.size()) return std::u16string(fallback);
  // A bare '/' or ':' is the separator's place in the pattern, not a text of the locale's own, so
  // the fallback stands for it.
  if (pattern[i] == u'/' || pattern[i] == u':') return std::u16string(fallback);
  size_t j = i;
  while (j < pattern.size() && std::u16string_view(u"dMyHhms'\\").find(pattern[j]) == std::u16string_view::npos) ++j;
  return std::u16string(pattern.substr(i, j - i));
}

}  // namespace

const DateTimeFormatInfo& DateTimeFormatInfo::Invariant() {
  static const DateTimeFormatInfo info = MakeInvariant();
  return info;
}

std::shared_ptr<const DateTimeFormatInfo> DateTimeFormatInfo::FromIcuLocale(std::string_view localeName) {
  std::string locale(localeName);
  std::replace(locale.begin(), locale.end(), '-', '_');
  {
    // Set, not appended: a locale that names a calendar of its own
    // ("ar_SA@calendar=islamic-umalqura") would otherwise keep it, and lend
    // its month names and eras to Gregorian dates.
    char buffer[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    // uloc_setKeywordValue edits the id in place, hence the writable copy. "de-DE" arrives here as
    // "de_DE" and leaves with "@calendar=gregorian" added.
    std::snprintf(buffer, sizeof buffer, "%s", locale.c_str());
    uloc_setKeywordValue("calendar", "gregorian", buffer, sizeof buffer, &status);
    locale = U_SUCCESS(status) ? std::string(buffer) : locale.substr(0, locale.find('@')) + "@calendar=gregorian";
  }
  // Copying the invariant data first means each name or symbol ICU cannot supply keeps its English
  // value.
  auto info = std::make_shared<DateTimeFormatInfo>(Invariant());
  info->name = std::string(localeName);
  const char* loc = locale.c_str();

  const std::u16string shortDate = IcuPattern(loc, UDAT_NONE, UDAT_SHORT);
  // Without this clear the copied invariant pattern would stay first and decide the date separator
  // below.
  info->shortDatePatterns.clear();
  // The whole-year form goes first and so becomes the default. If ICU's own pattern already gives
  // four digits, both conversions are equal and one entry remains.
  AddUnique(info->shortDatePatterns, Convert(shortDate, true));
  AddUnique(info->shortDatePatterns, Convert(shortDate, false));
  info->longDatePatterns.clear();
  AddUnique(info->longDatePatterns, Convert(IcuPattern(loc, UDAT_NONE, UDAT_FULL), true));
  AddUnique(info->longDatePatterns, Convert(IcuPattern(loc, UDAT_NONE, UDAT_LONG), true));
  info->shortTimePatterns.clear();
  AddUnique(info->shortTimePatterns, Convert(IcuPattern(loc, UDAT_SHORT, UDAT_NONE), true));
  info->longTimePatterns.clear();
  // The medium style has seconds but no zone. ICU's longer time styles add a zone, for which
  // Convert has no field.
  AddUnique(info->longTimePatterns, Convert(IcuPattern(loc, UDAT_MEDIUM, UDAT_NONE), true));

  UErrorCode status = U_ZERO_ERROR;
  UDateTimePatternGenerator* generator = udatpg_open(loc, &status);
  if (U_SUCCESS(status)) {
    info->monthDayPatterns.clear();
    AddUnique(info->monthDayPatterns, Convert(Skeleton(generator, u"MMMMd"), true));
    info->yearMonthPatterns.clear();
    AddUnique(info->yearMonthPatterns, Convert(Skeleton(generator, u"yMMMM"), true));
    udatpg_close(generator);
  }
  // Needed when the generator opened but gave no pattern; if it did not open, the lists still hold
  // the copied invariant ones.
  if (info->monthDayPatterns.empty()) info->monthDayPatterns = Invariant().monthDayPatterns;
  if (info->yearMonthPatterns.empty()) info->yearMonthPatterns = Invariant().yearMonthPatterns;
  // Guarantees that none of the four lists is empty, which the [0] accesses for the separators
  // below rely on.
  for (auto* list : {&info->shortDatePatterns, &info->longDatePatterns, &info->shortTimePatterns, &info->longTimePatterns})
    if (list->empty()) *list = Invariant().PatternsOf(list == &info->shortDatePatterns  ? u'd'
                                                      : list == &info->longDatePatterns ? u'D'
                                                      : list == &info->shortTimePatterns ? u't'
                                                                                         : u'T');

  status = U_ZERO_ERROR;
  // The styles do not matter here, as this format is opened only to read its symbols.
  UDateFormat* symbols = udat_open(UDAT_DEFAULT, UDAT_DEFAULT, loc, u"UTC", -1, nullptr, 0, &status);
  if (U_SUCCESS(status)) {
    for (int k = 0; k < 7; ++k) {
      // ICU counts weekdays from 1, Sunday.
      if (auto n = Symbol(symbols, UDAT_STANDALONE_WEEKDAYS, k + 1); !n.empty()) info->dayNames[k] = n;
      if (auto n = Symbol(symbols, UDAT_STANDALONE_SHORT_WEEKDAYS, k + 1); !n.empty()) info->abbreviatedDayNames[k] = n;
    }
    for (int k = 0; k < 12; ++k) {
      // Standalone names are for a month on its own, the UDAT_MONTHS ones for a month inside a
      // date. Russian, for example, has a different ending in each. Months count from 0, unlike
      // the weekdays above.
      if (auto n = Symbol(symbols, UDAT_STANDALONE_MONTHS, k); !n.empty()) info->monthNames[k] = n;
      if (auto n = Symbol(symbols, UDAT_STANDALONE_SHORT_MONTHS, k); !n.empty()) info->abbreviatedMonthNames[k] = n;
      if (auto n = Symbol(symbols, UDAT_MONTHS, k); !n.empty()) info->monthGenitiveNames[k] = n;
      if (auto n = Symbol(symbols, UDAT_SHORT_MONTHS, k); !n.empty()) info->abbreviatedMonthGenitiveNames[k] = n;
    }
    if (auto n = Symbol(symbols, UDAT_AM_PMS, 0); !n.empty()) info->amDesignator = n;
    if (auto n = Symbol(symbols, UDAT_AM_PMS, 1); !n.empty()) info->pmDesignator = n;
    udat_close(symbols);
  }
  info->dateSeparator = SeparatorOf(info->shortDatePatterns[0], u"/");
  info->timeSeparator = SeparatorOf(info->longTimePatterns[0], u":");

  status = U_ZERO_ERROR;
  UNumberFormat* number = unum_open(UNUM_DECIMAL, nullptr, 0, loc, nullptr, &status);
  if (U_SUCCESS(status)) {
    UChar buffer[16];
    const int32_t n = unum_getSymbol(number, UNUM_DECIMAL_SEPARATOR_SYMBOL, buffer, 16, &status);
    if (auto separator = Written(buffer, n, 16, status); !separator.empty()) info->numberDecimalSeparator = separator;
    unum_close(number);
  }
  return info;
}

std::vector<std::u16string> DateTimeFormatInfo::PatternsOf(char16_t letter) const {
  std::vector<std::u16string> out;
  // Pairs each date with each time, dates in the outer loop, so the first result joins both
  // defaults. Two short dates and one short time give two patterns.
  auto joined = [&](const std::vector<std::u16string>& dates, const std::vector<std::u16string>& times) {
    for (const auto& d : dates)
      for (const auto& t : times) out.push_back(d + u" " + t);
  };
  switch (letter) {
    case u'd': return shortDatePatterns;
    case u'D': return longDatePatterns;
    case u't': return shortTimePatterns;
    case u'T': return longTimePatterns;
    case u'f': joined(longDatePatterns, shortTimePatterns); return out;
    case u'F':
    case u'U': joined(longDatePatterns, longTimePatterns); return out;
    case u'g': joined(shortDatePatterns, shortTimePatterns); return out;
    case u'G': joined(shortDatePatterns, longTimePatterns); return out;
    case u'm':
    case u'M': return monthDayPatterns;
    case u'y':
    case u'Y': return yearMonthPatterns;
    // From here on the patterns are fixed and ignore the culture's lists. Their quotes keep '-'
    // and ':' literal, so a culture's own separators do not get in.
    case u'o':
    case u'O': return {u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK"};
    case u'r':
    case u'R': return {u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"};
    case u's': return {u"yyyy'-'MM'-'dd'T'HH':'mm':'ss"};
    case u'u': return {u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'"};
    default: return out;
  }
}

// Copies the whole object before setting the flag, so this one keeps its own read-only state.
std::shared_ptr<CultureFormatObject> DateTimeFormatInfo::CopyFor(bool readOnly) const {
  auto copy = std::make_shared<DateTimeFormatInfo>(*this);
  copy->isReadOnly = readOnly;
  return copy;
}

std::shared_ptr<CultureFormatObject> MakeCultureDateTimeFormat(CultureInfo& culture) {
  // The empty name is the invariant culture, which takes the fixed data and never asks ICU. The
  // other branch copies because FromIcuLocale returns a const object and the flag is still to be
  // set.
  auto info = culture.Name().empty() ? std::make_shared<DateTimeFormatInfo>(DateTimeFormatInfo::Invariant())
                                     : std::make_shared<DateTimeFormatInfo>(*DateTimeFormatInfo::FromIcuLocale(culture.IcuLocale()));
  info->isReadOnly = culture.IsReadOnly();
  return info;
}

// The reference is sure to hold only until the same thread calls again, because that call replaces
// tCurrent; keep a copy for longer use. A missing format, or one of another type, makes the cast
// null and gives the invariant data.
const DateTimeFormatInfo& CurrentDateTimeFormat() {
  tCurrent = std::dynamic_pointer_cast<const DateTimeFormatInfo>(CultureInfo::CurrentCulture()->DateTimeFormat());
  return tCurrent ? *tCurrent : DateTimeFormatInfo::Invariant();
}

}  // namespace nelto
