/*
 * Resolves culture names and numeric identifiers into immutable CultureData built from ICU, and
 * wraps that data in CultureInfo objects that carry lazily made number, text, compare and date
 * formats. A lookup goes from a public getter through the name or identifier cache to GetData,
 * which has a cache of its own and asks ICU on a miss. Many CultureInfo objects may share one
 * CultureData, so whatever a caller can modify is copied out of it first. The current culture is
 * looked for on the thread, then in a process-wide default, then in the user default. Number
 * formatting reads a per-thread copy of the current format, which a global change counter
 * invalidates; code that replaces a culture or its format must bump that counter after the new
 * value is in place.
 */
#include "foundation/globalization/culture_info.h"

#include "foundation/globalization/number_format.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <utility>

#include "foundation/exception.h"
#include "foundation/globalization/culture_tables.h"
#include "foundation/string_helper.h"
#include "foundation/utf.h"

namespace nelto {

// Everything a culture knows from the locale service, made once per name.
struct CultureData {
  // Also the name that the compare info and text info are made from, so a sort suffix survives
  // there although Name() returns only baseName.
  std::u16string name;      // as made: "de-DE_phoneb", "" for the invariant culture
  std::u16string baseName;  // without the sort suffix
  std::string icuLocale;    // "de_DE@collation=phonebook"
  bool invariant = false;
  // True when the ICU id has no region, as in "de" or "zh-Hant". The invariant culture is not
  // neutral.
  bool neutral = false;
  // 4096 marks a culture without an identifier of its own. Several cultures can carry it, so it
  // never leads back to one of them.
  int32_t lcid = 4096;
  // Empty when the next step up is the invariant culture.
  std::u16string parentName;
  std::string language;  // ICU's language code
  // Never null in the data built here. It is shared by every culture of this data, so
  // CultureInfo::NumberFormat() hands out a copy instead.
  std::shared_ptr<const NumberFormatInfo> numberFormat;
};

namespace {

// ---- ICU helpers ------------------------------------------------------------

std::u16string FromUChars(const UChar* text, int32_t length) {
  // ICU reports lengths as signed values; a negative one is taken as zero, since the cast to
  // size_t would otherwise turn it into a huge length.
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(std::max(length, 0)));
}

// Runs an ICU call that fills a char buffer, with the call supplied as a lambda taking buffer,
// capacity and status. A failure, an overflow or a result that fills the whole capacity gives an
// empty string, so callers test for empty instead of looking at a status.
template <class Call>
std::string IcuString(Call call) {
  char buf[ULOC_FULLNAME_CAPACITY + 64];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = call(buf, static_cast<int32_t>(sizeof buf - 1), &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
  return std::string(buf, static_cast<size_t>(std::max(n, 0)));
}

// The UTF-16 counterpart of IcuString, with room for 511 units. A longer result is an ICU overflow
// error and comes back empty, not cut short.
template <class Call>
std::u16string IcuUString(Call call) {
  UChar buf[512];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = call(buf, 511, &status);
  if (U_FAILURE(status)) return {};
  return FromUChars(buf, std::min(n, 511));
}

// Produces exactly one byte per UTF-16 unit, with '?' for anything outside ASCII. DataFromService
// compares the length of the result with the count of characters ICU parsed, so this one-to-one
// mapping must stay.
std::string AsciiLower(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out += static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : (c < 0x80 ? c : '?'));
  return out;
}

// Lowers A to Z only and leaves other characters alone, so cache keys do not depend on any
// culture's casing rules.
std::u16string AsciiLower16(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

// The environment variable is read on the first call and the answer kept for the life of the
// process; changing it later has no effect. Only the exact values "1" and "true" turn the mode on.
bool InvariantMode() {
  static const bool on = [] {
    const char* v = std::getenv("NELTO_GLOBALIZATION_INVARIANT");
    return v != nullptr && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
  }();
  return on;
}

// The number format of a locale, from ICU's decimal, currency and percent formats.
int PatternIndex(const std::u16string& pattern, NumberPatternKind kind, int fallback) {
  std::string shape;
  bool quoted = false;
  // Collapses repeats of 'n', ' ' and '$' only, so "¤¤" still counts as one currency sign, while
  // signs, percent marks and parentheses are kept each time they occur.
  auto put = [&shape](char c) {
    if (shape.empty() || shape.back() != c || (c != 'n' && c != ' ' && c != '$')) shape += c;
  };
  for (char16_t c : pattern) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == u'#' || c == u',' || c == u'.' || c == u'@' || (c >= u'0' && c <= u'9')) put('n');
    else if (c == u'\u00A4') put('$');
    else if (c == u'%') put('%');
    else if (c == u'-') put('-');
    else if (c == u'(' || c == u')') put(static_cast<char>(c));
    else if (c == u' ' || c == u'\u00A0' || c == u'\u202F') put(' ');
  }
  while (!shape.empty() && shape.back() == ' ') shape.pop_back();
  while (!shape.empty() && shape.front() == ' ') shape.erase(0, 1);
  const int index = FindNumberPattern(kind, shape);
  return index < 0 ? fallback : index;
}

// Owns one ICU number format handle and closes it on destruction, which is why copying is
// disabled: two copies would close the same handle. When opening fails the handle stays null, and
// the accessors then answer with an empty string or the given fallback.
struct IcuFormat {
  UNumberFormat* format = nullptr;
  IcuFormat(UNumberFormatStyle style, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    format = unum_open(style, nullptr, 0, locale.c_str(), nullptr, &status);
    if (U_FAILURE(status)) format = nullptr;
  }
  ~IcuFormat() {
    if (format) unum_close(format);
  }
  IcuFormat(const IcuFormat&) = delete;
  IcuFormat& operator=(const IcuFormat&) = delete;
  std::string Symbol(UNumberFormatSymbol symbol) const {
    if (!format) return {};
    return Utf16ToUtf8(IcuUString([&](UChar* b, int32_t cap, UErrorCode* s) { return unum_getSymbol(format, symbol, b, cap, s); }));
  }
  std::u16string Pattern() const {
    if (!format) return {};
    return IcuUString([&](UChar* b, int32_t cap, UErrorCode* s) { return unum_toPattern(format, false, b, cap, s); });
  }
  int Attribute(UNumberFormatAttribute a, int fallback) const { return format ? unum_getAttribute(format, a) : fallback; }
};

// The positive and negative subpatterns; ICU's implicit negative puts the minus in front.
std::pair<std::u16string, std::u16string> Subpatterns(const std::u16string& pattern) {
  // With "#,##0.00;(#,##0.00)" the parts are "#,##0.00" and "(#,##0.00)". With "#,##0.###" alone
  // the negative part becomes "-#,##0.###", so PatternIndex sees a sign in either case.
  const size_t semi = pattern.find(u';');
  if (semi == std::u16string::npos) return {pattern, u"-" + pattern};
  return {pattern.substr(0, semi), pattern.substr(semi + 1)};
}

// Opens a decimal, a currency and a percent format, since each has its own pattern and fraction
// digits. Without the decimal one the result keeps the defaults of NumberFormatInfo; if either of
// the others fails, only the values taken from it fall back.
std::shared_ptr<const NumberFormatInfo> IcuNumberFormat(const std::string& locale) {
  auto nfi = std::make_shared<NumberFormatInfo>();
  const IcuFormat decimal(UNUM_DECIMAL, locale);
  const IcuFormat currency(UNUM_CURRENCY, locale);
  const IcuFormat percent(UNUM_PERCENT, locale);
  if (!decimal.format) return nfi;
  nfi->decimalSeparator = decimal.Symbol(UNUM_DECIMAL_SEPARATOR_SYMBOL);
  nfi->groupSeparator = decimal.Symbol(UNUM_GROUPING_SEPARATOR_SYMBOL);
  nfi->negativeSign = decimal.Symbol(UNUM_MINUS_SIGN_SYMBOL);
  nfi->positiveSign = decimal.Symbol(UNUM_PLUS_SIGN_SYMBOL);
  nfi->percentSymbol = decimal.Symbol(UNUM_PERCENT_SYMBOL);
  nfi->perMilleSymbol = decimal.Symbol(UNUM_PERMILL_SYMBOL);
  nfi->nanSymbol = decimal.Symbol(UNUM_NAN_SYMBOL);
  nfi->positiveInfinitySymbol = decimal.Symbol(UNUM_INFINITY_SYMBOL);
  // ICU has no separate symbol for negative infinity, so it is composed here; both parts have to
  // be assigned before this line.
  nfi->negativeInfinitySymbol = nfi->negativeSign + nfi->positiveInfinitySymbol;
  nfi->currencySymbol = currency.Symbol(UNUM_CURRENCY_SYMBOL);
  nfi->currencyDecimalSeparator = currency.Symbol(UNUM_MONETARY_SEPARATOR_SYMBOL);
  nfi->currencyGroupSeparator = currency.Symbol(UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL);
  nfi->numberDecimalDigits = decimal.Attribute(UNUM_MAX_FRACTION_DIGITS, 3);
  nfi->currencyDecimalDigits = currency.Attribute(UNUM_MAX_FRACTION_DIGITS, 2);
  nfi->percentDecimalDigits = percent.Attribute(UNUM_MAX_FRACTION_DIGITS, 0);
  const int primary = decimal.Attribute(UNUM_GROUPING_SIZE, 3);
  const int secondary = decimal.Attribute(UNUM_SECONDARY_GROUPING_SIZE, 0);
  nfi->primaryGroupSize = primary;
  // ICU reports zero or less when all groups have the same size. Sizes 3 and 2 group 1234567 as
  // 12,34,567; with 3 and 0 the secondary becomes 3 and the result is 1,234,567.
  nfi->secondaryGroupSize = secondary > 0 ? secondary : primary;
  nfi->numberNegativePattern = PatternIndex(Subpatterns(decimal.Pattern()).second, NumberPatternKind::NumberNegative, 1);
  const auto cur = Subpatterns(currency.Pattern());
  nfi->currencyPositivePattern = PatternIndex(cur.first, NumberPatternKind::CurrencyPositive, 0);
  nfi->currencyNegativePattern = PatternIndex(cur.second, NumberPatternKind::CurrencyNegative, 1);
  const auto per = Subpatterns(percent.Pattern());
  nfi->percentPositivePattern = PatternIndex(per.first, NumberPatternKind::PercentPositive, 0);
  nfi->percentNegativePattern = PatternIndex(per.second, NumberPatternKind::PercentNegative, 0);
  nfi->isReadOnly = true;
  return nfi;
}

// ---- names --------------------------------------------------------------------

std::shared_ptr<const CultureData> MakeInvariantData() {
  auto d = std::make_shared<CultureData>();
  d->invariant = true;
  d->lcid = 127;
  // The invariant format is an object reached by reference and not owned here, so the shared
  // pointer gets a deleter that does nothing. A default deleter would try to free it.
  d->numberFormat = std::shared_ptr<const NumberFormatInfo>(&NumberFormatInfo::Invariant(), [](const NumberFormatInfo*) {});
  return d;
}

const std::shared_ptr<const CultureData>& InvariantData() {
  static const std::shared_ptr<const CultureData> data = MakeInvariantData();
  return data;
}

// 2 to 85 letters, digits, '-' and '_'; separators neither first, last nor
// doubled; at most one '_' (before a sort name).
bool IsWellFormedName(std::u16string_view name) {
  // The size test comes first, so the loop can look at name[i - 1] and i + 1 without further
  // checks: the separator test stops at i == 0 before it reads the previous character.
  if (name.size() < 2 || name.size() > 85) return false;
  int underscores = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    const bool sep = c == u'-' || c == u'_';
    const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!sep && !alnum) return false;
    if (sep && (i == 0 || i + 1 == name.size() || name[i - 1] == u'-' || name[i - 1] == u'_')) return false;
    if (c == u'_' && ++underscores > 1) return false;
  }
  return true;
}

// An ICU locale id as a culture name: "en_US" -> "en-US", "zh_Hans_CN" -> "zh-Hans-CN".
std::string NameOfIcuLocale(const std::string& icu) {
  // Keywords in the id would turn up in the tag as an extension, as in "de-DE-u-co-phonebk", so
  // ids that may carry a collation are stripped to their base before they come here. ICU writes
  // the root locale as "und", which is returned as the empty name.
  std::string tag = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_toLanguageTag(icu.c_str(), b, cap, false, s); });
  if (tag == "und") return {};
  return tag;
}

// Whether two ICU ids name one culture: the same language, script and region
// once the likely ones are filled in, and the region written in both or
// neither. "zh_TW" and "zh_Hant_TW", or "iw_IL" and "he_IL", are one; "en_150"
// and "en", or "ckb_IQ" and "ckb", are two.
bool SameCulture(const std::string& a, const std::string& b) {
  // Filling in likely subtags turns both "zh_TW" and "zh_Hant_TW" into "zh-Hant-TW". If ICU cannot
  // add any, the id is compared as it was given.
  auto likely = [](const std::string& icu) {
    const std::string full = IcuString([&](char* buf, int32_t cap, UErrorCode* s) { return uloc_addLikelySubtags(icu.c_str(), buf, cap, s); });
    return IcuString([&](char* buf, int32_t cap, UErrorCode* s) {
      return uloc_toLanguageTag(full.empty() ? icu.c_str() : full.c_str(), buf, cap, false, s);
    });
  };
  // The region is read from the unexpanded id. "en" and "en_US" expand to the same full tag, and
  // only this second comparison, empty against "US", keeps the neutral culture apart from the
  // specific one.
  auto region = [](const std::string& icu) {
    return IcuString([&](char* buf, int32_t cap, UErrorCode* s) { return uloc_getCountry(icu.c_str(), buf, cap, s); });
  };
  return likely(a) == likely(b) && region(a) == region(b);
}

// The service's identifier of a locale, 4096 when it has none of its own. ICU
// answers with the language's identifier for a region it has none for (9 for
// en-150, 1 for ar-001), an identifier that makes another culture: it counts
// only when it maps back to this one. 127 is the invariant culture's, which
// ICU also gives en-US-POSIX.
int32_t IdentifierOf(const std::string& icu) {
  const uint32_t lcid = uloc_getLCID(icu.c_str());
  if (lcid == 0 || lcid == 127) return 4096;
  // Traced for "en_150": ICU answers 9, 9 maps back to "en", the regions "" and "150" differ, and
  // the result is 4096.
  const std::string back = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getLocaleForLCID(lcid, b, cap, s); });
  if (back.empty() || !SameCulture(back, icu)) return 4096;
  return static_cast<int32_t>(lcid);
}

// Builds the full data for an ICU id without keywords, plus an optional sort. The collation goes
// into the id used for the identifier and the formats, while baseName and the parent come from the
// plain id, so "de-DE_phoneb" has the base name "de-DE" and the parent "de". Returns null when ICU
// finds no language or cannot form a name.
std::shared_ptr<const CultureData> DataOfIcu(const std::string& icuBase, std::u16string sortName, const char* collation) {
  std::string icu = icuBase;
  if (collation != nullptr) icu += std::string("@collation=") + collation;
  const std::string language = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getLanguage(icu.c_str(), b, cap, s); });
  if (language.empty() || language == "root") return nullptr;
  auto d = std::make_shared<CultureData>();
  d->icuLocale = icu;
  d->language = language;
  d->baseName = Utf8ToUtf16(NameOfIcuLocale(icuBase));
  if (d->baseName.empty()) return nullptr;
  d->name = sortName.empty() ? d->baseName : d->baseName + u"_" + sortName;
  const std::string region = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getCountry(icu.c_str(), b, cap, s); });
  d->neutral = region.empty();
  d->lcid = IdentifierOf(icu);
  const std::string parent = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getParent(icuBase.c_str(), b, cap, s); });
  d->parentName = Utf8ToUtf16(parent.empty() ? std::string() : NameOfIcuLocale(parent));
  d->numberFormat = IcuNumberFormat(icu);
  return d;
}

// The culture service's answer for a well-formed name, or null.
std::shared_ptr<const CultureData> DataFromService(std::u16string_view name) {
  std::u16string_view base = name;
  std::u16string sortName;
  const char* collation = nullptr;
  if (const size_t us = name.find(u'_'); us != std::u16string_view::npos) {
    base = name.substr(0, us);
    sortName = std::u16string(name.substr(us + 1));
    // An unknown sort name makes the whole name unknown; it is not dropped in favour of the plain
    // culture.
    collation = CollationOfSortName(AsciiLower(sortName));
    if (collation == nullptr) return nullptr;
  }
  const std::string tag = AsciiLower(base);
  int32_t parsed = 0;
  std::string icu = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_forLanguageTag(tag.c_str(), b, cap, &parsed, s); });
  // ICU may parse just a leading part of a tag and still succeed. Requiring the parsed length to
  // equal the tag length refuses names with a tail it did not understand.
  if (icu.empty() || parsed != static_cast<int32_t>(tag.size())) return nullptr;
  // A canonical form in another language is no answer for this name: ICU
  // reads "zh-CHT" as the extended language "cht" and makes it the language.
  const std::string language = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getLanguage(icu.c_str(), b, cap, s); });
  if (language != tag.substr(0, tag.find('-'))) return nullptr;
  return DataOfIcu(icu, std::move(sortName), collation);
}

// ---- process-wide state ----------------------------------------------------------

template <class Key, class Value>
class GuardedCache {
 public:
  std::shared_ptr<Value> Find(const Key& key) {
    std::lock_guard lock(mutex_);
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : it->second;
  }
  void Store(const Key& key, std::shared_ptr<Value> value) {
    std::lock_guard lock(mutex_);
    map_[key] = std::move(value);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    map_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<Key, std::shared_ptr<Value>> map_;
};

GuardedCache<std::u16string, const CultureData>& DataCache() {
  static GuardedCache<std::u16string, const CultureData> cache;
  return cache;
}
// Holds read-only cultures for single names and also for name pairs, whose keys contain U+FFFD.
GuardedCache<std::u16string, CultureInfo>& NameCache() {
  static GuardedCache<std::u16string, CultureInfo> cache;
  return cache;
}
GuardedCache<int32_t, CultureInfo>& LcidCache() {
  static GuardedCache<int32_t, CultureInfo> cache;
  return cache;
}

// Counts the changes that may give a thread's current culture another number
// format object: a process slot set, a culture's format replaced. Each thread
// keeps the format it last resolved with the count it read before resolving,
// and resolves again once the count moved (a thread's own culture, set only on
// that thread, clears its own copy). So the formatters of every number text
// read the current format without a lock.
std::atomic<uint64_t> gCurrentFormatChanges{0};

// Call this after the new value is visible. If the count moved first, a thread could read the new
// count, resolve the old format and then keep it as up to date.
void NoteCurrentFormatChange() { gCurrentFormatChanges.fetch_add(1, std::memory_order_release); }

// A thread's remembered format with the count read before it was resolved. It is used only while
// the two counts match.
struct ResolvedFormat {
  uint64_t changes = 0;
  std::shared_ptr<const NumberFormatInfo> format;  // null until resolved
};
thread_local ResolvedFormat tCurrentFormat;

// A process-wide culture slot, null until set.
class GuardedSlot {
 public:
  std::shared_ptr<CultureInfo> Get() {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void Set(std::shared_ptr<CultureInfo> value) {
    // Dropping the last reference destroys a culture and all it holds; keeping the old value here
    // means that work does not run while other threads wait for the slot.
    std::shared_ptr<CultureInfo> replaced;  // released after the lock is dropped
    {
      std::lock_guard lock(mutex_);
      replaced = std::exchange(value_, std::move(value));
    }
    NoteCurrentFormatChange();
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<CultureInfo> value_;
};

GuardedSlot& DefaultCulture() {
  static GuardedSlot slot;
  return slot;
}
GuardedSlot& DefaultUICulture() {
  static GuardedSlot slot;
  return slot;
}
GuardedSlot& UserDefault() {
  static GuardedSlot slot;
  return slot;
}

// Null until set on this thread. A null value sends the current-culture getters on to the process
// default.
thread_local std::shared_ptr<CultureInfo> tCurrentCulture;
thread_local std::shared_ptr<CultureInfo> tCurrentUICulture;

// Makes a culture's date format on first use. It is atomic because registration may happen while
// other threads ask for formats, and it may be null, in which case cultures have no date format.
std::atomic<CultureInfo::DateTimeFormatFactory> gDateTimeFormatFactory{&MakeCultureDateTimeFormat};

// Never returns, so callers can use their data right after the null check. The message key depends
// on whether the process runs in invariant mode, where every named culture is refused.
[[noreturn]] void ThrowNotFound(std::string_view paramName, const std::string& what) {
  const char* first = InvariantMode() ? "Argument_CultureNotSupportedInInvariantMode" : "Argument_CultureNotSupported";
  throw ArgumentException(ComposeArgumentMessage(first, paramName) + "\nArgument_CultureInvalidIdentifier, " + what);
}

// The culture data of a name, in the order of the name rules; null when none.
std::shared_ptr<const CultureData> GetData(std::u16string_view name, bool userOverride) {
  if (name.empty()) return InvariantData();
  // The two kinds of lookup get separate entries: "en-US" is stored as "en-us" with user overrides
  // and as "en-us*" without.
  const std::u16string key = AsciiLower16(name) + (userOverride ? u"" : u"*");
  if (auto hit = DataCache().Find(key)) return hit;
  if (name == u"C" || name == u"c") return InvariantData();
  // In invariant mode only the empty name and "C" get this far with an answer. The form is checked
  // before ICU sees the name, because ICU accepts more spellings than the rules here allow.
  if (InvariantMode() || !IsWellFormedName(name)) return nullptr;
  std::shared_ptr<const CultureData> data = DataFromService(name);
  if (!data) {
    const std::u16string lower = AsciiLower16(name);
    // The service refuses these two names through its language check, so they are built from
    // "zh-Hans" and "zh-Hant". The copy keeps the ICU id, identifier and formats of that culture,
    // takes the old name, and has the modern one as its parent: "zh-CHT" leads to "zh-Hant".
    if (lower == u"zh-chs" || lower == u"zh-cht") {
      auto base = DataFromService(lower == u"zh-chs" ? u"zh-Hans" : u"zh-Hant");
      if (base) {
        auto legacy = std::make_shared<CultureData>(*base);
        legacy->name = legacy->baseName = lower == u"zh-chs" ? u"zh-CHS" : u"zh-CHT";
        legacy->parentName = base->baseName;
        data = legacy;
      }
    }
  }
  // Only successful answers are stored. An unknown name is looked up in the service again each
  // time it is asked for.
  if (data) DataCache().Store(key, data);
  return data;
}

std::string LowerUtf8(std::u16string_view name) { return Utf16ToUtf8(AsciiLower16(name)); }

// A multiply-and-xor hash over the UTF-16 units, started from a seed drawn once per process. Equal
// texts hash alike within one run but differ between runs, so the value must not be stored or sent
// elsewhere.
int32_t StringHash(std::u16string_view text) {
  static const uint64_t seed = std::random_device{}() * 0x9E3779B97F4A7C15ull;
  uint64_t h = seed ^ 0xCBF29CE484222325ull;
  for (char16_t c : text) h = (h ^ c) * 0x100000001B3ull;
  return static_cast<int32_t>(h ^ (h >> 32));
}

}  // namespace

// Publishes an object made outside the lock; a racing thread's object is
// dropped and every caller gets the one stored first.
template <class T, class Make>
std::shared_ptr<T> MadeOnce(std::mutex& lock, std::shared_ptr<T>& slot, Make make) {
  {
    // The lock is free while make() runs, because the makers may call back into the same culture:
    // a date format factory receives the culture itself, and taking lazyLock_ twice on one thread
    // would deadlock.
    std::lock_guard guard(lock);
    if (slot) return slot;
  }
  std::shared_ptr<T> made = make();
  std::lock_guard guard(lock);
  if (!slot) slot = std::move(made);
  return slot;
}

// Gathers the ways of making CultureInfo objects that skip the name and identifier caches. Data
// handed to Make must not be null, since the members of CultureInfo dereference it unchecked.
struct CultureFactory {
  static std::shared_ptr<CultureInfo> Make(std::shared_ptr<const CultureData> data, bool userOverride, bool readOnly) {
    return std::make_shared<CultureInfo>(std::move(data), userOverride, readOnly);
  }
  // A culture of a name made anew, not cached (user overrides follow the flag).
  static std::shared_ptr<CultureInfo> New(std::u16string_view name, bool userOverride, bool readOnly) {
    auto data = GetData(name, userOverride);
    if (!data) ThrowNotFound("name", Utf16ToUtf8(name));
    return Make(std::move(data), userOverride, readOnly);
  }
  // The specific culture the service names for a neutral one.
  static std::u16string SpecificNameOf(const CultureData& data) {
    const std::string likely = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_addLikelySubtags(data.icuLocale.c_str(), b, cap, s); });
    const std::string region = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getCountry(likely.c_str(), b, cap, s); });
    if (likely.empty() || region.empty()) return {};
    const std::string plain = data.language + "_" + region;
    const std::string plainLikely = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_addLikelySubtags(plain.c_str(), b, cap, s); });
    const std::string base = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getBaseName(likely.c_str(), b, cap, s); });
    return Utf8ToUtf16(NameOfIcuLocale(plainLikely == base ? plain : base));
  }
  // Always gives a culture that is not neutral, or throws. An unknown name is tried once more with
  // just the part before its first '-', and a neutral result is replaced by its likely specific
  // culture. If no such culture is found, the result is a modifiable culture over the invariant
  // data.
  static std::shared_ptr<CultureInfo> Specific(std::u16string_view name) {
    std::shared_ptr<CultureInfo> culture;
    try {
      culture = New(name, true, false);
    } catch (const ArgumentException&) {
      const size_t dash = name.find(u'-');
      if (dash == std::u16string_view::npos) throw;
      culture = New(name.substr(0, dash), true, false);
    }
    if (!culture->IsNeutralCulture()) return culture;
    const std::u16string specific = SpecificNameOf(*culture->data_);
    if (!specific.empty()) {
      if (auto data = GetData(specific, true)) return Make(std::move(data), true, false);
    }
    return Make(InvariantData(), true, false);
  }
  static std::shared_ptr<CultureInfo> MakeUserDefault() {
    if (InvariantMode()) return CultureInfo::Invariant();
    const std::string icu = uloc_getDefault();
    const std::string lower = [&] {
      std::string s = icu;
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    }();
    // POSIX-style defaults stand for no particular culture, so they count as invariant. The
    // comparison is on lowered text since the spelling of the id can vary in case.
    if (icu.empty() || lower == "en_us_posix" || lower == "c" || lower == "posix") return CultureInfo::Invariant();
    const std::string base = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getBaseName(icu.c_str(), b, cap, s); });
    const std::u16string name = Utf8ToUtf16(NameOfIcuLocale(base));
    auto data = name.empty() ? nullptr : GetData(name, true);
    if (!data) return CultureInfo::Invariant();
    return Make(std::move(data), true, true);
  }
};

// ---- TextInfo ---------------------------------------------------------------------

char16_t TextInfo::ToUpper(char16_t c) const {
  // Turkic casing keeps dotted and dotless letters apart: 'i' becomes U+0130 and U+0131 becomes
  // 'I'. All other characters follow the invariant mapping.
  if (turkic_ && (c == u'i' || c == 0x131)) return c == u'i' ? 0x130 : u'I';
  return StringHelper::ToUpperInvariant(c);
}

char16_t TextInfo::ToLower(char16_t c) const {
  // The reverse of ToUpper for the Turkic pairs: 'I' becomes U+0131 and U+0130 becomes 'i'.
  if (turkic_ && (c == u'I' || c == 0x130)) return c == u'I' ? 0x131 : u'i';
  return StringHelper::ToLowerInvariant(c);
}

// ---- CultureInfo ------------------------------------------------------------------

CultureInfo::CultureInfo(std::shared_ptr<const CultureData> data, bool useUserOverride, bool readOnly)
    : data_(std::move(data)), useUserOverride_(useUserOverride), readOnly_(readOnly) {}

CultureInfo::~CultureInfo() = default;

// One read-only object for the whole process, made on the first call and not affected by
// ClearCachedData.
const std::shared_ptr<CultureInfo>& CultureInfo::Invariant() {
  static const std::shared_ptr<CultureInfo> invariant = CultureFactory::Make(InvariantData(), false, true);
  return invariant;
}

// Returns a shared read-only culture, so callers who want to change something need Clone(). The
// cache key is lowered, which makes "en-us" and "EN-US" give the same object.
std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(std::u16string_view name) {
  const std::u16string key = AsciiLower16(name);
  if (auto hit = NameCache().Find(key)) return hit;
  auto data = GetData(name, false);
  if (!data) ThrowNotFound("name", Utf16ToUtf8(name));
  auto culture = CultureFactory::Make(std::move(data), false, true);
  NameCache().Store(key, culture);
  return culture;
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(int32_t lcid) {
  if (lcid <= 0) throw ArgumentOutOfRangeException("culture", "ArgumentOutOfRange_NeedPosNum");
  if (auto hit = LcidCache().Find(lcid)) return hit;
  auto notFound = [lcid] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(lcid));
    ThrowNotFound("culture", std::to_string(lcid) + " (0x" + hex + ")");
  };
  // These values name no single culture and are refused before ICU is asked. 4096, for one, is
  // what every culture without its own identifier reports, so the comparison with data->lcid below
  // could not tell them apart. The message for it reads "4096 (0x1000)".
  if (lcid == 1024 || lcid == 2048 || lcid == 3072 || lcid == 4096) notFound();
  std::shared_ptr<const CultureData> data;
  if (lcid == 127) {
    data = InvariantData();
  } else if (!InvariantMode()) {
    const std::string icu = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getLocaleForLCID(static_cast<uint32_t>(lcid), b, cap, s); });
    if (!icu.empty()) {
      // The ICU id may include a collation. "de_DE@collation=phonebook" is split into the base
      // name "de-DE" and a sort name, and the two are joined with '_' into the form that GetData
      // understands.
      std::string base = IcuString([&](char* b, int32_t cap, UErrorCode* s) { return uloc_getBaseName(icu.c_str(), b, cap, s); });
      std::u16string name = Utf8ToUtf16(NameOfIcuLocale(base));
      if (const char* sort = SortNameOfIcuLocale(icu)) name += u"_" + Utf8ToUtf16(sort);
      if (!name.empty()) data = GetData(name, false);
    }
  }
  // ICU ignores bits it does not know (0x40000409 comes back as "en") and
  // answers a region it has none for with the language: only the culture
  // whose own identifier this is counts.
  if (!data || data->lcid != lcid) notFound();
  auto culture = CultureFactory::Make(std::move(data), false, true);
  LcidCache().Store(lcid, culture);
  return culture;
}

// Combines the first culture's names and formats with the second one's comparison and casing. The
// fields are filled in before the culture enters the cache, because after that other threads may
// be reading it.
std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(std::u16string_view name, std::u16string_view altName) {
  // U+FFFD is not allowed in a well-formed name, so a key stored for a pair cannot equal one
  // stored for a single name in the same cache.
  const std::u16string key = AsciiLower16(name) + u"\uFFFD" + AsciiLower16(altName);
  if (auto hit = NameCache().Find(key)) return hit;
  auto data = GetData(name, false);
  auto altData = GetData(altName, false);
  if (!data || !altData) {
    throw ArgumentException(ComposeArgumentMessage(
        "Argument_OneOfCulturesNotSupported, " + LowerUtf8(name) + ", " + LowerUtf8(altName), "name/altName"));
  }
  auto culture = CultureFactory::Make(std::move(data), false, true);
  auto alt = GetCultureInfo(altName);
  culture->compareInfo_ = alt->GetCompareInfo();
  // Copied so that marking it read-only affects this culture alone; the compare info is shared
  // with the alternative culture as it is.
  auto text = std::make_shared<TextInfo>(*alt->GetTextInfo());
  text->MakeReadOnly();
  culture->textInfo_ = std::move(text);
  NameCache().Store(key, culture);
  return culture;
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfoByIetfLanguageTag(std::u16string_view name) {
  auto refuse = [&] {
    throw ArgumentException(ComposeArgumentMessage("Argument_CultureIetfNotSupported, " + Utf16ToUtf8(name), "name"));
  };
  if (name == u"zh-CHT" || name == u"zh-CHS") refuse();
  auto culture = GetCultureInfo(name);
  // Identifiers above 0xFFFF do not fit in 16 bits and are refused here together with 1034, after
  // the lookup has succeeded.
  if (culture->LCID() > 0xFFFF || culture->LCID() == 1034) refuse();
  return culture;
}

std::shared_ptr<CultureInfo> CultureInfo::CreateSpecificCulture(std::u16string_view name) {
  return CultureFactory::Specific(name);
}

std::vector<std::shared_ptr<CultureInfo>> CultureInfo::GetCultures(int32_t types) {
  // Accepts only the low seven bits, and at least one of them. Bits other than neutral and
  // specific pass the check but select nothing, so on their own they give an empty list.
  if (types <= 0 || (types & ~0x7F) != 0)
    throw ArgumentOutOfRangeException("types", "ArgumentOutOfRange_Range");
  std::vector<std::shared_ptr<CultureInfo>> out;
  const bool neutral = (types & culture_types::kNeutral) != 0;
  const bool specific = (types & culture_types::kSpecific) != 0;
  if (!neutral && !specific) return out;
  if (InvariantMode()) {
    out.push_back(CultureFactory::Make(InvariantData(), false, false));
    return out;
  }
  // The invariant culture is listed with the neutral ones, although its own IsNeutralCulture()
  // returns false.
  if (neutral) out.push_back(Invariant());
  const int32_t count = uloc_countAvailable();
  for (int32_t i = 0; i < count; ++i) {
    const std::u16string name = Utf8ToUtf16(NameOfIcuLocale(uloc_getAvailable(i)));
    if (name.empty()) continue;
    std::shared_ptr<CultureInfo> culture;
    // Some ids in ICU's list have no culture under the name rules here, for instance when the
    // canonical language differs. They are left out instead of ending the enumeration.
    try {
      culture = GetCultureInfo(name);
    } catch (const ArgumentException&) {
      continue;
    }
    if (culture->IsNeutralCulture() ? neutral : specific) out.push_back(std::move(culture));
  }
  return out;
}

// Made on first use and then kept in the process slot. Threads that arrive together may each make
// one; the slot keeps the last one set.
std::shared_ptr<CultureInfo> CultureInfo::InstalledUICulture() {
  if (auto culture = UserDefault().Get()) return culture;
  auto made = CultureFactory::MakeUserDefault();
  UserDefault().Set(made);
  return made;
}

std::shared_ptr<CultureInfo> CultureInfo::CurrentCulture() {
  if (tCurrentCulture) return tCurrentCulture;
  if (auto culture = DefaultCulture().Get()) return culture;
  return InstalledUICulture();
}

void CultureInfo::SetCurrentCulture(std::shared_ptr<CultureInfo> culture) {
  if (!culture) throw ArgumentNullException("value");
  tCurrentCulture = std::move(culture);
  // Only this thread is affected, so dropping its own resolved format is enough. Bumping the
  // global count would make every other thread resolve again for nothing.
  tCurrentFormat.format.reset();
}

namespace {
// Checks the full name including any sort suffix, and throws at the first character that is not a
// letter, digit, '-' or '_'. The letter test is ICU's and covers more than ASCII. The invariant
// culture's empty name passes.
void CheckResourceName(const CultureInfo& culture) {
  for (char16_t c : culture.ToString()) {
    if (!(u_isalnum(c) || c == u'-' || c == u'_'))
      throw ArgumentException("Argument_InvalidResourceCultureName, " + Utf16ToUtf8(culture.ToString()));
  }
}
}  // namespace

std::shared_ptr<CultureInfo> CultureInfo::CurrentUICulture() {
  if (tCurrentUICulture) return tCurrentUICulture;
  if (auto culture = DefaultUICulture().Get()) return culture;
  return InstalledUICulture();
}

void CultureInfo::SetCurrentUICulture(std::shared_ptr<CultureInfo> culture) {
  if (!culture) throw ArgumentNullException("value");
  CheckResourceName(*culture);
  tCurrentUICulture = std::move(culture);
}

std::shared_ptr<CultureInfo> CultureInfo::DefaultThreadCurrentCulture() { return DefaultCulture().Get(); }
void CultureInfo::SetDefaultThreadCurrentCulture(std::shared_ptr<CultureInfo> culture) {
  // Null is accepted and empties the slot, so threads without a culture of their own go back to
  // the user default.
  DefaultCulture().Set(std::move(culture));
}
std::shared_ptr<CultureInfo> CultureInfo::DefaultThreadCurrentUICulture() { return DefaultUICulture().Get(); }
void CultureInfo::SetDefaultThreadCurrentUICulture(std::shared_ptr<CultureInfo> culture) {
  if (culture) CheckResourceName(*culture);
  DefaultUICulture().Set(std::move(culture));
}

// Cultures already handed out stay valid, since their holders share ownership. The data cache is
// emptied before the user default is made again, so that the new default is built from fresh ICU
// data.
void CultureInfo::ClearCachedData() {
  NameCache().Clear();
  LcidCache().Clear();
  DataCache().Clear();
  UserDefault().Set(CultureFactory::MakeUserDefault());
}

std::u16string CultureInfo::Name() const { return data_->baseName; }
std::u16string CultureInfo::ToString() const { return data_->name; }

std::u16string CultureInfo::IetfLanguageTag() const {
  if (data_->baseName == u"zh-CHT") return u"zh-Hant";
  if (data_->baseName == u"zh-CHS") return u"zh-Hans";
  return data_->baseName;
}

namespace {
constexpr char16_t kInvariantName[] = u"Invariant Language (Invariant Country)";

std::u16string DisplayNameIn(const CultureData& data, const std::string& displayLocale) {
  return IcuUString([&](UChar* b, int32_t cap, UErrorCode* s) {
    return uloc_getDisplayName(data.icuLocale.c_str(), displayLocale.c_str(), b, cap, s);
  });
}
}  // namespace

std::u16string CultureInfo::DisplayName() const {
  if (data_->invariant) return NativeName();
  const auto ui = CurrentUICulture();
  // The invariant culture has an empty ICU id, so English serves as the display language in its
  // place.
  std::string displayLocale = ui->IsInvariant() ? "en" : ui->IcuLocale();
  std::u16string name = DisplayNameIn(*data_, displayLocale);
  // For a neutral culture without a full display name, the name of the language alone is a fair
  // answer. A specific culture would lose its region that way, so it keeps the empty result.
  if (name.empty() && data_->neutral) {
    name = IcuUString([&](UChar* b, int32_t cap, UErrorCode* s) {
      return uloc_getDisplayLanguage(data_->icuLocale.c_str(), displayLocale.c_str(), b, cap, s);
    });
  }
  return name;
}

std::u16string CultureInfo::NativeName() const {
  if (data_->invariant) return kInvariantName;
  return DisplayNameIn(*data_, data_->icuLocale);
}

std::u16string CultureInfo::EnglishName() const {
  if (data_->invariant) return kInvariantName;
  return DisplayNameIn(*data_, "en");
}

std::u16string CultureInfo::TwoLetterISOLanguageName() const {
  if (data_->invariant) return u"iv";
  return Utf8ToUtf16(data_->language);
}

std::u16string CultureInfo::ThreeLetterISOLanguageName() const {
  if (data_->invariant) return u"ivl";
  return Utf8ToUtf16(uloc_getISO3Language(data_->icuLocale.c_str()));
}

// The table is searched by base name, so a sort suffix makes no difference; "ZZZ" is the answer
// for names the table lacks.
std::u16string CultureInfo::ThreeLetterWindowsLanguageName() const {
  if (data_->invariant) return u"IVL";
  const char* code = WindowsLanguageNameOf(Utf16ToUtf8(data_->baseName));
  return Utf8ToUtf16(code != nullptr ? code : "ZZZ");
}

int32_t CultureInfo::LCID() const { return data_->lcid; }
int32_t CultureInfo::KeyboardLayoutId() const {
  return data_->lcid == 3072 || data_->lcid == 4096 ? 1033 : data_->lcid;
}
bool CultureInfo::IsNeutralCulture() const { return data_->neutral; }
int32_t CultureInfo::CultureTypes() const {
  int32_t types = data_->neutral ? culture_types::kNeutral : culture_types::kSpecific;
  if (data_->lcid == 3072 || data_->lcid == 4096) types |= culture_types::kUserCustom;
  return types;
}
bool CultureInfo::IsInvariant() const { return data_->invariant; }
const std::string& CultureInfo::IcuLocale() const { return data_->icuLocale; }

// Made once and then kept, with the same override and read-only flags as this culture. The
// invariant culture is its own parent, so a loop that walks upwards has to stop at IsInvariant()
// and not wait for null.
std::shared_ptr<CultureInfo> CultureInfo::Parent() {
  return MadeOnce(lazyLock_, parent_, [this]() -> std::shared_ptr<CultureInfo> {
    if (data_->invariant) return Invariant();
    std::u16string name = data_->parentName;
    const std::u16string& own = data_->baseName;
    // Chinese regions get a script level in between that ICU's plain parent leaves out: "zh-TW"
    // leads to "zh-Hant" and "zh-CN" to "zh-Hans", not straight to "zh".
    if (name == u"zh") {
      if (own == u"zh-CN" || own == u"zh-SG") name = u"zh-Hans";
      else if (own == u"zh-HK" || own == u"zh-MO" || own == u"zh-TW") name = u"zh-Hant";
    }
    // Matches names such as "zh-Hant-TW", where index 6 holds the 't' or 's' that ends the script
    // and index 7 the dash before the region. The length test comes first, so these positions
    // exist.
    if (own.size() > 8 && own.substr(2, 4) == u"-Han" && own[7] == u'-' && (own[6] == u't' || own[6] == u's'))
      name = own[6] == u't' ? u"zh-Hant" : u"zh-Hans";
    if (!name.empty()) {
      if (auto data = GetData(name, useUserOverride_)) return CultureFactory::Make(std::move(data), useUserOverride_, readOnly_);
    }
    return Invariant();
  });
}

// Chooses English for languages the table marks as unfit for a console, otherwise the culture
// itself, and makes the result specific and read-only. A name that cannot be resolved gives the
// invariant culture and no exception.
std::shared_ptr<CultureInfo> CultureInfo::GetConsoleFallbackUICulture() {
  return MadeOnce(lazyLock_, consoleFallback_, [this]() -> std::shared_ptr<CultureInfo> {
    if (data_->invariant) return Invariant();
    const std::u16string name = ConsoleFallsBackToEnglish(data_->language) ? std::u16string(u"en") : data_->name;
    try {
      return ReadOnly(CultureFactory::Specific(name));
    } catch (const ArgumentException&) {
      return Invariant();
    }
  });
}

std::shared_ptr<CompareInfo> CultureInfo::GetCompareInfo() {
  std::lock_guard lock(lazyLock_);
  // Made from the name with its sort suffix, which is how "de-DE" and "de-DE_phoneb" come to
  // differ in Equals although Name() is the same for both.
  if (!compareInfo_) compareInfo_ = std::make_shared<CompareInfo>(data_->name);
  return compareInfo_;
}

std::shared_ptr<TextInfo> CultureInfo::GetTextInfo() {
  std::lock_guard lock(lazyLock_);
  if (!textInfo_) {
    textInfo_ = std::make_shared<TextInfo>(data_->name, data_->language == "tr" || data_->language == "az");
    if (readOnly_) textInfo_->MakeReadOnly();
  }
  return textInfo_;
}

std::shared_ptr<NumberFormatInfo> CultureInfo::NumberFormat() {
  std::lock_guard lock(lazyLock_);
  if (!numberFormat_) {
    // A private copy, so changing the format of a modifiable culture leaves other cultures with
    // the same data untouched. The flag follows this culture, not the shared original, which may
    // be marked read-only.
    numberFormat_ = std::make_shared<NumberFormatInfo>(*data_->numberFormat);
    numberFormat_->isReadOnly = readOnly_;
  }
  return numberFormat_;
}

void CultureInfo::SetNumberFormat(std::shared_ptr<NumberFormatInfo> format) {
  if (!format) throw ArgumentNullException("value");
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  {
    std::lock_guard lock(lazyLock_);
    numberFormat_ = std::move(format);
  }
  // Comes after the new format is stored and the lock released. Threads that had resolved the old
  // format see the count move and fetch this one on their next read.
  NoteCurrentFormatChange();
}

void CultureInfo::RegisterDateTimeFormatFactory(DateTimeFormatFactory factory) { gDateTimeFormatFactory = factory; }

std::shared_ptr<CultureFormatObject> CultureInfo::DateTimeFormat() {
  // Read once into a local, so the null test and the later call use the same factory even if
  // another is registered in between. A new registration has no effect on cultures whose date
  // format is already made.
  const DateTimeFormatFactory factory = gDateTimeFormatFactory;
  if (factory == nullptr) return nullptr;
  return MadeOnce(lazyLock_, dateTimeFormat_, [&] { return factory(*this); });
}

void CultureInfo::SetDateTimeFormat(std::shared_ptr<CultureFormatObject> format) {
  if (!format) throw ArgumentNullException("value");
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  // No change count is needed here, because threads remember only the number format of the current
  // culture.
  std::lock_guard lock(lazyLock_);
  dateTimeFormat_ = std::move(format);
}

// Compares the base name and the compare info's name, not the formats or the read-only state, so a
// clone with changed number formats still equals its source.
bool CultureInfo::Equals(const CultureInfo& other) {
  if (this == &other) return true;
  return data_->baseName == other.data_->baseName &&
         GetCompareInfo()->Name() == const_cast<CultureInfo&>(other).GetCompareInfo()->Name();
}

int32_t CultureInfo::GetHashCode() {
  // Hashes the same two names that Equals compares, so equal cultures get equal hashes. The sum is
  // taken in unsigned arithmetic, where overflow wraps; signed overflow would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(StringHash(data_->baseName)) +
                              static_cast<uint32_t>(StringHash(GetCompareInfo()->Name())));
}

// Gives a modifiable culture whatever the state of the source. Formats are copied from the
// source's current ones, including replaced ones, while the compare info is shared. The parent and
// the console fallback are not carried over and are made again on demand.
std::shared_ptr<CultureInfo> CultureInfo::Clone() {
  auto copy = CultureFactory::Make(data_, useUserOverride_, false);
  auto nfi = std::make_shared<NumberFormatInfo>(*NumberFormat());
  nfi->isReadOnly = false;
  copy->numberFormat_ = std::move(nfi);
  const auto text = GetTextInfo();
  // Built from name and casing flag instead of copied, so a read-only mark on the source's text
  // info does not carry over.
  copy->textInfo_ = std::make_shared<TextInfo>(text->CultureName(), text->IsTurkic());
  copy->compareInfo_ = GetCompareInfo();
  if (auto dtf = DateTimeFormat()) copy->dateTimeFormat_ = dtf->CopyFor(false);
  return copy;
}

// A culture that is already read-only is returned as it is. Otherwise the result is a snapshot:
// later changes to the original's number format do not reach it, because the formats are copied
// before they are marked.
std::shared_ptr<CultureInfo> CultureInfo::ReadOnly(const std::shared_ptr<CultureInfo>& culture) {
  if (!culture) throw ArgumentNullException("ci");
  if (culture->readOnly_) return culture;
  auto copy = CultureFactory::Make(culture->data_, culture->useUserOverride_, true);
  auto nfi = std::make_shared<NumberFormatInfo>(*culture->NumberFormat());
  nfi->isReadOnly = true;
  copy->numberFormat_ = std::move(nfi);
  auto text = std::make_shared<TextInfo>(*culture->GetTextInfo());
  text->MakeReadOnly();
  copy->textInfo_ = std::move(text);
  copy->compareInfo_ = culture->GetCompareInfo();
  if (auto dtf = culture->DateTimeFormat()) copy->dateTimeFormat_ = dtf->CopyFor(true);
  return copy;
}

// The number format's own unit cannot ask for the current culture without the
// two including each other, so this one member of it lives with the cultures.
NumberFormatInfo NumberFormatInfo::Current() { return *CurrentShared(); }

namespace {

// The thread's resolved current format, resolved again when the count moved.
const std::shared_ptr<const NumberFormatInfo>& ResolvedCurrentFormat() {
  // The count is read before resolving: a change racing the resolution leaves
  // an older count beside the format, and the next call resolves again.
  const uint64_t changes = gCurrentFormatChanges.load(std::memory_order_acquire);
  ResolvedFormat& resolved = tCurrentFormat;
  // Resolving can move the count by itself. On the first use in a process the count is read as 0,
  // making the user default raises it to 1, and the format is stored with 0. The next call sees 1,
  // resolves once more, and from then on the thread reads its copy without a lock.
  if (!resolved.format || resolved.changes != changes) {
    std::shared_ptr<const NumberFormatInfo> format = CultureInfo::CurrentCulture()->NumberFormat();
    resolved.changes = changes;
    resolved.format = std::move(format);
  }
  return resolved.format;
}

}  // namespace

// Returns an owning pointer, for callers that keep the format beyond the present call.
std::shared_ptr<const NumberFormatInfo> NumberFormatInfo::CurrentShared() { return ResolvedCurrentFormat(); }

// Skips the reference count. The reference holds only until this thread resolves again or sets its
// current culture, so it must not be stored.
const NumberFormatInfo& NumberFormatInfo::CurrentForCall() { return *ResolvedCurrentFormat(); }

}  // namespace nelto
