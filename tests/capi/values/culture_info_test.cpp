// The CultureInfo family through its exports: the invariant culture's fixed
// data, real cultures against ICU queried here, lookups and their failures,
// current cultures per thread and process, and the user default culture of a
// child process under LANG.
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <unistd.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <atomic>
#include <thread>
#include <vector>

#include "capi/runtime.h"
#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "foundation/utf.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

using CultureTest = ValuesTest;

// Checks cultures from both sides: exports are called through handles, and the results for real
// cultures are compared with ICU's own answers in the same process, so those expectations follow
// the ICU library in use. The invariant culture, error messages and caching rules are held against
// fixed values instead. Where a test needs object identity or number format fields,
// HandleTable::Find leads from the handle to the shared object. Current and default cultures
// outlive a test, so tests that change them finish by setting the invariant culture and clearing
// the defaults. LANG is covered by starting this same program as a child that runs a single probe
// test and prints what it found.
std::string IcuSymbol(const char* locale, UNumberFormatSymbol symbol, UNumberFormatStyle style = UNUM_DECIMAL) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UNumberFormat, void (*)(UNumberFormat*)> f(unum_open(style, nullptr, 0, locale, nullptr, &status), unum_close);
  UChar buf[64];
  // The returned length bounds the string built below, so the unused rest of the buffer stays out
  // of it.
  const int32_t n = unum_getSymbol(f.get(), symbol, buf, 64, &status);
  return nelto::Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buf), static_cast<size_t>(n)));
}

// Gives the name of one locale written in the language of another: fr_FR in "en" is the English
// name, and fr_FR in fr_FR the native one.
std::string IcuDisplayName(const char* locale, const char* in) {
  UErrorCode status = U_ZERO_ERROR;
  UChar buf[256];
  const int32_t n = uloc_getDisplayName(locale, in, buf, 256, &status);
  return nelto::Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(buf), static_cast<size_t>(n)));
}

TEST_F(CultureTest, TheInvariantCultureHasFixedData) {
  const NeltoHandle inv = CultureInfo_get_InvariantCulture(slot());
  EXPECT_EQ(Take(CultureInfo_get_Name(inv, slot())), "");
  EXPECT_EQ(CultureInfo_get_LCID(inv, slot()), 127);
  // The invariant culture counts as specific, with the same value as the real country cultures,
  // although it sits at the root of every parent chain walked here.
  EXPECT_EQ(CultureInfo_get_CultureTypes(inv, slot()), 2);
  EXPECT_EQ(CultureInfo_get_IsNeutralCulture(inv, slot()), 0);
  EXPECT_EQ(CultureInfo_get_IsReadOnly(inv, slot()), 1);
  EXPECT_EQ(CultureInfo_get_UseUserOverride(inv, slot()), 0);
  // The three exports share one signature, which lets a single list of function pointers drive the
  // loop.
  for (auto* get : {CultureInfo_get_DisplayName, CultureInfo_get_NativeName, CultureInfo_get_EnglishName})
    EXPECT_EQ(Take(get(inv, slot())), "Invariant Language (Invariant Country)");
  EXPECT_EQ(Take(CultureInfo_get_TwoLetterISOLanguageName(inv, slot())), "iv");
  EXPECT_EQ(Take(CultureInfo_get_ThreeLetterISOLanguageName(inv, slot())), "ivl");
  EXPECT_EQ(Take(CultureInfo_get_ThreeLetterWindowsLanguageName(inv, slot())), "IVL");
  // The root is its own parent, so code that walks up the chain must stop at the invariant culture
  // and not wait for handle 0. Equals is used because two handles can stand for one culture.
  EXPECT_EQ(CultureInfo_Equals(CultureInfo_get_Parent(inv, slot()), inv, slot()), 1);
  const auto& nfi = *nelto::CultureInfo::Invariant()->NumberFormat();
  EXPECT_EQ(nfi.decimalSeparator, ".");
  EXPECT_EQ(nfi.groupSeparator, ",");
  EXPECT_EQ(nfi.nanSymbol, "NaN");
  EXPECT_EQ(nfi.positiveInfinitySymbol, "Infinity");
  EXPECT_FALSE(slot.Failed());
}

TEST_F(CultureTest, RealCulturesCarryIcusData) {
  struct Case {
    const wchar_t* name;
    const char* icu;
    // Written out by hand, since the code cannot be derived from the language alone: de-CH is DES.
    const char* windows;
  } cases[] = {{L"en-US", "en_US", "ENU"}, {L"fr-FR", "fr_FR", "FRA"}, {L"de-CH", "de_CH", "DES"},
               {L"sv-SE", "sv_SE", "SVE"}, {L"ja-JP", "ja_JP", "JPN"}, {L"ar-SA", "ar_SA", "ARA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icu);
    const NeltoHandle ci = CultureInfo_GetCultureInfoN(c.name, slot());
    // Without a culture the remaining checks would only repeat the same failure, so the test ends
    // here.
    ASSERT_FALSE(slot.Failed()) << slot.Text();
    EXPECT_EQ(CultureInfo_get_LCID(ci, slot()), static_cast<int32_t>(uloc_getLCID(c.icu)));
    EXPECT_EQ(Take(CultureInfo_get_EnglishName(ci, slot())), IcuDisplayName(c.icu, "en"));
    // Asking for a locale's name in that same locale yields the native name.
    EXPECT_EQ(Take(CultureInfo_get_NativeName(ci, slot())), IcuDisplayName(c.icu, c.icu));
    EXPECT_EQ(Take(CultureInfo_get_ThreeLetterISOLanguageName(ci, slot())), uloc_getISO3Language(c.icu));
    // Each language in the table has a two-letter code, so the first two characters of the ICU
    // name are enough.
    EXPECT_EQ(Take(CultureInfo_get_TwoLetterISOLanguageName(ci, slot())), std::string(c.icu, 2));
    EXPECT_EQ(Take(CultureInfo_get_ThreeLetterWindowsLanguageName(ci, slot())), c.windows);
    EXPECT_EQ(CultureInfo_get_IsNeutralCulture(ci, slot()), 0);
    EXPECT_EQ(CultureInfo_get_CultureTypes(ci, slot()), 2);
    // The cast gives null if the handle holds some other type, and the assertion below stops the
    // test before the pointer is used.
    const auto culture = std::dynamic_pointer_cast<nelto::CultureInfo>(nelto::capi::HandleTable::Find(ci));
    ASSERT_TRUE(culture);
    const auto& nfi = *culture->NumberFormat();
    EXPECT_EQ(nfi.decimalSeparator, IcuSymbol(c.icu, UNUM_DECIMAL_SEPARATOR_SYMBOL));
    EXPECT_EQ(nfi.groupSeparator, IcuSymbol(c.icu, UNUM_GROUPING_SEPARATOR_SYMBOL));
    // The sign need not be the ASCII hyphen: Swedish, for one, uses U+2212.
    EXPECT_EQ(nfi.negativeSign, IcuSymbol(c.icu, UNUM_MINUS_SIGN_SYMBOL));
    EXPECT_EQ(nfi.percentSymbol, IcuSymbol(c.icu, UNUM_PERCENT_SYMBOL));
    EXPECT_EQ(nfi.nanSymbol, IcuSymbol(c.icu, UNUM_NAN_SYMBOL));
    EXPECT_EQ(nfi.positiveInfinitySymbol, IcuSymbol(c.icu, UNUM_INFINITY_SYMBOL));
    // The symbol is read from a formatter opened in currency style, unlike the others, which come
    // from the decimal one.
    EXPECT_EQ(nfi.currencySymbol, IcuSymbol(c.icu, UNUM_CURRENCY_SYMBOL, UNUM_CURRENCY));
    // Looked-up cultures are shared between callers, so their formats must refuse changes.
    EXPECT_TRUE(nfi.isReadOnly);
    // Parents run through the neutral culture to the invariant one.
    const NeltoHandle parent = CultureInfo_get_Parent(ci, slot());
    // From fr-FR the chain is "fr" and then the invariant culture, which the last check recognises
    // by its identifier 127.
    EXPECT_EQ(Take(CultureInfo_get_Name(parent, slot())), std::string(c.icu, 2));
    EXPECT_EQ(CultureInfo_get_IsNeutralCulture(parent, slot()), 1);
    EXPECT_EQ(CultureInfo_get_LCID(CultureInfo_get_Parent(parent, slot()), slot()), 127);
  }
  // French currency and percent texts follow ICU's patterns: symbol after the number.
  const auto fr = nelto::CultureInfo::GetCultureInfo(u"fr-FR");
  // Format "C" pads -1.5 to two decimals, takes the French comma and ends with the euro sign,
  // given here as its three UTF-8 bytes.
  EXPECT_EQ(nelto::FormatDouble(-1.5, u"C", *fr->NumberFormat()), "-1,50 \xE2\x82\xAC");
  // The console cannot show Arabic script: English stands in.
  const NeltoHandle fallback = CultureInfo_GetConsoleFallbackUICulture(CultureInfo_GetCultureInfoN(L"ar-SA", slot()), slot());
  EXPECT_EQ(Take(CultureInfo_get_Name(fallback, slot())), "en-US");
}

// Lookup ignores case and returns one shared read-only object per culture. A failed lookup returns
// 0 and names the offending parameter and text in its message.
TEST_F(CultureTest, LookupsCacheAndFail) {
  const NeltoHandle a = CultureInfo_GetCultureInfoN(L"en-US", slot());
  const NeltoHandle b = CultureInfo_GetCultureInfoN(L"EN-us", slot());
  // Each lookup hands out its own handle even when the object behind is the same, so handle values
  // must not be compared to decide equality.
  EXPECT_NE(a, b);
  EXPECT_EQ(CultureInfo_Equals(a, b, slot()), 1);
  EXPECT_EQ(nelto::capi::HandleTable::Find(a), nelto::capi::HandleTable::Find(b));
  EXPECT_EQ(CultureInfo_get_IsReadOnly(a, slot()), 1);
  EXPECT_EQ(CultureInfo_GetHashCode(a, slot()), CultureInfo_GetHashCode(b, slot()));
  EXPECT_EQ(Take(CultureInfo_get_Name(CultureInfo_GetCultureInfoN(L"", slot()), slot())), "");
  // "C" is accepted as another name of the invariant culture.
  EXPECT_EQ(CultureInfo_get_LCID(CultureInfo_GetCultureInfoN(L"C", slot()), slot()), 127);
  // A lone letter, an empty part in the middle, an empty part in front, underscores as separators
  // and an overlong name: each is refused with the same message.
  for (const wchar_t* bad : {L"x", L"en--US", L"-en", L"en_a_b",
                             L"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdef"}) {
    EXPECT_EQ(CultureInfo_GetCultureInfoN(bad, slot()), 0u);
    EXPECT_EQ(slot.Message(), "Argument_CultureNotSupported Arg_ParamName_Name, name\nArgument_CultureInvalidIdentifier, " +
                                  nelto::Utf16ToUtf8(nelto::Utf8ToUtf16(std::string(bad, bad + std::wcslen(bad)))));
  }
  CultureInfo_GetCultureInfo(0, slot());
  // Finding the text at position 0 amounts to a starts-with test; the rest of the message is left
  // open.
  EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_NeedPosNum", 0), 0u);
  CultureInfo_GetCultureInfo(4096, slot());
  // 4096 (0x1000) is the number shared by cultures that have no identifier of their own, so it
  // cannot lead back to one.
  EXPECT_EQ(slot.Message(), "Argument_CultureNotSupported Arg_ParamName_Name, culture\nArgument_CultureInvalidIdentifier, 4096 (0x1000)");
  // 1036 is 0x40C, the identifier of fr-FR.
  EXPECT_EQ(Take(CultureInfo_get_Name(CultureInfo_GetCultureInfo(1036, slot()), slot())), "fr-FR");
  CultureInfo_GetCultureInfoByIetfLanguageTag(L"zh-CHS", slot());
  EXPECT_EQ(slot.Message(), "Argument_CultureIetfNotSupported, zh-CHS Arg_ParamName_Name, name");
  CultureInfo_GetCultureInfoNA(L"en-US", L"qq-", slot());
  // One bad name fails the pair, and the message lists both, the first in lower case.
  EXPECT_EQ(slot.Message(), "Argument_OneOfCulturesNotSupported, en-us, qq- Arg_ParamName_Name, name/altName");
  const NeltoHandle mixed = CultureInfo_GetCultureInfoNA(L"en-US", L"tr-TR", slot());
  // The second name supplies the casing rules: Turkish turns i into the dotted capital U+0130,
  // where English would give U+0049.
  EXPECT_EQ(Char_Value(Char_ToUpper(Char_CreateV('i', slot()), mixed, slot()), slot()), 0x130);
  // A name the service accepts without an identifier.
  const NeltoHandle custom = CultureInfo_GetCultureInfoN(L"qaa-QM", slot());
  ASSERT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_EQ(CultureInfo_get_LCID(custom, slot()), 4096);
  // Only the bit for custom cultures is tested, so further type bits may be set beside it.
  EXPECT_EQ(CultureInfo_get_CultureTypes(custom, slot()) & 8, 8);
  // 1033 is the identifier of en-US: a culture without its own number still reports a usable
  // keyboard layout.
  EXPECT_EQ(CultureInfo_get_KeyboardLayoutId(custom, slot()), 1033);
  EXPECT_EQ(Take(CultureInfo_get_ThreeLetterWindowsLanguageName(custom, slot())), "ZZZ");
  // Handle 0.
  EXPECT_EQ(Take(CultureInfo_get_Name(0, slot())), "<null>");
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  // As an argument, 0 is harmless: Equals answers false and GetFormat returns 0, both without an
  // error. Only 0 in the receiver's place fails.
  EXPECT_EQ(CultureInfo_Equals(a, 0, slot()), 0);
  EXPECT_EQ(CultureInfo_GetFormat(a, 0, slot()), 0u);
  EXPECT_FALSE(slot.Failed());
  EXPECT_NE(CultureInfo_GetFormat(a, String_CreateV(L"NumberFormatInfo", slot()), slot()), 0u);
}

// Unlike a cached lookup, CreateSpecificCulture builds a new writable object on each call and
// turns a neutral name into a country culture, so "en" becomes en-US.
TEST_F(CultureTest, SpecificCulturesClonesAndReadOnlyForms) {
  const NeltoHandle one = CultureInfo_CreateSpecificCulture(L"en", slot());
  const NeltoHandle two = CultureInfo_CreateSpecificCulture(L"en", slot());
  EXPECT_EQ(Take(CultureInfo_get_Name(one, slot())), "en-US");
  EXPECT_EQ(CultureInfo_get_IsNeutralCulture(one, slot()), 0);
  EXPECT_EQ(CultureInfo_get_IsReadOnly(one, slot()), 0);
  EXPECT_EQ(CultureInfo_get_UseUserOverride(one, slot()), 1);
  EXPECT_NE(nelto::capi::HandleTable::Find(one), nelto::capi::HandleTable::Find(two));
  EXPECT_EQ(CultureInfo_Equals(one, two, slot()), 1);
  // The region part is not valid, so the language before the hyphen decides, and "fr" leads to
  // fr-FR.
  EXPECT_EQ(Take(CultureInfo_get_Name(CultureInfo_CreateSpecificCulture(L"fr-$$", slot()), slot())), "fr-FR");

  const NeltoHandle cached = CultureInfo_GetCultureInfoN(L"de-DE", slot());
  const NeltoHandle nfi = CultureInfo_get_NumberFormat(CultureInfo_GetCultureInfoN(L"en-US", slot()), slot());
  CultureInfo_set_NumberFormat(cached, nfi, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_ReadOnly");
  CultureInfo_set_NumberFormat(cached, 0, slot());
  // The null check comes before the read-only check: this culture is read-only as well, yet the
  // null argument is what gets reported.
  EXPECT_EQ(slot.Message().rfind("ArgumentNull_Generic", 0), 0u);
  const NeltoHandle clone = CultureInfo_Clone(cached, slot());
  // A clone can be written even when its source cannot.
  EXPECT_EQ(CultureInfo_get_IsReadOnly(clone, slot()), 0);
  CultureInfo_set_NumberFormat(clone, nfi, slot());
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Take(Double_ToStringP(Double_CreateV(1.5, slot()), clone, slot())), "1.5");
  // The format set on the clone stays there. The shared de-DE object still writes a comma, or
  // other users of that culture would see the change.
  EXPECT_EQ(Take(Double_ToStringP(Double_CreateV(1.5, slot()), cached, slot())), "1,5");
  const NeltoHandle frozen = CultureInfo_ReadOnly(clone, slot());
  EXPECT_EQ(CultureInfo_get_IsReadOnly(frozen, slot()), 1);
  // A culture that is already read-only comes back as the same object, not wrapped again.
  EXPECT_EQ(nelto::capi::HandleTable::Find(CultureInfo_ReadOnly(cached, slot())), nelto::capi::HandleTable::Find(cached));
  CultureInfo_ReadOnly(0, slot());
  EXPECT_EQ(slot.Message().rfind("ArgumentNull_Generic", 0), 0u);
}

TEST_F(CultureTest, ListingAndClearingCaches) {
  // The filter is a set of type bits; no bits, a bit above the known ones and a negative value are
  // refused with an empty result.
  for (int32_t bad : {0, 128, -1}) {
    const IntPtrArray none = CultureInfo_GetCultures(bad, slot());
    EXPECT_TRUE(AllZero(none));
    EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_Range", 0), 0u);
  }
  // Valid filters may match nothing. Even the custom type yields an empty list, although a culture
  // such as qaa-QM reports that bit when looked up by name.
  EXPECT_EQ(CultureInfo_GetCultures(4, slot()).count, 0);
  EXPECT_EQ(CultureInfo_GetCultures(8, slot()).count, 0);
  const IntPtrArray neutral = CultureInfo_GetCultures(1, slot());
  // Guards the reads below, which need at least one element, and shows that real locale data is
  // present.
  ASSERT_GT(neutral.count, 10);
  // The first data word holds the address of a contiguous run of handles.
  const auto* handles = reinterpret_cast<const NeltoHandle*>(neutral.data[0]);
  EXPECT_EQ(CultureInfo_get_LCID(handles[0], slot()), 127);
  // Starts at 1 because the invariant culture leads the neutral listing although it is not neutral
  // itself.
  for (int32_t i = 1; i < neutral.count; ++i) ASSERT_EQ(CultureInfo_get_IsNeutralCulture(handles[i], slot()), 1);
  const NeltoHandle before = CultureInfo_GetCultureInfoN(L"it-IT", slot());
  CultureInfo_ClearCachedData(0, slot());
  // Clearing affects the whole cache, yet the call still needs a culture as its receiver.
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  CultureInfo_ClearCachedData(before, slot());
  const NeltoHandle after = CultureInfo_GetCultureInfoN(L"it-IT", slot());
  // The old handle keeps its object alive, so the new one cannot reuse the address and the
  // comparison is meaningful. Both objects stay equal by value.
  EXPECT_NE(nelto::capi::HandleTable::Find(before), nelto::capi::HandleTable::Find(after));
  EXPECT_EQ(CultureInfo_Equals(before, after, slot()), 1);
  EXPECT_EQ(Take(CultureInfo_get_Name(before, slot())), "it-IT");
}

// A thread uses its own current culture if one was set, then the process default, then the user
// default.
TEST_F(CultureTest, CurrentCulturesPerThreadAndDefaults) {
  const NeltoHandle fr = CultureInfo_GetCultureInfoN(L"fr-FR", slot());
  const NeltoHandle de = CultureInfo_GetCultureInfoN(L"de-DE", slot());
  CultureInfo_set_CurrentCulture(fr, slot());
  std::string seen;
  // Each call starts a fresh thread, which has no culture of its own, and joins it before the
  // result is read, so the string needs no lock.
  auto nameOnOtherThread = [&] {
    std::thread([&] {
      // The thread keeps its own error pointer, so the fixture's slot is used by one thread only.
      char* error = nullptr;
      seen = Take(CultureInfo_get_Name(CultureInfo_get_CurrentCulture(&error), &error));
    }).join();
    return seen;
  };
  // Holds when the user default is the invariant culture, as under LANG=C; the fr-FR set above
  // belongs to the calling thread alone.
  EXPECT_EQ(nameOnOtherThread(), "");
  EXPECT_EQ(Take(CultureInfo_get_Name(CultureInfo_get_CurrentCulture(slot()), slot())), "fr-FR");
  CultureInfo_set_DefaultThreadCurrentCulture(de, slot());
  EXPECT_EQ(nameOnOtherThread(), "de-DE");
  // A process default does not override a culture the thread has already chosen.
  EXPECT_EQ(Take(CultureInfo_get_Name(CultureInfo_get_CurrentCulture(slot()), slot())), "fr-FR");
  // Here 0 removes the default, whereas the same value for the current culture is an error, as
  // checked below.
  CultureInfo_set_DefaultThreadCurrentCulture(0, slot());
  EXPECT_EQ(CultureInfo_get_DefaultThreadCurrentCulture(slot()), 0u);
  EXPECT_EQ(nameOnOtherThread(), "");
  CultureInfo_set_CurrentCulture(0, slot());
  EXPECT_EQ(slot.Message().rfind("ArgumentNull_Generic", 0), 0u);
  CultureInfo_set_CurrentUICulture(de, slot());
  // The display name follows the UI culture, now German, and not the current culture, which is
  // still French.
  EXPECT_EQ(Take(CultureInfo_get_DisplayName(fr, slot())), IcuDisplayName("fr_FR", "de_DE"));
  CultureInfo_set_DefaultThreadCurrentUICulture(fr, slot());
  EXPECT_NE(CultureInfo_get_DefaultThreadCurrentUICulture(slot()), 0u);
  CultureInfo_set_DefaultThreadCurrentUICulture(0, slot());
  CultureInfo_set_CurrentUICulture(CultureInfo_get_InvariantCulture(slot()), slot());
  CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(slot()), slot());
  EXPECT_FALSE(slot.Failed());
}

// Prints the user default culture of this process and its decimal separator;
// the next test runs it in child processes under chosen locales.
TEST(CultureProcessTest, UserDefaultProbe) {
  char* error = nullptr;
  const NeltoHandle culture = CultureInfo_get_InstalledUICulture(&error);
  std::printf("CULTURE=[%s]\n", Take(CultureInfo_get_Name(culture, &error)).c_str());
  std::printf("DECIMAL=[%s]\n", Take(Double_ToString(Double_CreateV(0.5, &error), &error)).c_str());
  // Checked before the next lookup, which is allowed to fail and would leave its message in the
  // same pointer.
  EXPECT_EQ(error, nullptr);
  CultureInfo_GetCultureInfoN(L"de-DE", &error);
  // Keeps the resource key up to the first blank. If there is no blank, find gives npos and substr
  // keeps the whole text.
  const std::string message = error == nullptr ? "none" : std::string(error).substr(0, std::string(error).find(' '));
  std::printf("GERMAN=[%s]\n", message.c_str());
  // The message belongs to the caller and has to be released.
  if (error != nullptr) Nelto_FreeHGlobal(error);
}

// Returns the three probe lines joined by blanks. The extra argument is one more NAME=value pair
// for the child's environment.
std::string ProbeUnder(const char* lang, const char* extra = "") {
  // Variables that take precedence over LANG are removed first. The path uses this process's
  // number because /proc/self would mean env once the command runs. The filter picks the probe
  // alone, so the child never starts children of its own.
  const std::string command = std::string("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE ") + extra + " LANG=" + lang +
                              " /proc/" + std::to_string(::getpid()) + "/exe --gtest_filter=CultureProcessTest.UserDefaultProbe";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buf[4096];
  size_t n;
  while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  const size_t c = out.find("CULTURE=");
  const size_t d = out.find("DECIMAL=");
  const size_t g = out.find("GERMAN=");
  // If a marker is missing, the whole output is returned, and the failed comparison then shows
  // what the child printed.
  if (c == std::string::npos || d == std::string::npos || g == std::string::npos) return out;
  return out.substr(c, out.find('\n', c) - c) + " " + out.substr(d, out.find('\n', d) - d) + " " +
         out.substr(g, out.find('\n', g) - g);
}

// A child is needed because the user default is taken from the environment of the process, which
// cannot be varied within this one.
TEST(CultureProcessTest, LangSetsTheUserDefaultOfAChildProcess) {
  EXPECT_EQ(ProbeUnder("fr_FR.UTF-8"), "CULTURE=[fr-FR] DECIMAL=[0,5] GERMAN=[none]");
  EXPECT_EQ(ProbeUnder("C"), "CULTURE=[] DECIMAL=[0.5] GERMAN=[none]");
  EXPECT_EQ(ProbeUnder("POSIX"), "CULTURE=[] DECIMAL=[0.5] GERMAN=[none]");
  // The invariant mode has no locale data at all, whatever LANG says.
  EXPECT_EQ(ProbeUnder("fr_FR.UTF-8", "NELTO_GLOBALIZATION_INVARIANT=1"),
            "CULTURE=[] DECIMAL=[0.5] GERMAN=[Argument_CultureNotSupportedInInvariantMode]");
}

}  // namespace
}  // namespace nelto_test

namespace nelto_test {
namespace {

TEST_F(CultureTest, NumberFormatsAreReadAndWrittenByMemberName) {
  const NeltoHandle fr = CultureInfo_GetCultureInfoN(L"fr-FR", slot());
  const NeltoHandle frozen = CultureInfo_get_NumberFormat(fr, slot());
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"NumberDecimalSeparator", nullptr)), ",");
  EXPECT_EQ(Nelto_GetBoolValue(frozen, L"IsReadOnly", nullptr), true);
  // A read-only format refuses the change and keeps its symbol.
  Nelto_SetStringValue(frozen, L"NumberDecimalSeparator", nullptr, L"!");
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"NumberDecimalSeparator", nullptr)), ",");
  // A clone's own format takes it, and the clone formats with it; the source does not.
  const NeltoHandle clone = CultureInfo_Clone(fr, slot());
  const NeltoHandle own = CultureInfo_get_NumberFormat(clone, slot());
  Nelto_SetStringValue(own, L"NumberDecimalSeparator", nullptr, L"!");
  Nelto_SetIntValue(own, L"NumberDecimalDigits", nullptr, 1);
  // With one decimal digit, 2.25 becomes 2!3: the exact half is rounded away from zero, and the
  // new separator is used.
  EXPECT_EQ(Take(Double_ToStringFP(Double_CreateV(2.25, slot()), L"N", clone, slot())), "2!3");
  // The source culture still writes its comma, and F2 fixes the digits without regard to the
  // format's own setting.
  EXPECT_EQ(Take(Double_ToStringFP(Double_CreateV(2.25, slot()), L"F2", fr, slot())), "2,25");
}

TEST_F(CultureTest, DateTimeFormatsAreReadAndWrittenByMemberName) {
  const NeltoHandle fr = CultureInfo_GetCultureInfoN(L"fr-FR", slot());
  const NeltoHandle frozen = CultureInfo_get_DateTimeFormat(fr, slot());
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"ShortDatePattern", nullptr)), "dd/MM/yyyy");
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"LongTimePattern", nullptr)), "HH:mm:ss");
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"DateSeparator", nullptr)), "/");
  EXPECT_EQ(Nelto_GetBoolValue(frozen, L"IsReadOnly", nullptr), true);
  Nelto_SetStringValue(frozen, L"ShortDatePattern", nullptr, L"yyyy");
  // The refused change leaves the pattern as it was.
  EXPECT_EQ(Take(Nelto_GetStringValue(frozen, L"ShortDatePattern", nullptr)), "dd/MM/yyyy");
  // A clone's own format takes the pattern, and dates in that culture follow it.
  const NeltoHandle clone = CultureInfo_Clone(fr, slot());
  Nelto_SetStringValue(CultureInfo_get_DateTimeFormat(clone, slot()), L"ShortDatePattern", nullptr, L"yyyy!MM!dd");
  const NeltoHandle date = DateTime_CreateDateTime(2024, 3, 5, 0, 0, 0, 0, slot());
  CultureInfo_set_CurrentCulture(clone, slot());
  // Format "d" takes the short date pattern of the current culture, so the clone has to be made
  // current first. The exclamation marks are copied as literal text.
  EXPECT_EQ(Take(DateTime_ToStringF(date, L"d", slot())), "2024!03!05");
  CultureInfo_set_CurrentCulture(fr, slot());
  EXPECT_EQ(Take(DateTime_ToStringF(date, L"d", slot())), "05/03/2024");
  // The test thread is shared with later tests, which would otherwise format in French.
  CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(slot()), slot());
  EXPECT_FALSE(slot.Failed());
}

}  // namespace
}  // namespace nelto_test

namespace nelto_test {
namespace {

// Threads look cultures up, format in their own cultures and replace the
// process default at once; every culture a thread holds stays alive.
TEST(CultureThreadsTest, LookupsFormatsAndDefaultsRace) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      const char16_t* names[] = {u"fr-FR", u"de-DE", u"en-US", u"sv-SE"};
      for (int i = 0; i < 200; ++i) {
        // The four threads are offset by their number, so in a given round they ask for different
        // names: at i = 3, thread 1 takes index 0, fr-FR.
        auto culture = nelto::CultureInfo::GetCultureInfo(names[(t + i) % 4]);
        // Only thread 0 changes the process default, setting it on odd rounds and clearing it on
        // even ones.
        if (t == 0) nelto::CultureInfo::SetDefaultThreadCurrentCulture(i % 2 ? culture : nullptr);
        // Drops the cache at rounds 0, 50, 100 and 150 while other threads may be looking up or
        // holding cultures from it.
        if (t == 1 && i % 50 == 0) nelto::CultureInfo::ClearCachedData();
        // The thread's own culture takes precedence, so changes to the default must not show in
        // the text formatted next.
        nelto::CultureInfo::SetCurrentCulture(culture);
        const std::string text = nelto::FormatDoubleRoundTrip(0.5, nelto::NumberFormatInfo::Current());
        // The expected text comes from the culture this thread holds: "0,5" for fr-FR, "0.5" for
        // en-US.
        if (text != "0" + culture->NumberFormat()->decimalSeparator + "5") ++wrong;
        (void)nelto::CultureInfo::DefaultThreadCurrentCulture();
      }
      nelto::CultureInfo::SetCurrentCulture(nelto::CultureInfo::Invariant());
    });
  }
  for (auto& thread : threads) thread.join();
  nelto::CultureInfo::SetDefaultThreadCurrentCulture(nullptr);
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace nelto_test

namespace nelto_test {
namespace {

// The date-time format belongs to the culture: the thread's current culture
// decides the text of a date, and a format object set on a writable copy
// takes part.
TEST_F(CultureTest, DateTextsFollowTheCurrentCulturesDateTimeFormat) {
  // Day 5 and month 3 differ, so a swapped order is visible in the texts.
  const NeltoHandle date = DateTime_CreateDateTime(2024, 3, 5, 14, 7, 9, 0, slot());
  const NeltoHandle fr = CultureInfo_GetCultureInfoN(L"fr-FR", slot());
  const NeltoHandle inv = CultureInfo_get_InvariantCulture(slot());

  CultureInfo_set_CurrentCulture(fr, slot());
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "05/03/2024 14:07:09");
  EXPECT_EQ(Take(DateTime_ToStringF(date, L"D", slot())), "mardi 5 mars 2024");
  CultureInfo_set_CurrentCulture(inv, slot());
  // The same date handle now gives month first: the culture is applied when the text is made, not
  // when the date is created.
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "03/05/2024 14:07:09");
  EXPECT_EQ(Take(DateTime_ToStringF(date, L"D", slot())), "Tuesday, 05 March 2024");

  // Kept with the culture: the same object on every request.
  const NeltoHandle frFormat = CultureInfo_get_DateTimeFormat(fr, slot());
  ASSERT_NE(frFormat, 0u);
  const NeltoHandle invFormat = CultureInfo_get_DateTimeFormat(inv, slot());
  // The objects are compared because the handles themselves may differ between requests.
  EXPECT_EQ(nelto::capi::HandleTable::Find(frFormat), nelto::capi::HandleTable::Find(CultureInfo_get_DateTimeFormat(fr, slot())));

  CultureInfo_set_DateTimeFormat(fr, invFormat, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_ReadOnly");
  const NeltoHandle copy = CultureInfo_Clone(fr, slot());
  CultureInfo_set_DateTimeFormat(copy, 0, slot());
  // On a writable copy the null argument is the only fault, so the full message can be fixed.
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, value");
  CultureInfo_set_DateTimeFormat(copy, fr, slot());  // not a date-time format
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  CultureInfo_set_DateTimeFormat(copy, invFormat, slot());
  EXPECT_FALSE(slot.Failed());
  CultureInfo_set_CurrentCulture(copy, slot());
  // The copy is still derived from fr-FR, yet it writes dates in the invariant form because the
  // format object decides.
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "03/05/2024 14:07:09");
  CultureInfo_set_CurrentCulture(fr, slot());
  // Setting the format on the copy left the shared French culture untouched.
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "05/03/2024 14:07:09");
  CultureInfo_set_CurrentCulture(inv, slot());
}

}  // namespace
}  // namespace nelto_test
