// A damaged or half-written model store, as power loss, a killed process or a
// full disk leave it: the next process finds the damage by the archives' sizes
// and CRC-32s, extracts the group again and scans correctly; leftovers of a
// killed extraction are removed unless a live one holds them; a folder the
// process cannot write is used as it is. Also: nothing but libtiff writes to the
// host's file descriptors 1 and 2.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "ocr/ocr_test_support.h"
#include "ocr_builtin/child_process.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ChildRun;
using testing::RunChild;

constexpr const char* kPage = NELTO_TESTDATA_DIR "/page.png";

// Splits the ten model files into the two groups the store extracts as units: "rec_model" and
// keys.txt are true, "cls_info" and "dec_info" false. rfind with position 0 can match only at the
// start, so it is a prefix test.
bool InEnglishFolder(const std::string& file) { return file.rfind("rec_", 0) == 0 || file == "keys.txt"; }

// What tells an untouched file from a replaced or rewritten one: a new file put under the same
// name has another inode, while a rewrite in place keeps the inode but moves the time. The default
// size of -1 keeps a missing file distinct from an empty one.
struct Stamp {
  ino_t inode = 0;
  int64_t size = -1;
  int64_t mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

// A file that stat cannot reach gives the default Stamp rather than a test failure. The time is
// joined into one number of nanoseconds: 2 s and 5 ns become 2'000'000'005.
Stamp StampOf(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Hidden partial files of an extraction: ".<entry>.XXXXXX".
std::vector<std::string> PartialFiles(const fs::path& folder) {
  // regex_match must cover the whole name, so the suffix has exactly six characters:
  // ".rec_model.Q1w2E3" matches, ".rec_model.ABCDEFG" does not. The middle part admits dots, which
  // ".keys.txt.Stale1" needs.
  static const std::regex partial(R"(\.[A-Za-z0-9_.]+\.[A-Za-z0-9]{6})");
  std::vector<std::string> found;
  for (const fs::path& p : testing::FilesIn(folder))
    if (std::regex_match(p.filename().string(), partial)) found.push_back(p.filename().string());
  return found;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty application-data
// folder of its own; common_ and english_ are only paths until a child or the test makes them.
class ModelStoreTest : public ::testing::Test, protected testing::StoreFolders {
 protected:
  // The options go in front because the child stops looking for them at the first argument without
  // "--"; after that it reads folder, image and count by position.
  ChildRun Run(std::vector<std::string> options, int scans) {
    options.push_back(appData_.string());
    options.push_back(kPage);
    options.push_back(std::to_string(scans));
    return RunChild(options, std::string(NELTO_RECOGNISER_DIR));
  }
  // A count of 0 makes the child create the store without scanning, so the result is in store and
  // scans stays empty.
  ChildRun MakeStore() { return Run({}, 0); }

  fs::path FolderOf(const std::string& file) const { return InEnglishFolder(file) ? english_ : common_; }

  // Each of the ten names gets an entry even if its file is missing, so before.at(name) finds it
  // and comparing two maps also shows a file that came or went.
  std::map<std::string, Stamp> Stamps() const {
    std::map<std::string, Stamp> stamps;
    for (const char* name : {"cls_info", "cls_model", "cls_params", "dec_info", "dec_model", "dec_params", "rec_info",
                             "rec_model", "rec_params", "keys.txt"})
      stamps[name] = StampOf(FolderOf(name) / name);
    return stamps;
  }

  // Opens folders and the page to an ordinary user (the child drops root).
  void OpenToOthers() {
    // Climbs from appData_ up to and including the scratch folder. The loop ends by comparing
    // paths, so appData_ must lie under scratch_.Path(). Folders further up are not changed and
    // must already let others through.
    for (fs::path p = appData_; p != scratch_.Path().parent_path(); p = p.parent_path())
      fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::create_directories(scratch_.Path() / "Temp");
    fs::permissions(scratch_.Path() / "Temp", fs::perms::all);
  }

};

// --- damaged files ---------------------------------------------------------------

enum class Damage { Truncate, Empty, FlipByte };

// GoogleTest finds PrintTo by argument-dependent lookup; without it a failing case would be shown
// as raw bytes.
struct DamageCase {
  std::string file;
  Damage damage;
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.file << " damage " << int(c.damage); }
};

// A dot is not allowed in a GoogleTest name, hence the replacement. The order of how[] must follow
// enum Damage, whose value is the index: rec_model with FlipByte gives "rec_model_ByteFlipped".
std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
  std::string name = info.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  const char* how[] = {"Truncated", "Emptied", "ByteFlipped"};
  return name + "_" + how[static_cast<int>(info.param.damage)];
}

// Must return void for ASSERT_FALSE to compile, and a failure there leaves only this function, not
// the calling test. The check also guards FlipByte, which would index past the end of an empty
// file.
void Inflict(const fs::path& path, Damage damage) {
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  switch (damage) {
    case Damage::Truncate:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::FlipByte:
      // One bit in the middle changes and the size does not, so a comparison of sizes cannot
      // notice this damage; it takes the checksum.
      bytes[bytes.size() / 2] ^= 0x01;
      break;
  }
  // Written in place, as a crash or a full disk leaves it: same inode.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DamagedModelFileTest : public ModelStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedModelFileTest, TheNextProcessExtractsTheGroupAgainAndScansCorrectly) {
  ASSERT_EQ(MakeStore().store, "ok");
  // Taken before the damage. Since Inflict keeps the inode, a different inode later can only come
  // from the child.
  const auto before = Stamps();
  const std::string& file = GetParam().file;
  Inflict(FolderOf(file) / file, GetParam().damage);

  const ChildRun run = Run({}, 1);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(run.scans[0].text, testing::ExpectedPageText());

  // "cls" and "dec" are extracted together, "rec" alone; keys.txt goes with rec.
  const auto after = Stamps();
  for (const auto& [name, stamp] : after) {
    // Both sides are equal when the file shares the damaged one's group. With rec_info damaged,
    // keys.txt must get a new inode while cls_model must keep its whole stamp. The inode decides
    // in the first case because an undamaged neighbour comes back with the same size.
    if (InEnglishFolder(name) == InEnglishFolder(file))
      EXPECT_NE(stamp.inode, before.at(name).inode) << name << " was not extracted again";
    else
      EXPECT_EQ(stamp, before.at(name)) << name << " was touched";
    // The recogniser's own model files, from which the archives were packed.
    const fs::path original = fs::path(NELTO_BINARY_DIR) / "models" /
                              (InEnglishFolder(name) ? "English_1.01" : "common") / name;
    EXPECT_EQ(testing::ReadBytes(FolderOf(name) / name), testing::ReadBytes(original)) << name;
  }
}

// Three models, three suffixes and three kinds of damage give 27 cases. keys.txt is not damaged
// itself, but the test still checks it as a member of the rec group.
std::vector<DamageCase> AllDamages() {
  std::vector<DamageCase> cases;
  for (const char* model : {"cls", "dec", "rec"})
    for (const char* suffix : {"_info", "_model", "_params"})
      for (Damage d : {Damage::Truncate, Damage::Empty, Damage::FlipByte})
        cases.push_back({std::string(model) + suffix, d});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachFileEachDamage, DamagedModelFileTest, ::testing::ValuesIn(AllDamages()), CaseName);

TEST_F(ModelStoreTest, AnIntactStoreIsLeftAloneByLaterProcesses) {
  ASSERT_EQ(MakeStore().store, "ok");
  const auto first = Stamps();
  // Without this check, files missing in all the runs would have equal stamps and the test would
  // pass on an empty store.
  for (const auto& [name, stamp] : first) EXPECT_GT(stamp.size, 0) << name;
  ASSERT_EQ(MakeStore().store, "ok");
  ASSERT_EQ(MakeStore().store, "ok");
  EXPECT_EQ(Stamps(), first) << "an intact file was replaced or rewritten";
}

TEST_F(ModelStoreTest, ADamagedStoreInAFolderThatCannotBeWrittenIsUsedAsItIs) {
  ASSERT_EQ(MakeStore().store, "ok");
  // One damaged file in each group, so that neither group is intact when the child meets the
  // folders it cannot write.
  Inflict(english_ / "rec_model", Damage::Truncate);
  Inflict(common_ / "cls_params", Damage::Empty);
  // A leftover of another user's killed extraction cannot be removed either.
  testing::WriteFile(english_ / ".rec_model.Q1w2E3", "partial");
  fs::permissions(english_ / ".rec_model.Q1w2E3", fs::perms::owner_read | fs::perms::owner_write);
  // Taken after the damage, as this state, faults included, is what must survive the child's run.
  const auto damaged = Stamps();
  OpenToOthers();
  // The child gets a copy because the test data, like the build tree, may lie where an ordinary
  // user cannot go.
  fs::copy_file(kPage, scratch_.Path() / "page.png");
  fs::permissions(scratch_.Path() / "page.png", fs::perms::others_read, fs::perm_options::add);
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // Comes after the last write into these folders, which would fail from here on for an owner who
  // is not root. When the tests do not run as root, the child keeps their user, and the missing
  // owner write bit stops it just the same.
  fs::permissions(common_, readOnly);
  fs::permissions(english_, readOnly);

  // Calls RunChild directly, since Run would pass the original page and the recogniser's build
  // folder.
  const ChildRun run = RunChild({"--as-nobody", appData_.string(), (scratch_.Path() / "page.png").string(), "1"},
                                testing::RecogniserOpenToAll(scratch_.Path()));
  // Write access returns before the first check, so that neither a skip nor a failed ASSERT leaves
  // the folders locked.
  fs::permissions(common_, fs::perms::owner_all);
  fs::permissions(english_, fs::perms::owner_all);
  // 3 is the child's exit code for a failed DropRoot.
  if (run.exitCode == 3) GTEST_SKIP() << "cannot switch to an ordinary user here";
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The store was made; the recogniser itself refuses the damaged model, which
  // gives the placeholder block, as before the check existed.
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(Stamps(), damaged);
  EXPECT_TRUE(fs::exists(english_ / ".rec_model.Q1w2E3"));
}

// --- killed extraction -----------------------------------------------------------

class KilledExtractionTest : public ModelStoreTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(KilledExtractionTest, TheNextProcessRemovesTheLeftoversAndScansCorrectly) {
  const ChildRun killed = Run({"--kill-after-bytes", std::to_string(GetParam())}, 0);
  // RunChild reports death by a signal as 128 plus its number, here 137. A child that finished
  // before writing that many bytes would exit with 0 and fail here.
  ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
  // Both folders are searched because the kill point decides which group was being written.
  auto leftovers = PartialFiles(common_);
  const auto english = PartialFiles(english_);
  leftovers.insert(leftovers.end(), english.begin(), english.end());
  // Keeps the rest of the test meaningful: with nothing left behind, the clean-up checks below
  // would pass without any clean-up.
  EXPECT_FALSE(leftovers.empty()) << "the kill left no partial file to clean up";

  const ChildRun run = Run({}, 1);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(run.scans[0].text, testing::ExpectedPageText());
  EXPECT_EQ(PartialFiles(common_), std::vector<std::string>{});
  EXPECT_EQ(PartialFiles(english_), std::vector<std::string>{});
}

// The first byte, inside the large orientation model, at its end, among the
// small files, inside the recognition model and near its end.
INSTANTIATE_TEST_SUITE_P(SeveralPoints, KilledExtractionTest,
                         ::testing::Values(uint64_t{1}, uint64_t{4} << 20, uint64_t{10'500'000},
                                           uint64_t{10'563'500}, uint64_t{12} << 20, uint64_t{14'600'000}));

TEST_F(ModelStoreTest, APartialFileThatALiveExtractionHoldsStaysAndOtherNamesAreNotTouched) {
  ASSERT_EQ(MakeStore().store, "ok");
  // Each name misses the pattern in one way: a suffix of three characters, one of seven, no
  // leading dot, no suffix at all, and finally the right form around a name that is no model file.
  const std::vector<std::string> kept = {".rec_model.tmp", ".rec_model.ABCDEFG", "rec_model.ABCDEF", "notes.txt",
                                         ".other.ABCDEF"};
  for (const std::string& name : kept) testing::WriteFile(english_ / name, "x");
  // This name and the next three have a real file name and a six-character suffix, so only the
  // lock or being a folder can save them.
  testing::WriteFile(english_ / ".rec_model.Held01", "being written");
  testing::WriteFile(english_ / ".keys.txt.Stale1", "left by a killed process");
  testing::WriteFile(common_ / ".dec_info.Stale2", "left by a killed process");
  fs::create_directory(common_ / ".cls_model.Folder");
  // The lock of a live extraction (flock belongs to the open file, so this
  // process's lock holds against the child).
  const int held = ::open((english_ / ".rec_model.Held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // O_CLOEXEC matters here: a descriptor inherited by the child would refer to the same open file
  // and so share this lock.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  // The model files are intact by now, so leftovers must go even when there is nothing to extract.
  ASSERT_EQ(MakeStore().store, "ok");
  EXPECT_TRUE(fs::exists(english_ / ".rec_model.Held01"));
  EXPECT_FALSE(fs::exists(english_ / ".keys.txt.Stale1"));
  EXPECT_FALSE(fs::exists(common_ / ".dec_info.Stale2"));
  EXPECT_TRUE(fs::is_directory(common_ / ".cls_model.Folder")) << "only files are removed";
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(english_ / name)) << name;

  ::close(held);
  // Closing the only descriptor released the lock, so the same file now counts as abandoned.
  ASSERT_EQ(MakeStore().store, "ok");
  EXPECT_FALSE(fs::exists(english_ / ".rec_model.Held01")) << "released, it is a leftover";
}

// --- a folder where a model file belongs ----------------------------------------

TEST_F(ModelStoreTest, AnEmptyFolderInPlaceOfAModelFileIsReplacedAndAFullOneFailsClearly) {
  // Also creates common_ itself, so the very first extraction already finds a folder in its way.
  fs::create_directories(common_ / "cls_model");
  ASSERT_EQ(MakeStore().store, "ok");
  EXPECT_TRUE(fs::is_regular_file(common_ / "cls_model"));

  fs::remove(english_ / "rec_params");
  testing::WriteFile(english_ / "rec_params" / "mine.txt", "someone's file");
  // Two scans in one process show that the second reports the same failure as the first. The exit
  // code is still 0, because the child catches failed scans and prints them.
  const ChildRun run = Run({}, 2);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), 2u) << run.output;
  for (const auto& scan : run.scans) {
    EXPECT_EQ(scan.message, "Error occurred during ocr. ");
    EXPECT_NE(scan.inner.find("rec_params' is a folder"), std::string::npos) << scan.inner;
  }
  EXPECT_EQ(testing::ReadText(english_ / "rec_params" / "mine.txt"), "someone's file") << "a tree was deleted";
}

// --- the host's streams ------------------------------------------------------------

// Damaged pictures of every non-TIFF format the scan road decodes, from
// Debian's Go sources (its invalid PNG files among them) and the test pages.
std::vector<fs::path> DamagedFixtures(const fs::path& into) {
  const std::string go = "/usr/share/go-1.19/src/image/";
  const std::string xImage = "/usr/share/gocode/src/golang.org/x/image/testdata/";
  std::vector<fs::path> fixtures;
  // Fixtures are recorded in the order they are written, which is also the order in which the
  // child scans them.
  auto add = [&](const std::string& name, std::vector<uint8_t> bytes) {
    testing::WriteFile(into / name, std::string(bytes.begin(), bytes.end()));
    fixtures.push_back(into / name);
  };
  // The extension is for the written copy, not the source: the two .webp sources are stored as
  // .png, so name and content disagree.
  const struct {
    std::string source, extension;
  } sources[] = {{kPage, ".png"},
                 {NELTO_TESTDATA_DIR "/page.jpg", ".jpg"},
                 {NELTO_TESTDATA_DIR "/page_sparse_150dpi.png", ".png"},  // grey: checked, not decoded to a bitmap
                 {go + "testdata/video-001.gif", ".gif"},
                 {go + "testdata/video-001.progressive.jpeg", ".jpeg"},
                 {xImage + "blue-purple-pink.lossy.webp", ".png"},
                 {xImage + "blue-purple-pink.lossless.webp", ".png"},
                 {go + "png/testdata/pngsuite/basn3p04-31i.png", ".png"},
                 {go + "png/testdata/pngsuite/basn6a16.png", ".png"},
                 {go + "png/testdata/benchRGB-interlace.png", ".png"}};
  // Counts only the sources used and keeps the names apart, as in cut0.png and cut1.jpg.
  int n = 0;
  for (const auto& s : sources) {
    std::vector<uint8_t> bytes = testing::ReadBytes(s.source);
    // The limit protects the steps below: 40 bytes must exist for headerOnly, and size / 16 must
    // not be 0, or the flipping loop would never advance.
    if (bytes.size() < 64) continue;
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    add("cut" + std::to_string(n) + s.extension, cut);
    std::vector<uint8_t> flipped = bytes;
    // Leaves the first 40 bytes alone, so the start of the file still looks like its format. For
    // 1600 bytes the step is 100 and bytes 40, 140 and so on to 1540 change, 16 in all.
    for (size_t i = 40; i < flipped.size(); i += flipped.size() / 16) flipped[i] ^= 0x5A;
    add("flipped" + std::to_string(n) + s.extension, flipped);
    std::vector<uint8_t> headerOnly(bytes.begin(), bytes.begin() + 40);
    add("header" + std::to_string(n) + s.extension, headerOnly);
    ++n;
  }
  for (const char* name : {"invalid-crc32.png", "invalid-noend.png", "invalid-palette.png", "invalid-trunc.png",
                           "invalid-zlib.png"}) {
    const std::vector<uint8_t> bytes = testing::ReadBytes(go + "png/testdata/" + name);
    if (!bytes.empty()) add(name, bytes);
  }
  add("progressive_truncated.jpeg", testing::ReadBytes(go + "testdata/video-001.progressive.truncated.jpeg"));
  add("noise.bmp", std::vector<uint8_t>{'B', 'M', 0x10, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0, 0xFF, 0xFF});
  return fixtures;
}

TEST_F(ModelStoreTest, ScansOfDamagedPicturesWriteNothingToTheHostsStreams) {
  const std::vector<fs::path> fixtures = DamagedFixtures(scratch_.Path() / "damaged");
  // The full list has 37 pictures: ten sources with three variants each, five invalid PNGs and two
  // single files. Two unusable sources would still leave 31.
  ASSERT_GE(fixtures.size(), 30u);
  // The intact page goes first, and the count of 1 applies to each picture after it as well. One
  // scanner takes them all in one process, so a crash on any of them shows in the exit code.
  std::vector<std::string> options = {"--silent-streams", appData_.string(), kPage, "1"};
  for (const fs::path& f : fixtures) options.push_back(f.string());
  const ChildRun run = RunChild(options, std::string(NELTO_RECOGNISER_DIR));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), fixtures.size() + 1) << run.output;
  // Only the intact page has to succeed; a damaged one may scan or fail, as long as it stays
  // silent.
  EXPECT_TRUE(run.scans[0].ok) << run.output;
  // The counts start at -1 in ChildRun, so a report without the fd lines fails too. The child
  // prints its own report after restoring the descriptors, so it is not counted.
  EXPECT_EQ(run.fd1, 0) << run.fdText;
  EXPECT_EQ(run.fd2, 0) << run.fdText;
}

}  // namespace
}  // namespace nelto::ocr
