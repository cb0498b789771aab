// On a subject of ASCII units the expression runs PCRE2's own word class and
// boundaries instead of the dialect's spelled-out ones; the two must find the
// same matches. The same text followed by a space and a non-breaking space
// (no word character, outside ASCII) runs the dialect's program, so its
// matches that end before the addition are the oracle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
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

namespace nelto::regex {
namespace {

// Each thread searches with its own match context, JIT stack and match data:
// one expression, plain and with a time-out, on ASCII and non-ASCII subjects
// from several threads at once gives what it gives on one.
TEST(RegexJitThreadsTest, OneExpressionSearchedOnSeveralThreads) {
  const std::shared_ptr<Regex> expressions[] = {
      Regex::Make(u"(\\w+)@(\\w+)\\b", 0, kInfiniteTimeout, ""),
      Regex::Make(u"(\\w+)@(\\w+)\\b", 1, 50000000, ""),
  };
  std::u16string ascii, other;
  for (int k = 0; k < 300; ++k) {
    ascii += u"name" + std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) + u"@host" + u" x ";
    other += u"n\u00E9" + std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) + u"@h\u0101st" + u" \u00A0 ";
  }
  const std::u16string inputs[] = {ascii, other};
  auto spans = [&](const Regex& regex, const std::u16string& text) {
    std::vector<int32_t> out;
    auto input = std::make_shared<const std::u16string>(text);
    for (auto m = regex.Search(input, 0); m->Success(); m = m->NextMatch())
      for (const Group& g : m->groups) out.push_back(g.success ? g.index * 1000 + g.length : -1);
    return out;
  };
  std::vector<int32_t> expected[4];
  for (int k = 0; k < 4; ++k) expected[k] = spans(*expressions[k / 2], inputs[k % 2]);
  std::vector<int32_t> got[8];
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        for (int round = 0; round < 5; ++round) got[t] = spans(*expressions[(t / 2) % 2], inputs[t % 2]);
      });
    for (std::thread& t : threads) t.join();
  }
  for (int t = 0; t < 8; ++t) EXPECT_EQ(got[t], expected[((t / 2) % 2) * 2 + t % 2]) << t;
  EXPECT_EQ(expected[0].size(), 900u);
}

}  // namespace
}  // namespace nelto::regex
