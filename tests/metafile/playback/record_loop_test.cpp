#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/playback/metafile_processor.h"
#include "metafile/reading_processor.h"

namespace nelto::metafile {
namespace {

using testing::LeBytes;

LeBytes Header() { return testing::EmfHeaderBytes({}); }

void Record(LeBytes& b, uint32_t type, uint32_t words) {
  b.U32(type).U32(8 + 4 * words);
  for (uint32_t i = 0; i < words; ++i) b.U32(i);
}

void Polyline(LeBytes& b, int32_t claimedPoints, int32_t points) {
  b.U32(testing::kPolyline16).U32(8 + 16 + 4 + 4 * static_cast<uint32_t>(points)).Zeros(16).I32(claimedPoints);
  for (int32_t i = 0; i < points; ++i) b.I16(i).I16(i);
}

struct Played {
  std::shared_ptr<GroupNode> node;
  std::vector<uint32_t> types;
  std::vector<uint64_t> bodySizes;
  std::vector<std::u16string> warnings;
  bool failed, cleaned;
};

Played Play(const LeBytes& bytes, bool stopOnError = true) {
  MemoryStream stream(bytes.bytes);
  MetafileImage image(stream);
  testing::RecordingSink sink;
  render::MetafileRenderScope scope(nullptr);
  scope.SetWarningSinkForTesting(&sink);
  testing::ReadingProcessor processor(scope, image);
  Played p;
  p.node = processor.Run(stopOnError, false);
  p.types = processor.types;
  p.bodySizes = processor.bodySizes;
  p.warnings = sink.texts;
  p.failed = scope.Failed();
  p.cleaned = processor.cleaned;
  return p;
}

TEST(EmfRecordLoop, PlaysEveryRecordUpToTheEnd) {
  LeBytes b = Header();
  Record(b, 10, 2);
  Polyline(b, 2, 2);
  Record(b, 70, 0);
  testing::AppendEmfEof(b);
  Record(b, 10, 1);  // after EMR_EOF: never played
  const Played p = Play(b);
  EXPECT_NE(p.node, nullptr);
  EXPECT_EQ(p.types, (std::vector<uint32_t>{10, testing::kPolyline16, 70}));
  EXPECT_EQ(p.bodySizes, (std::vector<uint64_t>{8, 28, 0}));
  EXPECT_TRUE(p.warnings.empty());
  EXPECT_FALSE(p.failed);
  EXPECT_TRUE(p.cleaned);
}

TEST(EmfRecordLoop, RecordsThatEndTheLoopQuietly) {
  const struct {
    const char* name;
    uint32_t type, size;
    std::vector<uint32_t> played;
  } cases[] = {
      {"size below 8", 10, 4, {10}},
      {"size 0", 10, 0, {10}},
      {"type 0", 0, 8, {10}},
      {"EMR_EOF", 14, 20, {10}},
      // Played with what there is, then the loop ends at the data's end.
      {"size past the end", 10, 1000, {10, 10}},
  };
  for (const auto& c : cases) {
    LeBytes b = Header();
    Record(b, 10, 1);
    b.U32(c.type).U32(c.size).Zeros(12);
    Record(b, 10, 1);
    const Played p = Play(b);
    EXPECT_EQ(p.types, c.played) << c.name;
    EXPECT_NE(p.node, nullptr) << c.name;
    EXPECT_FALSE(p.failed) << c.name;
  }
  // Fewer than 8 bytes left after a record: the loop stops there too.
  LeBytes tail = Header();
  Record(tail, 10, 1);
  tail.Zeros(7);
  EXPECT_EQ(Play(tail).types, (std::vector<uint32_t>{10}));
}

// A count that reaches past its record fails that record, whatever follows
// it; the records before it were read, and the playback reports and fails.
TEST(EmfRecordLoop, ADamagedThirdRecord) {
  LeBytes b = Header();
  Record(b, 10, 1);
  Polyline(b, 2, 2);
  Polyline(b, 3, 2);  // claims one point more than it holds
  Record(b, 10, 4);   // the bytes a stream-bounded read would have taken
  testing::AppendEmfEof(b);
  const Played p = Play(b, false);
  EXPECT_EQ(p.node, nullptr);
  EXPECT_EQ(p.types, (std::vector<uint32_t>{10, testing::kPolyline16, testing::kPolyline16}));
  EXPECT_EQ(p.warnings,
            std::vector<std::u16string>{u"Metafile cannot be processed: Unable to read beyond the end of the stream."});
  EXPECT_TRUE(p.failed);
  EXPECT_TRUE(p.cleaned);
}

// A megabyte of 20-byte-headed polylines, each claiming every point the rest
// of the file could hold: read through the stream, the first would allocate
// and read the whole file; bounded by its record it fails at once.
TEST(EmfRecordLoop, AHostileMegabyte) {
  LeBytes b = Header();
  const size_t records = (1u << 20) / 32;
  for (size_t i = 0; i < records; ++i) Polyline(b, static_cast<int32_t>((records - i) * 8), 1);
  testing::AppendEmfEof(b);
  const Played p = Play(b, false);
  EXPECT_EQ(p.types.size(), 1u);
  EXPECT_TRUE(p.failed);
  ASSERT_EQ(p.warnings.size(), 1u);
}

TEST(EmfRecordLoop, RunCatchesRunningOutOfMemory) {
  LeBytes b = Header();
  Record(b, 0xBAD, 0);
  testing::AppendEmfEof(b);
  const Played p = Play(b);
  EXPECT_EQ(p.node, nullptr);
  EXPECT_EQ(p.warnings, std::vector<std::u16string>{u"Metafile cannot be processed: Arg_OutOfMemoryException"});
  EXPECT_TRUE(p.failed);
  EXPECT_TRUE(p.cleaned);
}

}  // namespace
}  // namespace nelto::metafile
