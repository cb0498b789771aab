// Cultures: names, identifiers, number formats and casing rules over ICU, the
// invariant culture, and the current cultures of threads.
//
// Cultures are shared objects. Every holder (a handle, a cache, a thread's
// current culture, the process defaults) keeps a shared_ptr, so a thread that
// replaces a default never leaves another holding a dangling culture; the
// process-wide slots are guarded.
//
// NELTO_GLOBALIZATION_INVARIANT=1 (or true) in the environment at the first
// culture operation selects the invariant mode: no locale data, only the
// invariant culture, every other culture refused.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object.h"

namespace nelto {

class CultureInfo;
class NumberFormatInfo;
struct CultureData;

// The comparison rules of a culture; only its name matters to equality.
class CompareInfo final : public Object {
 public:
  explicit CompareInfo(std::u16string name) : name_(std::move(name)) {}
  const std::u16string& Name() const { return name_; }

 private:
  std::u16string name_;
};

// The casing rules of a culture: simple one-unit mappings. Turkish and
// Azerbaijani pair i with U+0130 and U+0131 with I; every other culture, and
// the invariant one, leaves U+0130 and U+0131 as they are.
class TextInfo final : public Object {
 public:
  TextInfo(std::u16string cultureName, bool turkic) : cultureName_(std::move(cultureName)), turkic_(turkic) {}
  char16_t ToUpper(char16_t c) const;
  char16_t ToLower(char16_t c) const;
  const std::u16string& CultureName() const { return cultureName_; }
  bool IsTurkic() const { return turkic_; }
  bool IsReadOnly() const { return readOnly_; }
  void MakeReadOnly() { readOnly_ = true; }

 private:
  std::u16string cultureName_;
  bool turkic_;
  bool readOnly_ = false;
};

// What a culture keeps beside its number format and that other modules define
// (the date-time format): copied by Clone, made read-only by ReadOnly.
class CultureFormatObject : public Object {
 public:
  virtual std::shared_ptr<CultureFormatObject> CopyFor(bool readOnly) const = 0;
};

// The date-time format a culture gets when no other factory was registered;
// defined with the date-time format, named here so that it is always linked.
std::shared_ptr<CultureFormatObject> MakeCultureDateTimeFormat(CultureInfo& culture);

namespace culture_types {
inline constexpr int32_t kNeutral = 1;
inline constexpr int32_t kSpecific = 2;
inline constexpr int32_t kInstalledWin32 = 4;
inline constexpr int32_t kAll = 7;
inline constexpr int32_t kUserCustom = 8;
}  // namespace culture_types

class CultureInfo final : public Object {
 public:
  // ---- making cultures (all may fail with the culture-not-found message) ----
  // The cached read-only culture of a name (ASCII case ignored).
  static std::shared_ptr<CultureInfo> GetCultureInfo(std::u16string_view name);
  // The cached read-only culture of an identifier.
  static std::shared_ptr<CultureInfo> GetCultureInfo(int32_t lcid);
  // The data of name with the comparison and casing rules of altName.
  static std::shared_ptr<CultureInfo> GetCultureInfo(std::u16string_view name, std::u16string_view altName);
  static std::shared_ptr<CultureInfo> GetCultureInfoByIetfLanguageTag(std::u16string_view name);
  // A new writable specific culture following user settings.
  static std::shared_ptr<CultureInfo> CreateSpecificCulture(std::u16string_view name);
  static const std::shared_ptr<CultureInfo>& Invariant();
  static std::vector<std::shared_ptr<CultureInfo>> GetCultures(int32_t types);

  // ---- current cultures ----------------------------------------------------
  // Never null: the thread's own, else the process default, else the user default.
  static std::shared_ptr<CultureInfo> CurrentCulture();
  static void SetCurrentCulture(std::shared_ptr<CultureInfo> culture);  // null fails
  static std::shared_ptr<CultureInfo> CurrentUICulture();
  static void SetCurrentUICulture(std::shared_ptr<CultureInfo> culture);  // null fails; name checked
  static std::shared_ptr<CultureInfo> DefaultThreadCurrentCulture();       // may be null
  static void SetDefaultThreadCurrentCulture(std::shared_ptr<CultureInfo> culture);  // null clears
  static std::shared_ptr<CultureInfo> DefaultThreadCurrentUICulture();
  static void SetDefaultThreadCurrentUICulture(std::shared_ptr<CultureInfo> culture);
  // The user default culture: the system's locale (LANG and friends), the
  // invariant culture under C or POSIX.
  static std::shared_ptr<CultureInfo> InstalledUICulture();
  // Drops every process-wide cache and makes the user default anew.
  static void ClearCachedData();

  // ---- what a culture tells ------------------------------------------------
  std::u16string Name() const;      // without a sort suffix
  std::u16string ToString() const;  // as made, sort suffix included
  std::u16string IetfLanguageTag() const;
  std::u16string DisplayName() const;  // in the current UI culture's language
  std::u16string NativeName() const;
  std::u16string EnglishName() const;
  std::u16string TwoLetterISOLanguageName() const;
  std::u16string ThreeLetterISOLanguageName() const;
  std::u16string ThreeLetterWindowsLanguageName() const;
  int32_t LCID() const;
  int32_t KeyboardLayoutId() const;
  bool IsNeutralCulture() const;
  int32_t CultureTypes() const;
  bool UseUserOverride() const { return useUserOverride_; }
  bool IsReadOnly() const { return readOnly_; }
  bool IsInvariant() const;
  // The ICU locale id behind the culture ("en_US", "" for the invariant one),
  // for modules that ask ICU for more of its data (dates, calendars).
  const std::string& IcuLocale() const;

  std::shared_ptr<CultureInfo> Parent();
  std::shared_ptr<CultureInfo> GetConsoleFallbackUICulture();
  std::shared_ptr<CompareInfo> GetCompareInfo();
  std::shared_ptr<TextInfo> GetTextInfo();

  // Made on first request; read-only when the culture is.
  std::shared_ptr<NumberFormatInfo> NumberFormat();
  // Fails with "ArgumentNull_Generic" for null, "InvalidOperation_ReadOnly" on a read-only culture.
  void SetNumberFormat(std::shared_ptr<NumberFormatInfo> format);

  // The date-time format lives in another module: it registers the function
  // that makes one for a culture (made on first request, like the number
  // format, and made read-only by the factory when the culture is).
  using DateTimeFormatFactory = std::shared_ptr<CultureFormatObject> (*)(CultureInfo& culture);
  static void RegisterDateTimeFormatFactory(DateTimeFormatFactory factory);
  std::shared_ptr<CultureFormatObject> DateTimeFormat();  // null when no module registered
  void SetDateTimeFormat(std::shared_ptr<CultureFormatObject> format);  // same checks as SetNumberFormat

  bool Equals(const CultureInfo& other);
  int32_t GetHashCode();
  std::shared_ptr<CultureInfo> Clone();
  static std::shared_ptr<CultureInfo> ReadOnly(const std::shared_ptr<CultureInfo>& culture);

  // Not for callers: cultures are made by the functions above.
  CultureInfo(std::shared_ptr<const CultureData> data, bool useUserOverride, bool readOnly);
  ~CultureInfo() override;

 private:
  std::shared_ptr<const CultureData> data_;
  bool useUserOverride_;
  bool readOnly_;
  std::mutex lazyLock_;  // guards the objects made on first request
  std::shared_ptr<NumberFormatInfo> numberFormat_;
  std::shared_ptr<CultureFormatObject> dateTimeFormat_;
  std::shared_ptr<CompareInfo> compareInfo_;
  std::shared_ptr<TextInfo> textInfo_;
  std::shared_ptr<CultureInfo> parent_;
  std::shared_ptr<CultureInfo> consoleFallback_;

  friend struct CultureFactory;
};

}  // namespace nelto
