// Tables written back: read from installed fonts and fixtures, written, and
// compared with the file's own bytes; the glyph subset rewrite.
#include <gtest/gtest.h>

#include "fonts/font_test_support.h"
#include "foundation/byte_writer.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"

namespace nelto::fonts {
namespace {

using namespace testing;

// A table passes when its written form is a prefix of the file's bytes, so bytes the reader does
// not keep may follow in the file. Fonts that are not found are passed over.
TEST(TableWriters, WrittenTablesEqualTheFileBytes) {
  int32_t compared = 0;
  for (const char* name : {"dejavu/DejaVuSans.ttf", "liberation2/LiberationMono-Bold.ttf", "freefont/FreeMono.ttf",
                           "wine/fonts/tahoma.ttf"}) {
    const std::string path = FindFont(name);
    if (path.empty()) continue;
    SCOPED_TRACE(name);
    const auto bytes = ReadFile(path);
    SfntTableDirectory d(bytes, 0);
    d.ReadOrThrow();
    // The size check must come before std::equal, which would otherwise read past the table's end.
    // A failed ASSERT leaves only this lambda, so the remaining tables are still compared.
    const auto same = [&](const char* tag, auto read) {
      BoundedReader r = d.SeekToTable(tag);
      ByteWriter w(ByteOrder::kBigEndian);
      read(r).Write(w);
      const auto table = d.TableView(tag).Data();
      ASSERT_LE(w.Data().size(), table.size()) << tag;
      EXPECT_TRUE(std::equal(w.Data().begin(), w.Data().end(), table.begin())) << tag;
      ++compared;
    };
    same("head", [](BoundedReader& r) { return HeadTable::Read(r); });
    same("hhea", [](BoundedReader& r) { return HheaTable::Read(r); });
    same("maxp", [](BoundedReader& r) { return MaxpTable::Read(r); });
    same("OS/2", [](BoundedReader& r) { return OS2Table::Read(r); });
    same("post", [&](BoundedReader& r) { return PostTable::Read(r, d.GetRecord("post").length); });
    // The width of a 'loca' entry is recorded only in 'head' (format 0 means 16-bit entries), so
    // that table has to be read first.
    same("loca", [&](BoundedReader& r) {
      BoundedReader head = d.SeekToTable("head");
      return LocaTable::Read(r, d.GetRecord("loca").length, HeadTable::Read(head).indexToLocFormat == 0);
    });
  }
  if (compared == 0) GTEST_SKIP() << "the font packages are not installed";
}

TEST(TableWriters, GlyphSubsetTakesInTheComponents) {
  const auto bytes = ReadFile(FixturePath("basic.ttf"));
  SfntTableDirectory d(bytes, 0);
  d.ReadOrThrow();
  BoundedReader head = d.SeekToTable("head");
  const bool isShort = HeadTable::Read(head).indexToLocFormat == 0;
  BoundedReader hmtxReader = d.SeekToTable("hmtx");
  const HmtxTable hmtx = HmtxTable::Read(hmtxReader, 6, 6);
  GlyfTable glyf(d, isShort);
  // Keep .notdef and C; C names B, which names A: both join the subset.
  GlyphMapping oldToNew{{0, 0}, {4, 1}};
  // Rewrite extends the mapping in place: C (4) already has slot 1, its component B (3) takes the
  // next free slot 2, and B's component A (2) takes 3. The result is the new glyph count.
  EXPECT_EQ(glyf.Rewrite(hmtx, oldToNew), 4);
  EXPECT_EQ(oldToNew, (GlyphMapping{{0, 0}, {2, 3}, {3, 2}, {4, 1}}));
  // Four glyphs at four bytes each, an advance and a side bearing.
  EXPECT_EQ(glyf.newHmtx.size(), 16u);
  EXPECT_EQ(glyf.newGlyf.size() % 2, 0u);
  // One entry more than the four glyphs, since the last offset marks the end of the data.
  EXPECT_EQ(glyf.newLocaBytes.size(), 5u * (isShort ? 2 : 4));
  // The rewritten C names the new B (2), the rewritten B the new A (3).
  BoundedReader loca(glyf.newLocaBytes, ByteOrder::kBigEndian);
  // Short entries hold half the byte offset, which is why they are doubled here and why the glyph
  // data must have an even length.
  const auto offsetOf = [&](int32_t i) { return isShort ? loca.U16At(2 * static_cast<uint64_t>(i)) * 2u : loca.U32At(4 * static_cast<uint64_t>(i)); };
  BoundedReader out(glyf.newGlyf, ByteOrder::kBigEndian);
  // A composite glyph starts with a 10-byte header and 2 bytes of component flags, so the first
  // component's glyph index is at byte 12.
  EXPECT_EQ(out.U16At(offsetOf(1) + 12), 2);
  EXPECT_EQ(out.U16At(offsetOf(2) + 12), 3);
  // Old glyphs 1 and 2 both claim new index 0, so the mapping has no inverse.
  EXPECT_EQ(FailureOf([] { GlyfTable::InvertMapping({{1, 0}, {2, 0}}); }), "duplicate");
}

}  // namespace
}  // namespace nelto::fonts
