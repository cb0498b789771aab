// On a subject of ASCII units the expression runs PCRE2's own word class and
// boundaries instead of the dialect's spelled-out ones; the two must find the
// same matches. The same text followed by a space and a non-breaking space
// (no word character, outside ASCII) runs the dialect's program, so its
// matches that end before the addition are the oracle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capi/values/regex/regex.h"

namespace nelto::regex {
namespace {

std::vector<std::pair<int32_t, int32_t>> Spans(const Regex& regex, const std::u16string& text, size_t before) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  auto input = std::make_shared<const std::u16string>(text);
  for (auto m = regex.Search(input, regex.DefaultStart(*input)); m->Success(); m = m->NextMatch()) {
    if (static_cast<size_t>(m->Index() + m->Length()) < before) spans.emplace_back(m->Index(), m->Length());
  }
  return spans;
}

TEST(RegexAsciiWordsTest, PcresWordClassAgreesWithTheDialectsOnAsciiSubjects) {
  // Every ASCII unit between word characters, beside separators and alone.
  std::u16string ascii;
  for (char16_t c = 0; c < 0x80; ++c) {
    ascii += u"a";
    ascii += c;
    ascii += u"_9 ";
    ascii += c;
    ascii += u"- Z";
    ascii += c;
    ascii += c;
  }
  const std::u16string widened = ascii + u" \u00A0";
  struct Case {
    const char16_t* pattern;
    int32_t options;
  };
  const Case cases[] = {
      {u"\\w+", 0},           {u"\\W+", 0},         {u"\\b\\w", 0},        {u"\\w\\b", 0},
      {u"\\B.\\B", 16},       {u"[\\w-]+", 0},      {u"[^\\w ]", 0},       {u"\\b[a-z]+\\b", 1},
      {u"\\bZ\\w*", 64},      {u"(\\w)(\\W)", 0},   {u"\\b", 0},           {u"\\B", 2},
  };
  for (const Case& c : cases) {
    const auto regex = Regex::Make(c.pattern, c.options, kInfiniteTimeout, "");
    const auto expected = Spans(*regex, widened, ascii.size());
    const auto got = Spans(*regex, ascii, ascii.size());
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(got, expected) << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
  }
}

}  // namespace
}  // namespace nelto::regex
