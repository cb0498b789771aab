#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "foundation/utf.h"
#include "imaging/gfx/image_decoders.h"
#include "foundation/byte_reader.h"
#include "foundation/bounded_reader.h"
#include "foundation/file_tree_lister.h"
#include "imaging/raster/hatch_bitmap_cache.h"
#include "imaging/raster/image_content_cache.h"
#include "foundation/stream_util.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

TEST(BigEndianReaderTest, ReadsSwappedValuesAndFailsAtTheEnd) {
  MemoryStream stream(Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 'E', 'x', 'i', 'f', 0x01, 0x02}));
  ByteReader reader(stream);
  BigEndianReader big(reader);
  EXPECT_EQ(big.ReadUInt16(), 0x1234);
  EXPECT_EQ(big.ReadUInt24(), 0x5678 << 8 | 0x9A);
  EXPECT_EQ(big.ReadByte(), 0xBC);
  EXPECT_EQ(big.ReadTag(4), u"Exif");
  EXPECT_THROW(big.ReadUInt24(), IndexOutOfRangeException);
  stream.SetPosition(10);
  EXPECT_THROW(big.ReadUInt32(), EndOfStreamException);
  stream.SetPosition(10);
  EXPECT_THROW(big.ReadTag(3), EndOfStreamException);
}

TEST(ByteReaderTest, PositionsPastTheEndAndCountsBeyondTheData) {
  MemoryStream stream(Bytes({1, 2, 3, 4}));
  ByteReader reader(stream);
  reader.SetPosition(int64_t{1} << 40);  // an offset from a file: nothing there to read
  EXPECT_EQ(reader.Position(), 4);
  EXPECT_THROW(reader.ReadByte(), EndOfStreamException);
  EXPECT_THROW(reader.SetPosition(-1), IOException);
  reader.SetPosition(0);
  EXPECT_THROW(reader.ReadBytes(5), EndOfStreamException);
  reader.SetPosition(1);
  EXPECT_THROW(reader.Skip(INT64_MAX), EndOfStreamException);
  reader.SetPosition(0);
  EXPECT_EQ(reader.ReadBytes(4), Bytes({1, 2, 3, 4}));
}

TEST(StreamUtilTest, PeekReadAlignAndCopy) {
  MemoryStream two(Bytes({7, 8}));
  EXPECT_EQ(StreamUtil::PeekBytes(two, 4), Bytes({7, 8, 0, 0}));
  EXPECT_EQ(two.Position(), 0);
  EXPECT_THROW(StreamUtil::PeekBytes(two, INT32_MAX), ArgumentOutOfRangeException);

  MemoryStream ten;
  ten.Write(std::vector<uint8_t>(10, 1));
  StreamUtil::AlignPosition(ten, 4);
  EXPECT_EQ(ten.Position(), 12);
  EXPECT_EQ(ten.Length(), 12);
  EXPECT_EQ(ten.ToArray()[11], 0);
  StreamUtil::AlignPosition(ten, 4);
  EXPECT_EQ(ten.Position(), 12);
  EXPECT_THROW(StreamUtil::AlignPosition(ten, 0), ArgumentOutOfRangeException);

  MemoryStream data(Bytes({1, 2, 3, 4, 5}));
  data.SetPosition(3);
  EXPECT_EQ(StreamUtil::ReadAllBytes(&data), Bytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(data.Position(), 5);
  data.SetPosition(1);
  EXPECT_EQ(StreamUtil::ReadBytes(data, 10), Bytes({2, 3, 4, 5}));
  EXPECT_TRUE(StreamUtil::ReadBytes(data, -1).empty());

  MemoryStream target;
  data.SetPosition(2);
  StreamUtil::CopyStream(&data, &target);
  EXPECT_EQ(target.ToArray(), Bytes({3, 4, 5}));
  try {
    StreamUtil::CopyStream(nullptr, &target);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "srcStream");
  }
  try {
    StreamUtil::CopyStream(&data, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "dstStream");
  }
}

class FileTreeListerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("nelto_lister_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "a" / "deep");
    std::filesystem::create_directories(root_ / "b");
    Touch(root_ / "top.ttf");
    Touch(root_ / "a" / "one.ttf");
    Touch(root_ / "a" / "deep" / "two.ttf");
    Touch(root_ / "b" / "three.ttf");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  static void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
  std::vector<std::string> List() {
    std::vector<std::u16string> list;
    FileTreeLister::ListFiles(list, FromUtf8(root_.string()));
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(std::filesystem::path(ToUtf8(f)).lexically_relative(root_).string());
    return out;
  }
  std::filesystem::path root_;
};

TEST_F(FileTreeListerTest, ListsEveryFileWithTheFolderOwnFilesFirst) {
  const auto files = List();
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0], "top.ttf");
  const std::set<std::string> all(files.begin(), files.end());
  EXPECT_EQ(all, (std::set<std::string>{"top.ttf", "a/one.ttf", "a/deep/two.ttf", "b/three.ttf"}));
  // Depth first: a folder's subfolders come right after its own files.
  const auto one = std::find(files.begin(), files.end(), "a/one.ttf");
  EXPECT_EQ(*(one + 1), "a/deep/two.ttf");
}

TEST_F(FileTreeListerTest, FollowsFolderLinksButEndsLinkLoops) {
  std::filesystem::create_directory_symlink(root_, root_ / "a" / "deep" / "loop");
  std::filesystem::create_directory_symlink(root_ / "b", root_ / "linked_b");
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path() / "nelto_missing_target",
                                            root_ / "dangling");
  const auto files = List();
  // Every real file once (b/ is listed through whichever path reaches it
  // first), plus the dangling link as a file.
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(std::count(files.begin(), files.end(), "dangling"), 1);
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& f) { return f.find("three.ttf") != std::string::npos; }),
            1);
  std::vector<std::u16string> list;
  EXPECT_THROW(FileTreeLister::ListFiles(list, FromUtf8((root_ / "absent").string())), IOException);
}

TEST(HatchBitmapCacheTest, PatternRowsAreStoredBottomRowFirst) {
  const uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
  auto decode = [](int32_t style, uint32_t back, uint32_t fore) {
    return gfx::DecodePng(*HatchBitmapCache::GetPatternPng(style, back, fore));
  };
  const auto horizontal = decode(0, white, black);
  ASSERT_EQ(horizontal->Width(), 8);
  ASSERT_EQ(horizontal->Height(), 8);
  for (int32_t x = 0; x < 8; ++x) {
    EXPECT_EQ(horizontal->Row(0)[x], black) << x;  // the table's last row is the top row
    for (int32_t y = 1; y < 8; ++y) EXPECT_EQ(horizontal->Row(y)[x], white);
  }
  const auto vertical = decode(1, white, black);
  for (int32_t y = 0; y < 8; ++y) {
    EXPECT_EQ(vertical->Row(y)[0], black);
    EXPECT_EQ(vertical->Row(y)[1], white);
  }
  // Forward diagonal: table row 0 (0x01) is the bottom row, pixel 7.
  const auto forward = decode(2, white, black);
  for (int32_t y = 0; y < 8; ++y) EXPECT_EQ(forward->Row(y)[y], black) << y;
  EXPECT_EQ(forward->Row(0)[7], white);
  // Solid diamond: its widest row (table row 4, 0xFE) is bitmap row 3.
  const auto diamond = decode(52, white, black);
  for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(diamond->Row(3)[x], black);
  EXPECT_EQ(diamond->Row(3)[7], white);
  EXPECT_EQ(diamond->Row(7)[3], white);  // table row 0 is empty
  // A translucent fore colour keeps its alpha.
  const auto translucent = decode(12, 0x00000000, 0x80FF0000);
  EXPECT_EQ(gfx::Bitmap::Unpremultiply(translucent->Row(0)[0]) >> 24, 0x80u);
  EXPECT_EQ(translucent->Row(0)[1], 0u);
}

TEST(HatchBitmapCacheTest, CachesOneObjectPerKeyAndRefusesUnknownStyles) {
  const auto a = HatchBitmapCache::GetPatternPng(5, 0xFF0000FF, 0xFF00FF00);
  const auto b = HatchBitmapCache::GetPatternPng(5, 0xFF0000FF, 0xFF00FF00);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(HatchBitmapCache::GetPatternPng(6, 0xFF0000FF, 0xFF00FF00).get(), a.get());
  // Colour pairs whose plain hexadecimal forms run together into one text.
  EXPECT_NE(HatchBitmapCache::MakeKey(1, 0x1, 0x23), HatchBitmapCache::MakeKey(1, 0x12, 0x3));
  EXPECT_NE(HatchBitmapCache::MakeKey(1, 0x11, 0x1), HatchBitmapCache::MakeKey(11, 0x1, 0x1));
  for (const int32_t style : {-1, 53, 1000}) {
    EXPECT_THROW(HatchBitmapCache::GetPatternPng(style, 0, 0), ArgumentOutOfRangeException) << style;
  }
  // Every style draws something, and no two styles draw the same pattern.
  std::set<std::array<uint8_t, 8>> patterns;
  for (int32_t style = 0; style < HatchBitmapCache::kStyleCount; ++style) {
    const auto rows = HatchBitmapCache::PatternRows(style);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](uint8_t r) { return r != 0; })) << style;
    patterns.insert(rows);
  }
  EXPECT_EQ(patterns.size(), 53u);
}

TEST(HatchBitmapCacheThreadsTest, ThreadsShareOneRendering) {
  std::vector<HatchBitmapCache::PngBytes> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = HatchBitmapCache::GetPatternPng(40, 0xFF123456, 0xFF654321); });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s.get(), seen[0].get());
}

TEST(ImageContentCacheTest, HashesByArrayObject) {
  ImageContentCache cache;
  const auto one = std::make_shared<const std::vector<uint8_t>>(Ascii("abc"));
  const auto twin = std::make_shared<const std::vector<uint8_t>>(Ascii("abc"));
  const int32_t h = cache.GetContentHash(one);
  EXPECT_EQ(cache.GetContentHash(one), h);
  EXPECT_EQ(cache.GetContentHash(twin), h);
  EXPECT_EQ(cache.hashes.count, 2);  // equal bytes, two keys
  // The MD4 of "abc" is a448017aaf21d8525fc10ae87aa6729d; its four
  // little-endian words exclusive-or'd.
  const uint32_t expected = 0x7A0148A4u ^ 0x52D821AFu ^ 0xE80AC15Fu ^ 0x9D72A67Au;
  EXPECT_EQ(static_cast<uint32_t>(ImageContentCache::ComputeContentHash(Ascii("abc"))), expected);
}

}  // namespace
}  // namespace nelto::imaging
