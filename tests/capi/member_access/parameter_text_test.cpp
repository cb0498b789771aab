// The parameter mini-language of member access by name.
#include <gtest/gtest.h>

#include <variant>

#include "capi/member_access/parameter_text.h"
#include "capi/runtime.h"
#include "foundation/date_time.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

// A readable form of one element: "i:5", "s:abc", "b:1", "l:7", "d:1.5", "null".
std::string Describe(const Value& v) {
  // The null test comes first because a null value fails each cast below and would end as "object"
  // instead of "null".
  if (!v) return "null";
  if (auto* i = dynamic_cast<Boxed<int32_t>*>(v.get())) return "i:" + std::to_string(i->value);
  if (auto* l = dynamic_cast<Boxed<int64_t>*>(v.get())) return "l:" + std::to_string(l->value);
  // std::to_string writes six decimals, so 1250.5 reads "d:1250.500000" in the expected texts.
  if (auto* d = dynamic_cast<Boxed<double>*>(v.get())) return "d:" + std::to_string(d->value);
  if (auto* b = dynamic_cast<Boxed<Boolean>*>(v.get())) return std::string("b:") + (b->value.value ? "1" : "0");
  if (auto* t = dynamic_cast<Boxed<DateTime>*>(v.get())) return "t:" + std::to_string(t->value.ticks);
  // Each unit is narrowed to one char, so only ASCII items come out readable.
  if (auto* s = dynamic_cast<String*>(v.get())) return "s:" + std::string(s->value.begin(), s->value.end());
  return "object";
}

std::string Parse(const std::u16string& text) {
  const auto args = ParseParaValues(text);
  // An absent result is shown as "none"; a present but empty list would give an empty string.
  if (!args) return "none";
  std::string out;
  for (const auto& v : *args) out += (out.empty() ? "" : " | ") + Describe(v);
  return out;
}

}  // namespace

TEST(ParseParaValues, TypedAndUntypedItems) {
  // A value that does not fit its named type falls back to text without the prefix: "int :
  // 2147483648" is one past the int32 maximum and gives "s:2147483648". An unknown type name keeps
  // the whole item, as in "s:foo : 1". The comma splits "3, 4" but not "1,000".
  struct Case {
    std::u16string text;
    std::string parsed;
  } cases[] = {
      {u"", "none"},
      {u"int : 5, string : abc", "i:5 | s:abc"},
      {u"3, 4", "i:3 | i:4"},
      {u"1.5", "s:1.5"},
      {u"1,000", "s:1,000"},
      {u"int : x", "s:x"},
      {u"foo : 1", "s:foo : 1"},
      {u"BOOL : true", "b:1"},
      {u"boolean : False ", "b:0"},
      {u"long : -9223372036854775808", "l:-9223372036854775808"},
      {u"int : 2147483648", "s:2147483648"},
      {u"double : 1,250.5", "d:1250.500000"},
      {u"datetime : 2024-02-29", "t:638447616000000000"},
      {u"datetime : 2023-02-29", "s:2023-02-29"},
      {u" 12 , x", "i:12 | s:x"},
      {u"a, , b", "s:a | s: | s:b"},
      {u"${;:=}int=1;string=a", "i:1 | s:a"},
      {u"${|}a|b", "s:a | s:b"},
      {u"${x, y", "s:${x | s:y"},
      {u"intptr : 0", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.parsed) << std::string(c.text.begin(), c.text.end());
}

// Group separators need three digits after them and may not follow the decimal point. An exponent
// needs digits on both sides of the e.
TEST(IsNumber, ScanRules) {
  struct Case {
    std::u16string text;
    bool number;
  } cases[] = {
      {u"12", true},     {u" 12 ", true},   {u"", false},      {u"-", false},      {u"-1", true},
      {u"1-", false},    {u".", false},     {u".5", true},     {u"1.2.3", false},  {u"1e5", true},
      {u"1E+5", true},   {u"e5", false},    {u"1e", false},    {u"1e+", false},    {u"1e5e5", false},
      {u"1,000", true},  {u"1,00", false},  {u"1.0,000", false}, {u"abc", false},  {u"1\u0661", false},
      {u"1,\u0661\u0662\u0663", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumber(c.text), c.number) << std::string(c.text.begin(), c.text.end());
}
