// Font lookups over this machine's Debian fonts: the lookup chain, the
// substitution and fallback rows, the font source chain, the folder scan over
// awkward folders, and the per-thread last-resort rule in fresh processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "fonts/font_family_tables.h"
#include "fonts/font_folders.h"
#include "fonts/font_manager.h"
#include "fonts/font_source.h"
#include "fonts/font_test_support.h"
#include "foundation/utf.h"

namespace nelto::fonts {
namespace {

using testing::Utf8;
namespace fs = std::filesystem;

std::string FamilyOf(const std::shared_ptr<FontFace>& face) { return face ? Utf8(face->familyName) : "(null)"; }

// Runs body in a new process started from scratch, so that the one-time scan,
// the per-thread flags and the environment are the child's own.
#define IN_FRESH_PROCESS(...)                                    \
  do {                                                           \
    GTEST_FLAG_SET(death_test_style, "threadsafe");              \
    EXPECT_EXIT(                                                 \
        {                                                        \
          std::string failure = (__VA_ARGS__)();                      \
          if (!failure.empty()) {                                \
            std::fprintf(stderr, "%s\n", failure.c_str());       \
            std::_Exit(1);                                       \
          }                                                      \
          std::_Exit(0);                                         \
        },                                                       \
        ::testing::ExitedWithCode(0), "");                       \
  } while (0)

class FixtureFolders final : public FontFolders {
 public:
  explicit FixtureFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}
  std::vector<std::string> GetFolders() const override { return folders_; }

 private:
  std::vector<std::string> folders_;
};

struct Lookup {
  const char16_t* name;
  int32_t style;
  const char* family;  // expected family of the face found
  int32_t faceStyle;   // expected style of that face
};

TEST(FontManager, LooksUpInstalledFamiliesAndRepairedNames) {
  FontManager& manager = FontManager::GetDefault();
  const Lookup cases[] = {
      {u"DejaVu Sans", 0, "DejaVu Sans", 0},
      {u"dejavu sans", 1, "DejaVu Sans", 1},
      {u"Liberation Serif", 3, "Liberation Serif", 3},
      {u"FreeMono", 2, "FreeMono", 2},
      {u"Cantarell", 0, "Cantarell", 0},
      {u"Nimbus Sans", 1, "Nimbus Sans", 1},
      {u"WenQuanYi Zen Hei", 0, "WenQuanYi Zen Hei", 0},
      {u"AR PL UMing TW", 0, "AR PL UMing TW", 0},
      {u"Noto Sans CJK JP", 0, "Noto Sans CJK JP", 0},
      // Trimming and '@'.
      {u"  @@Liberation Sans \t", 0, "Liberation Sans", 0},
      // The alternative: the name up to its last space, bold face kept.
      {u"Liberation Sans Bold", 1, "Liberation Sans", 1},
      // A full name that is not a family name.
      {u"DejaVu Serif Bold Italic", 0, "DejaVu Serif", 3},
      // "Black" is a style word: step 6 does not shorten, step 5 does.
      {u"DejaVu Sans Black", 0, "DejaVu Sans", 0},
      // Substitution rows whose target is installed.
      {u"Times New Roman", 0, "FreeSerif", 0},
      {u"times new roman greek", 0, "FreeSerif", 0},
      {u"Courier New", 1, "FreeMono", 1},
      {u"Courier", 0, "FreeMono", 0},
      {u"Comic Sans MS", 0, "DejaVu Sans", 0},
      {u"Microsoft Sans Serif", 0, "DejaVu Sans", 0},
      {u"Helvetica", 0, "FreeSans", 0},
      {u"New York", 0, "DejaVu Serif", 0},
      {u"Verdana", 0, "DejaVu Sans Mono", 0},
      {u"Calibri", 0, "Liberation Sans", 0},
      {u"SimSun", 0, "AR PL UMing CN", 0},
      {u"宋体", 0, "AR PL UMing CN", 0},
      {u"KaiTi", 0, "AR PL UMing CN", 0},
      {u"PMingLiU", 0, "AR PL UMing TW", 0},
      {u"标楷体", 0, "AR PL UMing TW", 0},
  };
  for (const Lookup& c : cases) {
    const auto face = manager.FindFace(c.name, c.style);
    ASSERT_NE(face, nullptr) << Utf8(c.name);
    EXPECT_EQ(FamilyOf(face), c.family) << Utf8(c.name);
    EXPECT_EQ(face->style, c.faceStyle) << Utf8(c.name);
  }
  // Garuda is not installed, and neither is the last-resort family (which is
  // looked up as it is, without substitution).
  EXPECT_EQ(manager.FindFace(u"Arial", 0), nullptr);
  EXPECT_EQ(manager.FindFace(u"No Such Family Anywhere", 0), nullptr);
  EXPECT_EQ(manager.FindFace(u"", 0), nullptr);
  EXPECT_EQ(manager.FindFace(u"@@@", 0), nullptr);
  EXPECT_EQ(manager.FindFace(u"  ", 0), nullptr);
  // Families are shared: a second manager gets the very same face.
  FontManager other;
  EXPECT_EQ(other.FindFace(u"DejaVu Sans", 0), manager.FindFace(u"DejaVu Sans", 0));
}

TEST(FontFallbackTable, RowsTablesAndCandidates) {
  FontFallbackTable table;
  FontManager manager;
  const struct {
    const char16_t* name;
    const char* family;
  } rows[] = {
      {u"Courier New", "FreeMono"},   {u"Arial", "FreeSans"},         {u"Arial CE", "FreeSans"},
      {u"Times", "FreeSerif"},        {u"Comic Sans MS", "DejaVu Sans"}, {u"Helvetica", "FreeSans"},
      {u"New York", "DejaVu Serif"},  {u"Verdana", "DejaVu Sans Mono"}, {u"Calibri", "Liberation Sans"},
  };
  for (const auto& row : rows) EXPECT_EQ(FamilyOf(table.FindFace(row.name, 0, manager)), row.family) << Utf8(row.name);
  EXPECT_EQ(table.FindFace(u"Georgia", 0, manager), nullptr);  // Norasi is not installed
  EXPECT_EQ(table.FindFace(u"Garuda", 0, manager), nullptr);   // no list
  const auto* mono = table.Fallbacks(u"courier new");
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(*mono, FontFallbackTable::MonoFallbacks());

  table.AddFallbacks(u"X", {u"A", u"B"});
  table.AddFallbacks(u"x", {u"B", u"C"});
  table.AddFallbacks(u"X", {});
  EXPECT_EQ(*table.Fallbacks(u"X"), (std::vector<std::u16string>{u"A", u"B", u"C"}));

  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x41).front(), u"Calibri");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x2605).front(), u"Segoe UI Symbol");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x2100).front(), u"Arial");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x4E00).front(), u"MS Mincho");
  const auto serif = manager.FindFace(u"Times New Roman", 0);
  ASSERT_NE(serif, nullptr);  // FreeSerif: not an East Asian family name
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(serif.get(), 0x4E00).front(), u"MS Mincho");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x0E01).front(), u"Angsana New");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0xF0000).front(), u"EUDC");
  EXPECT_EQ(FontFamilyLists::CandidateFamilies(nullptr, 0x10400).front(), u"Arial Unicode MS");
}

TEST(FontSourceChain, NeverNullAndFindsCharacters) {
  FontSourceChain& chain = FontSourceChain::Default();
  EXPECT_EQ(chain.FindFace(u"", 0), nullptr);
  EXPECT_EQ(FamilyOf(chain.GetFace(u"", 0)), "FreeSerif");  // "Times New Roman", substituted
  EXPECT_EQ(FamilyOf(chain.FindFace(u"Courier New CE", 0)), "FreeMono");
  EXPECT_EQ(&chain.Families(), &chain.Families());
  // A preferred family is tried first; U+4E00 then comes from the CJK lists.
  const auto cjk = chain.Families().FindFaceForChar(nullptr, 0x4E00, true, u"WenQuanYi Zen Hei");
  EXPECT_EQ(FamilyOf(cjk), "WenQuanYi Zen Hei");
  const auto listed = chain.Families().FindFaceForChar(nullptr, 0x4E00, false, u"");
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(FamilyOf(listed), "AR PL UMing TW");  // "PMingLiU" comes before "SimSun"
  // Nothing draws U+10400 in the candidates' substitutes.
  EXPECT_EQ(chain.Families().FindFaceForChar(nullptr, 0x10400, false, u"DejaVu Sans"), nullptr);
}

TEST(FontSourceChain, FailsOnlyWithoutAnyReadableFont) {
  const fs::path empty = fs::path(::testing::TempDir()) / "nelto_no_fonts";
  fs::create_directories(empty);
  std::vector<std::shared_ptr<const FontFileProvider>> sources{
      std::make_shared<FixtureFolders>(std::vector<std::string>{empty.string()})};
  auto manager = std::make_unique<FontManager>(sources);
  EXPECT_EQ(manager->GetFirstFace(), nullptr);
  // The shared index still answers, so only an unknown family with no
  // fallback, no default family and no first face fails.
  FontSourceChain chain(std::move(manager));
  EXPECT_EQ(FamilyOf(chain.GetFace(u"Arial", 0)), "FreeSans");
  EXPECT_EQ(FamilyOf(chain.GetFace(u"No Such Family", 2)), "FreeSerif");
  fs::remove(empty);
}

TEST(FontFolders, ScanFinishesOverAwkwardFolders) {
  const std::string dejavu = testing::FindFont("/DejaVuSans.ttf");
  const std::string mono = testing::FindFont("/DejaVuSansMono.ttf");
  ASSERT_FALSE(dejavu.empty());
  ASSERT_FALSE(mono.empty());
  const fs::path root = fs::path(::testing::TempDir()) / ("nelto_font_folders_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "nested" / "deeper");
  fs::create_symlink(dejavu, root / "linked.ttf");
  fs::copy_file(mono, root / "nested" / "deeper" / "mono-no-extension");
  fs::create_directory_symlink(root, root / "nested" / "loop");
  fs::create_directory_symlink(root / "nested", root / "nested" / "deeper" / "back");
  fs::create_symlink(root / "missing", root / "dangling.ttf");
  ASSERT_EQ(::mkfifo((root / "pipe.ttf").c_str(), 0600), 0);
  { std::ofstream(root / "empty.ttf"); }
  { std::ofstream(root / "notes.txt") << "not a font"; }

  FixtureFolders folders({"", (root / "absent").string(), root.string(), (root / "nested").string()});
  std::set<std::string> listed;
  std::vector<std::string> order;
  for (const auto& file : folders.GetFontFiles()) {
    order.push_back(ToUtf8(*file->Path()));
    listed.insert(order.back());
  }
  EXPECT_EQ(listed.size(), order.size());
  const std::vector<std::string> expected = {
      (root / "empty.ttf").string(), (root / "linked.ttf").string(), (root / "notes.txt").string(),
      (root / "pipe.ttf").string(), (root / "nested" / "deeper" / "mono-no-extension").string()};
  EXPECT_EQ(order, expected);

  const auto entries = FontManager::Scan({std::make_shared<FixtureFolders>(folders)});
  std::vector<std::string> families;
  for (const auto& entry : entries) families.push_back(Utf8(entry.familyName));
  EXPECT_EQ(families, (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono"}));
  fs::remove_all(root);
}

TEST(FontFolders, LinuxFolderList) {
  const auto folders = SystemFontFolders::LinuxFontFolders();
  ASSERT_EQ(folders.size(), 8u);
  EXPECT_EQ(folders[1], "/usr/share/fonts");
  EXPECT_EQ(folders[7], "/Library/Fonts");
}

// The per-user folder reaches the scan only through "user.home", which the
// child sets before anything looks a font up. The Wine fonts come that way.
TEST(FontManager, UserFolderBringsWineFonts) {
  IN_FRESH_PROCESS([]() -> std::string {
    const fs::path home = fs::path(::testing::TempDir()) / ("nelto_home_" + std::to_string(::getpid()));
    fs::create_directories(home);
    fs::remove(home / ".fonts");
    fs::create_directory_symlink("/usr/share/wine/fonts", home / ".fonts");
    ::setenv("user.home", home.c_str(), 1);
    if (SystemFontFolders::UserFontsFolder() != (home / ".fonts").string()) return "user folder";
    const auto& entries = FontManager::SharedEntries();
    if (entries.empty() || entries.front().file->Path() == nullptr ||
        ToUtf8(*entries.front().file->Path()).rfind((home / ".fonts").string(), 0) != 0) {
      return "the user folder is not scanned first";
    }
    FontManager& manager = FontManager::GetDefault();
    const auto tahoma = manager.FindFace(u"Tahoma", 1);
    if (FamilyOf(tahoma) != "Tahoma" || tahoma->style != 1) return "Tahoma bold: " + FamilyOf(tahoma);
    const auto marlett = manager.FindFace(u"Marlett", 0);
    if (FamilyOf(marlett) != "Marlett" || !marlett->isSymbol) return "Marlett: " + FamilyOf(marlett);
    // The legacy "MS Sans Serif" is a family of its own here.
    if (FamilyOf(manager.FindFace(u"MS Sans Serif", 0)) != "MS Sans Serif") return "MS Sans Serif";
    fs::remove(home / ".fonts");
    fs::remove(home);
    return "";
  });
}

// Two threads look up at once before anything else has touched the fonts; only
// the thread that asked for its default manager ends at the last resort.
TEST(FontManagerThreads, ConcurrentFirstLookupsKeepPerThreadLastResort) {
  if (!testing::HaveFontTools()) GTEST_SKIP() << "fontTools is missing";
  IN_FRESH_PROCESS([]() -> std::string {
    // A user folder with a face renamed to the last-resort family.
    const fs::path home = fs::path(::testing::TempDir()) / ("nelto_last_resort_" + std::to_string(::getpid()));
    fs::create_directories(home / ".fonts");
    const std::string target = (home / ".fonts" / "last-resort.ttf").string();
    std::string out;
    if (!testing::RunCommand("/usr/bin/python3 -c \"import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
                             "[r.__setattr__('string', 'Arial Unicode MS') for r in f['name'].names if r.nameID in (1, 4, 16)]; "
                             "f.save(sys.argv[2])\" " + testing::FindFont("/DejaVuSansMono.ttf") + " " + target, out)) {
      return "fontTools could not write the fixture";
    }
    ::setenv("user.home", home.c_str(), 1);
    std::string first, second, third;
    std::thread a([&] { first = FamilyOf(FontManager::GetDefault().FindFace(u"No Such Family", 0)); });
    std::thread b([&] {
      FontManager own;
      second = FamilyOf(own.FindFace(u"No Such Family", 0)) + "/" + FamilyOf(own.FindFace(u"Liberation Mono", 0));
    });
    a.join();
    b.join();
    // The shared chain serialises its manager; a thread that never asked for
    // its default manager still skips the last resort through it.
    std::thread c([&] {
      FontSourceChain& chain = FontSourceChain::Default();
      third = FamilyOf(chain.FindFace(u"No Such Family", 0)) + "/" + FamilyOf(chain.FindFace(u"Courier New", 0));
    });
    std::thread d([&] { FontSourceChain::Default().GetFace(u"Times New Roman", 1); });
    c.join();
    d.join();
    fs::remove_all(home);
    if (first != "Arial Unicode MS") return "default thread: " + first;
    // b may or may not be the thread that built the shared state; that one
    // also gets the last resort.
    if (second != "(null)/Liberation Mono" && second != "Arial Unicode MS/Liberation Mono") return "own: " + second;
    if (third != "(null)/FreeMono") return "chain: " + third;
    return "";
  });
}

}  // namespace
}  // namespace nelto::fonts
