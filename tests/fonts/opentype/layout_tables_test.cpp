// GSUB and GPOS: coverage and class definitions on hand-made bytes, the
// fixtures' lookups with their placeholders and pair values, and damaged
// tables that the face absorbs.
#include <gtest/gtest.h>

#include <chrono>

#include "fonts/font_test_support.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/opentype/open_type_layout_table.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {
namespace {

using namespace testing;

// Checks glyph layout tables at two levels. The first test writes coverage and class bytes by hand
// and queries the readers directly; the other two open whole fixture fonts and look at the lookups
// their faces expose. A lookup type the library does not interpret still occupies its place in the
// list, and a table that fails part way keeps the lookups read before the failure together with an
// error text.
TEST(LayoutCommonTables, CoverageAndClassDefinitions) {
  ByteWriter w(ByteOrder::kBigEndian);
  w.U16(2);
  w.U16(2);
  // Two coverage ranges, each as first glyph, last glyph and index of the first: 10 to 20 from
  // index 0, and 30 to 40 from index 11.
  for (uint16_t v : {10, 20, 0, 30, 40, 11}) w.U16(v);
  const size_t classAt = w.Position();
  // A format 1 class table: the first glyph is 100, and 50 classes numbered 1 to 50 follow.
  w.U16(1);
  w.U16(100);
  w.U16(50);
  for (int i = 0; i < 50; ++i) w.U16(static_cast<uint16_t>(i + 1));
  LayoutReader reader(w.Data());
  auto coverage = CoverageTable::Read(reader, 0);
  // 15 lies 5 past the start of the first range; 32 lies 2 past the start of the second, so its
  // index is 11 + 2 = 13.
  EXPECT_EQ(coverage->IndexOf(15), 5);
  EXPECT_EQ(coverage->IndexOf(32), 13);
  EXPECT_EQ(coverage->IndexOf(25), -1);
  EXPECT_EQ(coverage->IndexOf(41), -1);
  auto classes = ClassDefinitionTable::Read(reader, classAt);
  // Glyph 120 is entry 20 of the array, which holds class 21. Glyph 150 is the first past the 50
  // entries, and -1 keeps an unlisted glyph apart from one listed in class 0.
  EXPECT_EQ(classes->GetClass(120), 21);
  EXPECT_EQ(classes->GetClass(99), -1);
  EXPECT_EQ(classes->GetClass(150), -1);
  // Read from two bytes further on, the format field is the 100 meant as first glyph, which is no
  // coverage format.
  EXPECT_EQ(FailureOf([&] { CoverageTable::Read(reader, classAt + 2); }), "Arg_NotSupportedException");
}

TEST(FixtureFonts, LayoutTablesKeepPlaceholdersAndPairValues) {
  auto face = Fixture("basic.ttf");
  const GposTable* gpos = face->Gpos();
  ASSERT_NE(gpos, nullptr);
  EXPECT_EQ(gpos->loadError, "");
  ASSERT_EQ(gpos->lookups.size(), 5u);
  EXPECT_EQ(gpos->lookups[0].subtables[0]->ToString(), "GPOS Lookup Table Type 3");
  EXPECT_EQ(gpos->lookups[2].markFilteringSet, 0);
  EXPECT_EQ(gpos->lookups[2].lookupFlag, 0x10);
  EXPECT_EQ(gpos->lookups[3].subtables[0]->ToString(), "GPOS Lookup Table Type 2 Format 3");
  EXPECT_EQ(gpos->lookups[4].subtables[0]->ToString(), "GPOS Lookup Type 12");
  EXPECT_EQ(gpos->GetPairAdjustment(2, 3), -50);  // behind an extension
  EXPECT_EQ(gpos->GetPairAdjustment(3, 4), -30);
  EXPECT_EQ(gpos->GetPairAdjustment(3, 1), 11);   // class 0 named explicitly
  EXPECT_EQ(gpos->GetPairAdjustment(3, 2), 0);    // unclassified: no record
  EXPECT_EQ(gpos->GetPairAdjustment(1, 2), 0);
  const GsubTable* gsub = face->Gsub();
  ASSERT_NE(gsub, nullptr);
  EXPECT_EQ(gsub->loadError, "");
  ASSERT_EQ(gsub->lookups.size(), 4u);
  EXPECT_EQ(gsub->lookups[1].subtables[0]->ToString(), "GSUB,Lookup Subtable Type 5,Fmt3");
  EXPECT_EQ(gsub->lookups[2].subtables[0]->ToString(), "GSUB Lookup Type 9");
  EXPECT_EQ(gsub->lookups[3].subtables[0]->LookupType(), 4);  // the extension's ligature subtable
}

TEST(FixtureFonts, DamagedLayoutTablesAreAbsorbed) {
  const struct {
    const char* fixture;
    bool gsub;
    // The exact number of lookups left, except that 20000 marks the case where only an upper bound
    // is checked.
    size_t lookupsKept;
    const char* error;
  } cases[] = {
      {"gsub_reverse.ttf", true, 1, "Arg_NotImplementedException"},
      {"gsub_ext7.ttf", true, 0, "Arg_NotSupportedException"},
      {"gpos_ext9.ttf", false, 1, "Arg_NotSupportedException"},
      {"gpos_shared.ttf", false, 20000, "The layout table is too complex to read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto started = std::chrono::steady_clock::now();
    auto face = Fixture(c.fixture);
    // The two getters return different pointer types, so one side is cast to the shared base to
    // give the conditional a single type.
    const OpenTypeLayoutTable* table = c.gsub ? static_cast<const OpenTypeLayoutTable*>(face->Gsub()) : face->Gpos();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->loadError, c.error);
    const size_t kept = c.gsub ? face->Gsub()->lookups.size() : face->Gpos()->lookups.size();
    // The shared lookups are read until the budget ends the table.
    if (c.lookupsKept == 20000) {
      EXPECT_LT(kept, c.lookupsKept);
    } else {
      EXPECT_EQ(kept, c.lookupsKept);
    }
    // The time covers opening the face too, so reading shared lookups without a budget would show
    // up here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Damage in a layout table must not cost the face its other data.
    EXPECT_EQ(face->familyName, u"Fixture Sans");
  }
  // The pair lookup before the failing extension still kerns.
  EXPECT_EQ(Fixture("gpos_ext9.ttf")->Gpos()->GetPairAdjustment(2, 3), -50);
}

}  // namespace
}  // namespace nelto::fonts
