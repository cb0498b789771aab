/*
 * Checks the bidi class table for all 65536 UTF-16 units against Unicode 5.1.0. Chosen units are
 * compared with fixed classes first, which needs no data files. The full check then builds an
 * expected table from the installed character database: DerivedAge.txt tells which units 5.1.0 had
 * assigned, and UnicodeData.txt gives their classes. Since those files are newer, the units whose
 * class changed since then are expected to differ, and exactly as kChangedSince510 lists them.
 */
#include "foundation/unicode/unicode_char_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nelto {
namespace {

using B = BidiClass;

TEST(UnicodeCharDataTest, SpotChecksAgainstUnicode510) {
  const std::pair<char16_t, BidiClass> cases[] = {
      {0x0041, B::L},    {0x0030, B::EN},   {0x002B, B::ES},   {0x0023, B::ET},
      {0x002C, B::CS},   {0x0020, B::WS},   {0x000A, B::B},    {0x0009, B::S},
      {0x0021, B::ON},   {0x0000, B::BN},   {0x202A, B::LRE},  {0x202D, B::LRO},
      {0x202B, B::RLE},  {0x202E, B::RLO},  {0x202C, B::PDF},  {0x05D0, B::R},
      {0x0621, B::AL},   {0x0627, B::AL},   {0x0660, B::AN},   {0x0651, B::NSM},
      {0x064B, B::NSM},  {0x065E, B::NSM},  {0x0610, B::NSM},  {0x061A, B::NSM},
      {0x0670, B::NSM},  {0x06DE, B::NSM},  {0xFEFF, B::BN},   {0xFFFE, B::BN},
      {0xFFFF, B::BN},
      // Unassigned in 5.1.0, whatever later versions gave them.
      {0x0590, B::L},    {0x065F, B::L},    {0x061C, B::L},    {0x2066, B::L},
      {0x08A0, B::L},    {0x0604, B::L},
      // Covered only by range lines: ideographs, Hangul, surrogates, private use.
      {0x4E00, B::L},    {0xAC00, B::L},    {0xD800, B::L},    {0xDFFF, B::L},
      {0xE000, B::L},
      // Characters whose class changed after 5.1.0 keep the 5.1.0 class.
      {0x180E, B::WS},   {0x070F, B::BN},   {0x302E, B::NSM},  {0x1A1B, B::L},
  };
  for (auto [unit, expected] : cases) {
    EXPECT_EQ(UnicodeCharData::GetBidiClass(unit), expected) << "U+" << std::hex << int(unit);
  }
}

// The characters assigned by 5.1.0 whose class differs between 5.1.0 and the
// data files installed by the unicode-data package (Unicode 15), with their 5.1.0 class.
const std::map<char16_t, BidiClass> kChangedSince510 = {
    {0x06DE, B::NSM}, {0x070F, B::BN}, {0x0CF1, B::ON},  {0x0CF2, B::ON},  {0x1734, B::NSM},
    {0x17B4, B::L},   {0x17B5, B::L},  {0x180E, B::WS},  {0x1885, B::L},   {0x1886, B::L},
    {0x1A1B, B::L},   {0x302E, B::NSM}, {0x302F, B::NSM},
};

// A class name outside the map makes at() throw, so an unexpected field fails the test instead of
// passing as some default class.
BidiClass ClassNamed(const std::string& name) {
  static const std::map<std::string, BidiClass> names = {
      {"L", B::L},     {"LRE", B::LRE}, {"LRO", B::LRO}, {"LRI", B::LRI}, {"R", B::R},
      {"AL", B::AL},   {"RLE", B::RLE}, {"RLO", B::RLO}, {"RLI", B::RLI}, {"FSI", B::FSI},
      {"PDF", B::PDF}, {"PDI", B::PDI}, {"EN", B::EN},   {"ES", B::ES},   {"ET", B::ET},
      {"AN", B::AN},   {"CS", B::CS},   {"NSM", B::NSM}, {"BN", B::BN},   {"B", B::B},
      {"S", B::S},     {"WS", B::WS},   {"ON", B::ON},
  };
  return names.at(name);
}

// Empty fields between semicolons are kept, so field numbers stay fixed; only an empty field after
// the last semicolon is dropped.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string f;
  while (std::getline(ss, f, ';')) out.push_back(f);
  return out;
}

std::string Trim(std::string s) {
  const auto a = s.find_first_not_of(" \t");
  const auto b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

TEST(UnicodeCharDataTest, WholeTableMatchesTheInstalledCharacterDatabase) {
  const std::filesystem::path ucd = "/usr/share/unicode";
  if (!std::filesystem::exists(ucd / "UnicodeData.txt") ||
      !std::filesystem::exists(ucd / "DerivedAge.txt")) {
    GTEST_SKIP() << "the unicode-data package is not installed";
  }

  // Which units did Unicode 5.1.0 (or earlier) assign?
  std::vector<bool> assigned(0x10000, false);
  std::ifstream ages(ucd / "DerivedAge.txt");
  for (std::string line; std::getline(ages, line);) {
    // Without a '#', find gives npos and substr keeps the whole line. Lines that hold nothing but
    // a comment become empty and are skipped.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto f = Fields(line);
    const std::string range = Trim(f[0]);
    const std::string version = Trim(f[1]);
    const auto dot = version.find('.');
    const int major = std::stoi(version.substr(0, dot));
    const int minor = std::stoi(version.substr(dot + 1));
    // Major and minor are compared as numbers: 5.1 and 4.1 are kept, 5.2 and 6.0 are left out.
    if (major > 5 || (major == 5 && minor > 1)) continue;
    const auto dots = range.find("..");
    const long first = std::stol(range.substr(0, dots), nullptr, 16);
    // A line holds either a range such as "0000..001F" or a single code point, which is then its
    // own last. The loop below cuts ranges off at 0xFFFF because the table covers only single
    // units.
    const long last = dots == std::string::npos ? first : std::stol(range.substr(dots + 2), nullptr, 16);
    for (long c = first; c <= last && c <= 0xFFFF; ++c) assigned[static_cast<size_t>(c)] = true;
  }

  std::array<BidiClass, 0x10000> expected;
  // L is the expected class of whatever gets no entry below: units unassigned in 5.1.0 and the
  // blocks given only by their First and Last lines, such as ideographs and Hangul.
  expected.fill(B::L);
  std::ifstream data(ucd / "UnicodeData.txt");
  size_t lines = 0;
  for (std::string line; std::getline(data, line);) {
    const auto f = Fields(line);
    ASSERT_GE(f.size(), 5u) << line;
    const long c = std::stol(f[0], nullptr, 16);
    if (c > 0xFFFF || f[1].ends_with(", First>") || f[1].ends_with(", Last>")) continue;
    if (!assigned[static_cast<size_t>(c)]) continue;
    expected[static_cast<size_t>(c)] = ClassNamed(f[4]);
    ++lines;
  }
  // Guards against files that were opened but not understood, which would leave almost the whole
  // expected table at L.
  ASSERT_GT(lines, 14000u);  // 14710 BMP characters of 5.1.0 have a line of their own
  // These two noncharacters have no line in UnicodeData.txt, so they would otherwise stay at L.
  expected[0xFFFE] = expected[0xFFFF] = B::BN;

  std::map<char16_t, BidiClass> changed;
  for (size_t c = 0; c < 0x10000; ++c) {
    const BidiClass actual = UnicodeCharData::GetBidiClass(static_cast<char16_t>(c));
    // The table's own class is stored, not the file's, so the comparison below checks both which
    // units differ and that each has its 5.1.0 class.
    if (actual != expected[c]) changed[static_cast<char16_t>(c)] = actual;
  }
  EXPECT_EQ(changed, kChangedSince510);
}

}  // namespace
}  // namespace nelto
