// Culture names and identifiers as a host reads them: the legacy Chinese names
// keep their names, and an identifier is a culture's own or none (4096).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;

// One call, what it gave (as Describe writes it) and what it should give.
struct Case {
  const char* call;
  std::string result;
  std::string expected;
};

class CultureIdentityHostTest : public ::testing::Test {
 protected:
  void TearDown() override { NL(Nelto_FreeAllAllocated)(); }

  // name / ToString / parent / LCID / CultureTypes / KeyboardLayoutId, or the failure's message.
  static std::string Describe(NeltoHandle culture, const ErrorSlot& made) {
    if (made.failed()) return made.head();
    ErrorSlot slot;
    std::string out = TakeText(NL(CultureInfo_get_Name)(culture, &slot)) + " / " +
                      TakeText(NL(CultureInfo_ToString)(culture, &slot)) + " / " +
                      TakeText(NL(CultureInfo_get_Name)(NL(CultureInfo_get_Parent)(culture, &slot), &slot)) + " / " +
                      std::to_string(NL(CultureInfo_get_LCID)(culture, &slot)) + " / " +
                      std::to_string(NL(CultureInfo_get_CultureTypes)(culture, &slot)) + " / " +
                      std::to_string(NL(CultureInfo_get_KeyboardLayoutId)(culture, &slot));
    return slot.failed() ? slot.message() : out;
  }
  static std::string ByName(const char32_t* name) {
    ErrorSlot made;
    const NeltoHandle c = NL(CultureInfo_GetCultureInfoN)(W(name), &made);
    return Describe(c, made);
  }
  static std::string ById(int32_t lcid) {
    ErrorSlot made;
    const NeltoHandle c = NL(CultureInfo_GetCultureInfo)(lcid, &made);
    return Describe(c, made);
  }
};

TEST_F(CultureIdentityHostTest, TheLegacyChineseNamesKeepTheirNames) {
  const Case cases[] = {
      {"GetCultureInfoN(\"zh-CHS\")", ByName(U"zh-CHS"), "zh-CHS / zh-CHS / zh-Hans / 4 / 1 / 4"},
      {"GetCultureInfoN(\"zh-CHT\")", ByName(U"zh-CHT"), "zh-CHT / zh-CHT / zh-Hant / 31748 / 1 / 31748"},
      {"GetCultureInfoN(\"ZH-chs\")", ByName(U"ZH-chs"), "zh-CHS / zh-CHS / zh-Hans / 4 / 1 / 4"},
      {"GetCultureInfoN(\"zh-Hans\")", ByName(U"zh-Hans"), "zh-Hans / zh-Hans / zh / 4 / 1 / 4"},
      // Another language's canonical form is no answer for a name.
      {"GetCultureInfoN(\"zh-cmn\")", ByName(U"zh-cmn"),
       "Argument_CultureNotSupported Arg_ParamName_Name, name\nArgument_CultureInvalidIdentifier, zh-cmn"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;

  // They take zh-Hans's and zh-Hant's data.
  ErrorSlot slot;
  for (const auto& [legacy, modern] : {std::pair{U"zh-CHS", U"zh-Hans"}, std::pair{U"zh-CHT", U"zh-Hant"}}) {
    const NeltoHandle a = NL(CultureInfo_GetCultureInfoN)(W(legacy), &slot);
    const NeltoHandle b = NL(CultureInfo_GetCultureInfoN)(W(modern), &slot);
    EXPECT_EQ(TakeText(NL(CultureInfo_get_NativeName)(a, &slot)), TakeText(NL(CultureInfo_get_NativeName)(b, &slot)));
    EXPECT_EQ(TakeText(NL(CultureInfo_get_IetfLanguageTag)(a, &slot)), host::Narrow(modern));
  }
  NL(CultureInfo_GetCultureInfoByIetfLanguageTag)(W(U"zh-CHT"), &slot);
  EXPECT_EQ(slot.head(), "Argument_CultureIetfNotSupported, zh-CHT Arg_ParamName_Name, name");
}

TEST_F(CultureIdentityHostTest, AnIdentifierNamesItsOwnCultureOrNone) {
  const Case cases[] = {
      // ICU answers these with the language's identifier: none of their own.
      {"GetCultureInfoN(\"en-150\")", ByName(U"en-150"), "en-150 / en-150 / en / 4096 / 10 / 1033"},
      {"GetCultureInfoN(\"en-001\")", ByName(U"en-001"), "en-001 / en-001 / en / 4096 / 10 / 1033"},
      {"GetCultureInfoN(\"ar-001\")", ByName(U"ar-001"), "ar-001 / ar-001 / ar / 4096 / 10 / 1033"},
      {"GetCultureInfoN(\"en-US\")", ByName(U"en-US"), "en-US / en-US / en / 1033 / 2 / 1033"},
      {"GetCultureInfoN(\"iw-IL\")", ByName(U"iw-IL"), "he-IL / he-IL / he / 1037 / 2 / 1037"},
      {"GetCultureInfo(9)", ById(9), "en / en /  / 9 / 1 / 9"},
      {"GetCultureInfo(1)", ById(1), "ar / ar /  / 1 / 1 / 1"},
      {"GetCultureInfo(0x409)", ById(0x409), "en-US / en-US / en / 1033 / 2 / 1033"},
      {"GetCultureInfo(0x10407)", ById(0x10407), "de-DE / de-DE_phoneb / de / 66567 / 2 / 66567"},
      // Bits the table does not know make no culture.
      {"GetCultureInfo(0x40000409)", ById(0x40000409),
       "Argument_CultureNotSupported Arg_ParamName_Name, culture\n"
       "Argument_CultureInvalidIdentifier, 1073742857 (0x40000409)"},
      {"GetCultureInfo(0x10409)", ById(0x10409),
       "Argument_CultureNotSupported Arg_ParamName_Name, culture\nArgument_CultureInvalidIdentifier, 66569 (0x10409)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
}

// A culture name without its script subtag: the service writes one culture
// with or without the script it implies ("zh-TW" and "zh-Hant-TW").
std::string WithoutScript(const std::string& name) {
  std::string out;
  size_t start = 0;
  for (size_t dash = 0; start <= name.size(); start = dash + 1) {
    dash = std::min(name.find_first_of("-_", start), name.size());
    const std::string part = name.substr(start, dash - start);
    const bool script = start > 0 && part.size() == 4 && std::isupper(static_cast<unsigned char>(part[0]));
    if (!script) out += (out.empty() ? "" : "-") + part;
    if (dash == name.size()) break;
  }
  return out;
}

// Every listed culture's identifier, unless 4096, makes that same culture.
TEST_F(CultureIdentityHostTest, EveryListedIdentifierMakesItsCulture) {
  ErrorSlot slot;
  const std::vector<NeltoHandle> cultures = host::HandlesOf(NL(CultureInfo_GetCultures)(7, &slot));
  ASSERT_GT(cultures.size(), 500u);
  size_t identified = 0;
  for (NeltoHandle c : cultures) {
    const int32_t lcid = NL(CultureInfo_get_LCID)(c, &slot);
    const std::string name = TakeText(NL(CultureInfo_ToString)(c, &slot));
    if (lcid == 4096 || name.empty()) continue;
    ++identified;
    ErrorSlot error;
    const NeltoHandle back = NL(CultureInfo_GetCultureInfo)(lcid, &error);
    EXPECT_EQ(error.head(), "") << name << " " << lcid;
    EXPECT_EQ(WithoutScript(TakeText(NL(CultureInfo_ToString)(back, &error))), WithoutScript(name)) << lcid;
  }
  EXPECT_GT(identified, 200u);
}

}  // namespace
