// The C interface runtime as a host sees it: handles, strings, error slots and
// the release exports, through the loaded library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/library.h"

namespace {

// Exercises the parts that the exports share: the exported names, text conversion, handles, text
// blocks and the error slot. The export test compares a list file with what nm reports for the
// shipped library, in both directions. The other tests call the loaded library, provoke failures
// and release things once, twice or all together, then check what still works. A success does not
// reset the error slot, so a test clears it after an expected failure before checking another
// call.
std::set<std::string> ReadExportList() {
  std::set<std::string> names;
  FILE* f = std::fopen(NELTO_EXPORT_FILE, "r");
  // A file that can't be opened gives an empty set, which the test rejects before comparing
  // anything.
  if (f == nullptr) return names;
  char line[512];
  // fgets keeps the line end, which is stripped below together with any carriage return. A name
  // longer than 511 characters would arrive as two.
  while (std::fgets(line, sizeof line, f)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!s.empty()) names.insert(s);
  }
  std::fclose(f);
  return names;
}

std::set<std::string> ReadDynamicSymbols(std::set<std::string>* unversioned) {
  std::set<std::string> names;
  // The quotes keep a path with spaces in one piece for the shell, and --defined-only drops the
  // symbols the library merely imports.
  const std::string command = std::string("nm -D --defined-only '") + NELTO_SHIPPED_LIBRARY_PATH + "'";
  // If popen fails, the pointer is null, pclose is not called and the loop does not run. Every
  // listed name is then reported as not exported.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char line[1024];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream in(line);
    std::string address, type, symbol;
    in >> address >> type >> symbol;
    if (symbol.empty()) continue;
    if (symbol == "V1.0") continue;  // the version node itself
    // "Nelto_FreeHandle@@V1.0" gives 16, so the first 16 characters are kept as the name. A symbol
    // without this exact suffix goes to the unversioned set, which the test requires to be empty.
    const size_t at = symbol.find("@@V1.0");
    if (at == std::string::npos) {
      unversioned->insert(symbol);
      continue;
    }
    names.insert(symbol.substr(0, at));
  }
  return names;
}

}  // namespace

TEST(ExportList, MatchesTheLibrarysDynamicSymbolsExactly) {
  const std::set<std::string> listed = ReadExportList();
  ASSERT_FALSE(listed.empty());
  std::set<std::string> unversioned;
  const std::set<std::string> exported = ReadDynamicSymbols(&unversioned);
  // The message is evaluated only when the check fails, so begin() is read only from a set that
  // has an element.
  EXPECT_TRUE(unversioned.empty()) << "exported without version V1.0: " << *unversioned.begin();
  for (const auto& name : listed) EXPECT_TRUE(exported.count(name)) << "listed but not exported: " << name;
  for (const auto& name : exported) EXPECT_TRUE(listed.count(name)) << "exported but not listed: " << name;
}

TEST(Strings, NullAndEmptyHostStringsAreTheEmptyText) {
  ErrorSlot error;
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(nullptr, L"", &error);
  ASSERT_FALSE(error.failed()) << error.message();
  char* path = NL(ConfigureOptions_get_ModelPath)(options, &error);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path[0], '\0');  // a one-byte block, never a null address
  NL(Nelto_FreeHGlobal)(path);
  EXPECT_EQ(TakeText(NL(ConfigureOptions_get_Language)(options, &error)), "");
  NL(Nelto_FreeHandle)(options);
}

TEST(Strings, Utf32UnitsDecodeAndComeBackAsUtf8) {
  struct Case {
    std::u32string in;
    // Each invalid unit becomes one U+FFFD, the bytes EF BF BD. The literal split before "a" keeps
    // that letter out of the hex escape.
    std::string out;
  } cases[] = {
      {U"english", "english"},
      {U"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u32string{0xD800}, "\xEF\xBF\xBD"},           // a surrogate unit
      {std::u32string{0x110000, U'a'}, "\xEF\xBF\xBD" "a"},  // above U+10FFFF
      {U"\uFEFFx", "\xEF\xBB\xBFx"},                        // a leading BOM is a character
      {U"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    const NeltoHandle options = NL(ConfigureOptions_Create)(&error);
    // No length is passed, so the text ends at the zero unit that c_str() supplies.
    NL(ConfigureOptions_set_Language)(options, reinterpret_cast<const NeltoChar*>(c.in.c_str()), &error);
    EXPECT_EQ(TakeText(NL(ConfigureOptions_get_Language)(options, &error)), c.out);
    EXPECT_FALSE(error.failed());
    NL(Nelto_FreeHandle)(options);
  }
}

TEST(Handles, EveryRegistrationIsANewHandleReleasedOnItsOwn) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  const NeltoHandle other = NL(OcrScanner_Create)(&error);
  EXPECT_NE(scanner, 0);
  EXPECT_NE(scanner, other);
  NL(Nelto_FreeHandle)(other);
  NL(Nelto_FreeHandle)(other);  // released twice: ignored
  NL(Nelto_FreeHandle)(0);
  // The first scanner must still work after the repeated release of the other one and the release
  // of handle 0.
  NL(OcrScanner_Dispose)(scanner, &error);
  EXPECT_FALSE(error.failed());
  NL(OcrScanner_Dispose)(other, &error);
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
  NL(Nelto_FreeHandle)(scanner);
}

TEST(ErrorSlot, FailuresWriteMessageColonTraceAndTheZeroResult) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  EXPECT_EQ(NL(OcrScanner_get_Text)(scanner, &error), 0);
  ASSERT_TRUE(error.failed());
  // Searching backwards from position 0 makes this a prefix test: the message and its colon are
  // fixed, the trace after them is free.
  EXPECT_EQ(error.message().rfind("Run Process first.:", 0), 0u) << error.message();
  error.clear();

  // A handle of another kind is an invalid cast; an unknown one a null reference.
  const NeltoHandle stream = NL(Nelto_CreateStream)("ab", 2);
  EXPECT_EQ(NL(ConfigureOptions_get_ModelPath)(stream, &error), nullptr);
  EXPECT_EQ(error.head(), "Arg_InvalidCastException");
  error.clear();
  EXPECT_EQ(NL(IOCRTextBlock_get_Confidence)(123456789, &error), 0.0f);
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
  error.clear();
  const IntPtrArray blocks = NL(IOCRText_get_Blocks)(scanner, &error);
  EXPECT_EQ(error.head(), "Arg_InvalidCastException");
  const IntPtrArray zero{};
  // Compares the whole struct, so the inline handles must be zero as well as the count.
  EXPECT_EQ(std::memcmp(&blocks, &zero, sizeof zero), 0);
  error.clear();

  // Success leaves whatever the host put in the slot.
  char sentinel = 0;
  // A plain pointer to a local, so that a call which wrote even null on success would be noticed.
  char* slot = &sentinel;
  NL(OcrScanner_Dispose)(scanner, &slot);
  EXPECT_EQ(slot, &sentinel);

  // A null slot address: the failure leaves no text, and nothing crashes.
  EXPECT_EQ(NL(OcrScanner_get_Text)(scanner, nullptr), 0);
  NL(Nelto_FreeHandle)(stream);
  NL(Nelto_FreeHandle)(scanner);
}

TEST(Release, FreeHGlobalIgnoresWhatTheLibraryDidNotHandOut) {
  // A stack array was never allocated by the library, so the release must recognise foreign
  // addresses instead of freeing what it is given.
  char own[4] = "abc";
  NL(Nelto_FreeHGlobal)(own);
  NL(Nelto_FreeHGlobal)(nullptr);
  EXPECT_STREQ(own, "abc");
  ErrorSlot error;
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(L"/tmp", L"en", &error);
  ASSERT_FALSE(error.failed()) << error.message();
  char* text = NL(ConfigureOptions_get_ModelPath)(options, &error);
  ASSERT_FALSE(error.failed()) << error.message();
  ASSERT_NE(text, nullptr);
  NL(Nelto_FreeHGlobal)(text);
  NL(Nelto_FreeHGlobal)(text);  // already released
  // The ignored releases left the allocation list whole: the next text comes
  // back with an empty error slot, and a failure still writes its message
  // into the slot (as a block of the list, which the slot releases).
  EXPECT_EQ(TakeText(NL(ConfigureOptions_get_ModelPath)(options, &error)), "/tmp");
  EXPECT_FALSE(error.failed()) << error.message();
  NL(Nelto_FreeHandle)(options);
  // The handle was released just above, so the getter must fail and return a null pointer rather
  // than an empty text.
  EXPECT_EQ(NL(ConfigureOptions_get_ModelPath)(options, &error), nullptr);
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
}

TEST(Release, FreeAllAllocatedInvalidatesEveryHandleAndBlock) {
  ErrorSlot error;
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(L"/models", L"english", &error);
  const NeltoHandle color = NL(Nelto_CreateColor)(255, 1, 2, 3);
  ASSERT_NE(color, 0);
  NL(ConfigureOptions_get_ModelPath)(options, &error);  // a block the host never frees
  // Neither handle nor the text block has been released before this, so all three are still
  // outstanding.
  NL(Nelto_FreeAllAllocated)();
  EXPECT_EQ(NL(ConfigureOptions_get_ModelPath)(options, &error), nullptr);
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
}

TEST(Creators, ColorComponentsOutsideAByteGiveNoHandle) {
  struct Case {
    // Wider than a byte on purpose: 256 cut down to eight bits would be 0 and would pass as a
    // valid component.
    int a, r, g, b;
    bool made;
  } cases[] = {{255, 0, 0, 0, true}, {0, 0, 0, 0, true},  {256, 0, 0, 0, false},
               {-1, 0, 0, 0, false}, {0, 0, 0, 256, false}, {10, 20, 30, 40, true}};
  for (const Case& c : cases) {
    const NeltoHandle h = NL(Nelto_CreateColor)(c.a, c.r, c.g, c.b);
    EXPECT_EQ(h != 0, c.made) << c.a << "," << c.r << "," << c.g << "," << c.b;
    // Also runs for the refused colors, where h is 0 and the release does nothing.
    NL(Nelto_FreeHandle)(h);
  }
}

TEST(Creators, StreamsNeedUsableBytes) {
  // A null address is accepted with length 0, as an empty stream, but not with length 4. A
  // negative length is refused even when the address is good.
  EXPECT_NE(NL(Nelto_CreateStream)(nullptr, 0), 0);
  EXPECT_EQ(NL(Nelto_CreateStream)(nullptr, 4), 0);
  EXPECT_EQ(NL(Nelto_CreateStream)("abcd", -1), 0);
  // Nothing is checked here beyond the call returning.
  NL(Nelto_LogDebug)(0x101);
}
