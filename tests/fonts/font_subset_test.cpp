// Glyph sets and the font files written for them: new indexes on the
// fixtures, and subsets and collection members of installed fonts read back
// by fontTools (tables, counts, checksums, charstrings) and by FreeType
// (outlines and advances equal to the source's).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "fonts/character_map.h"
#include "fonts/font_subset.h"
#include "fonts/font_test_support.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "fonts/true_type_font_file.h"
#include "foundation/stream.h"
#include "gfx/text/typeface.h"

namespace nelto::fonts {
namespace {

using namespace testing;
using Bytes = std::vector<uint8_t>;

// Builds glyph sets from fixtures and installed fonts, writes them to memory streams and reads the
// results back. Characters or glyphs enter a set first, Write then turns the set into a font file,
// and the bytes go three ways: to a Python script whose printed lines become a key and value
// report, to FreeType for outlines and advances, and to the library's own table directory. The
// last tests feed damaged or null input and check that the output stream stays empty. Tests that
// need an absent font or fontTools skip that part.
Bytes Write(const FontSubset& set) {
  MemoryStream stream;
  set.Write(stream);
  return stream.ToArray();
}

// fontTools' reading of a written file beside its source, as key -> rest of line.
std::map<std::string, std::string> FontToolsReport(const Bytes& written, const std::string& source, int32_t index,
                                                   const std::string& kept = "", bool bare = false) {
  // The process id keeps test processes running side by side apart; rand() separates the files of
  // one process.
  const auto path = std::filesystem::temp_directory_path() /
                    ("nelto-subset-" + std::to_string(::getpid()) + "-" + std::to_string(rand()) + ".bin");
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before Python opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(written.data()),
                                              static_cast<std::streamsize>(written.size()));
  std::string out;
  // Error output is folded into out, so a script failure shows its message. The paths stand in
  // single quotes and must not contain one.
  const bool ok = RunCommand("/usr/bin/python3 " NELTO_SOURCE_DIR "/tests/fonts/check_written_font.py '" +
                                 path.string() + "' '" + source + "' " + std::to_string(index) + " '" + kept + "'" +
                                 (bare ? " --bare" : "") + " 2>&1",
                             out);
  std::filesystem::remove(path);
  EXPECT_TRUE(ok) << out;
  std::map<std::string, std::string> report;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Finds the second space. "checksum head ok" is keyed by its first two words, giving "checksum
    // head" -> "ok"; other lines are keyed by the first word alone. A line without a space is
    // dropped.
    const auto space = line.find(' ', line.find(' ') + 1);
    const auto first = line.find(' ');
    if (line.starts_with("checksum ") || line.starts_with("same ")) {
      report[line.substr(0, space)] = line.substr(space + 1);
    } else if (first != std::string::npos) {
      report[line.substr(0, first)] = line.substr(first + 1);
    }
  }
  return report;
}

// Every table but 'head' checks: the writer copies 'head' unchanged, so its
// checkSumAdjustment is the source's and its record's checksum counts it.
void ExpectChecksums(const std::map<std::string, std::string>& report) {
  for (const auto& [key, value] : report) {
    if (key.starts_with("checksum ") && key != "checksum head") {
      EXPECT_EQ(value, "ok") << key;
    }
  }
}

TEST(GlyphSets, NewIndexes) {
  const auto face = Fixture("basic.ttf");  // space 1, A 2, B 3
  // The second argument asks for the OS/2 selection to be mended on writing; it plays no part in
  // the indexes.
  TrueTypeFontSubset set(face, false);
  // New indexes are handed out in order of entry, so the default glyph has to come first to be 0.
  // 'B' then takes 1 and 'A' takes 2, and adding 'B' again returns its old index.
  EXPECT_EQ(set.AddDefaultGlyph(), 0);
  EXPECT_EQ(set.AddChar('B'), 1);
  EXPECT_EQ(set.AddChar('A'), 2);
  EXPECT_EQ(set.AddChar('B'), 1);
  // Old index to new: 'B' is glyph 3 in the face and 1 in the set. The character map goes from
  // code to new index, with 0xFFFF standing for .notdef.
  EXPECT_EQ(set.GlyphMap(), (std::map<int32_t, int32_t>{{0, 0}, {3, 1}, {2, 2}}));
  EXPECT_EQ(set.CharMap(), (std::map<int32_t, int32_t>{{'A', 2}, {'B', 1}, {0xFFFF, 0}}));
  // An index past the glyphs is drawn as .notdef.
  EXPECT_EQ(set.AddGlyph(40000), 0);
  // U+2002 reaches the space only through the space map; a character
  // without a glyph maps to .notdef.
  EXPECT_EQ(set.AddChar(0x2002), 3);
  EXPECT_EQ(set.AddChar(0x2002), 3);
  EXPECT_EQ(set.GlyphMap().at(1), 3);
  EXPECT_EQ(set.AddChar(0x4E00), 0);
  // .notdef, B, A and the space; the character without a glyph added nothing.
  EXPECT_EQ(set.GlyphMap().size(), 4u);

  // Before the default glyph entered, an index without a glyph enters it.
  TrueTypeFontSubset early(face, false);
  EXPECT_EQ(early.AddGlyph(40000), 0);
  EXPECT_EQ(early.GlyphMap(), (std::map<int32_t, int32_t>{{0, 0}}));
  EXPECT_EQ(early.CharMap(), (std::map<int32_t, int32_t>{{0xFFFF, 0}}));
  EXPECT_EQ(early.AddGlyph(3), 1);

  // A CFF set and a full set keep the face's own indexes.
  const auto cff = Fixture("cff.otf");
  CffFontSubset cffSet(cff, false);
  cffSet.AddDefaultGlyph();
  // The order of adding does not matter here: 'B' comes first and still keeps 3.
  EXPECT_EQ(cffSet.AddChar('B'), 3);
  EXPECT_EQ(cffSet.AddChar('A'), 2);
  EXPECT_TRUE(cffSet.GetGlyphOutlines().empty());
  FullFontSubset full(face);
  full.AddAllGlyphs();
  EXPECT_EQ(full.GlyphMap().size(), 6u);
  for (const auto& [oldIndex, newIndex] : full.GlyphMap()) EXPECT_EQ(oldIndex, newIndex);
  for (const auto& [code, glyph] : face->CharacterMap().CodeToGlyph()) EXPECT_EQ(full.CharMap().at(code), glyph);
  if (const std::string cantarell = FindFont("Cantarell-Regular.otf"); !cantarell.empty()) {
    const auto real = OpenFace(cantarell);
    CffFontSubset kept(real, false);
    const int32_t glyph = real->CharacterMap().GetGlyph('A')->glyphIndex;
    EXPECT_EQ(kept.AddChar('A'), glyph);
  }
}

TEST(GlyphSets, OutlinesByNewIndex) {
  const auto face = Fixture("basic.ttf");
  TrueTypeFontSubset set(face, false);
  set.AddDefaultGlyph();
  set.AddChar('C');  // glyph 4, a composite of B and A
  const auto outlines = set.GetGlyphOutlines();
  // Only the default glyph and 'C' have entries. The components are merged into the outline of
  // 'C', which is why it has 8 points.
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines.at(1).PointCount(), 8);
  EXPECT_EQ(outlines.at(0).PointCount(), 4);
}

// The characters' outlines and advances through FreeType, in the written
// file and in the source.
void ExpectSameGlyphs(const Bytes& written, const std::string& source, int32_t index, std::u16string_view text) {
  const auto subset = gfx::Typeface::MakeFromData(written, 0);
  const auto original = gfx::Typeface::MakeFromFile(source, index);
  // An ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(subset) << "FreeType cannot load the written file";
  ASSERT_TRUE(original);
  // Walks UTF-16 units, so the text must hold no surrogate pairs.
  for (const char16_t c : text) {
    SCOPED_TRACE(static_cast<int>(c));
    // The two files number their glyphs differently, so they are compared through the character.
    const uint16_t a = subset->CharToGlyph(c), b = original->CharToGlyph(c);
    // Without these checks, two missing characters would compare .notdef with .notdef and pass.
    ASSERT_NE(b, 0);
    ASSERT_NE(a, 0);
    EXPECT_TRUE(subset->GlyphOutlineUnits(a) == original->GlyphOutlineUnits(b));
    EXPECT_EQ(subset->GlyphAdvanceUnits(a), original->GlyphAdvanceUnits(b));
  }
}

TEST(FontFileWriters, TrueTypeSubsets) {
  if (!HaveFontTools()) GTEST_SKIP() << "python3-fonttools is not installed";
  const struct {
    const char* file;
    std::u16string text;
  } cases[] = {
      // Accented letters and ligatures are composites; DejaVu has 'fpgm', 'prep' and 'cvt '.
      {"dejavu/DejaVuSans.ttf", u"Aé fiÅǄ"},
      // Mirrored brackets: components with a scale.
      {"freefont/FreeSerif.ttf", u")>]}¡©®¿Ɔ"},
      {"arphic/uming.ttc", u"中文字體永"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = FindFont(c.file);
    if (path.empty()) continue;
    const auto face = OpenFace(path, 0);
    TrueTypeFontSubset set(face, false);
    set.AddDefaultGlyph();
    for (const char16_t ch : c.text) set.AddChar(ch);
    const Bytes written = Write(set);
    ExpectSameGlyphs(written, path, 0, c.text);
    auto report = FontToolsReport(written, path, 0);
    // Components outside the set joined it.
    const int32_t count = std::stoi(report["numGlyphs"]);
    EXPECT_GE(count, static_cast<int32_t>(set.GlyphMap().size()));
    // Every glyph gets a full metric, with no shortened run of side bearings at the end.
    EXPECT_EQ(report["numberOfHMetrics"], report["numGlyphs"]);
    EXPECT_EQ(report["glyf.count"], report["numGlyphs"]);
    // The names must stand next to each other in the sorted list. Optional tables such as cvt_ and
    // fpgm sort before glyf, and prep after name, so they do not break the run.
    EXPECT_NE(report["tables"].find("glyf head hhea hmtx loca maxp name"), std::string::npos) << report["tables"];
    for (const char* tag : {"head", "name", "OS/2", "fpgm", "prep", "cvt_"}) {
      // Looked up with find, because operator[] would add an empty entry for a table that the
      // report does not mention.
      const auto it = report.find(std::string("same ") + tag);
      if (it != report.end()) {
        EXPECT_EQ(it->second, "yes") << tag;
      }
    }
    for (const char* dropped : {"GSUB", "GPOS", "kern", "gasp", "hdmx", "vhea"}) {
      EXPECT_EQ(report["tables"].find(dropped), std::string::npos) << dropped;
    }
    ExpectChecksums(report);
  }
  // DejaVu Sans keeps its three instruction tables byte for byte.
  if (const std::string dejavu = FindFont("dejavu/DejaVuSans.ttf"); !dejavu.empty()) {
    TrueTypeFontSubset set(OpenFace(dejavu), false);
    set.AddDefaultGlyph();
    set.AddChar('A');
    set.AddChar('B');
    auto report = FontToolsReport(Write(set), dejavu, 0);
    EXPECT_EQ(report["tables"], "OS/2 cmap cvt_ fpgm glyf head hhea hmtx loca maxp name post prep");
    // .notdef, A and B. The cmap count below is 2, since the 0xFFFF entry for .notdef is not
    // written as a character.
    EXPECT_EQ(report["numGlyphs"], "3");
    EXPECT_EQ(report["same fpgm"], "yes");
    EXPECT_EQ(report["same prep"], "yes");
    EXPECT_EQ(report["same cvt_"], "yes");
    EXPECT_EQ(report["cmap.count"], "2");
  }
  // A face without them gets none.
  TrueTypeFontSubset plain(Fixture("basic.ttf"), false);
  plain.AddDefaultGlyph();
  plain.AddChar('A');
  const Bytes bytes = Write(plain);
  SfntTableDirectory directory(bytes, 0);
  directory.ReadOrThrow();
  // Tags here are the real four characters, so 'cvt ' ends in a space; the script's report writes
  // it as cvt_.
  EXPECT_FALSE(directory.Has("fpgm") || directory.Has("prep") || directory.Has("cvt ") || directory.Has("kern"));
}

TEST(FontFileWriters, Os2SelectionMendedOnlyWhenAsked) {
  const std::string path = FindFont("freefont/FreeSerif.ttf");
  if (path.empty()) GTEST_SKIP();
  const auto face = OpenFace(path);
  for (const bool fix : {false, true}) {
    TrueTypeFontSubset set(face, fix);
    set.AddDefaultGlyph();
    const Bytes bytes = Write(set);
    SfntTableDirectory written(bytes, 0);
    written.ReadOrThrow();
    const Bytes source = ReadFile(path);
    SfntTableDirectory original(source, 0);
    original.ReadOrThrow();
    // Compares the table at its recorded length, without any padding that follows it.
    const auto a = written.TableView("OS/2").Bytes(written.GetRecord("OS/2").length);
    const auto b = original.TableView("OS/2").Bytes(original.GetRecord("OS/2").length);
    if (!fix) {
      EXPECT_TRUE(std::ranges::equal(a, b));
    } else {
      BoundedReader r = written.TableView("OS/2");
      BoundedReader s = original.TableView("OS/2");
      OS2Table fixed = OS2Table::Read(s);
      // The expected value comes from mending the source's own table, so the test fixes no bit
      // values and also holds for a font that needs no mending.
      fixed.FixSelection();
      EXPECT_EQ(OS2Table::Read(r).fsSelection, fixed.fsSelection);
    }
  }
}

TEST(FontFileWriters, CffSubsetsBareAndInSfnt) {
  if (!HaveFontTools()) GTEST_SKIP() << "python3-fonttools is not installed";
  const struct {
    const char* file;
    int32_t index;
    std::u16string text;
  } cases[] = {
      {"cantarell/Cantarell-Regular.otf", 0, u"Hamburgefonstiv"},
      // CID-keyed: Noto Sans CJK JP is the collection's first member.
      {"noto/NotoSansCJK-Regular.ttc", 0, u"日本語の文字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = FindFont(c.file);
    if (path.empty()) continue;
    const auto face = OpenFace(path, c.index);
    std::string kept;
    for (const bool bare : {false, true}) {
      // For a CFF set the second argument chooses the bare form, without the sfnt wrapper.
      CffFontSubset set(face, bare);
      set.AddDefaultGlyph();
      for (const char16_t ch : c.text) set.AddChar(ch);
      kept.clear();
      // A CFF set keeps its indexes, so these are also the source's. Glyphs 0, 2 and 3 would give
      // "0,2,3,".
      for (const auto& [oldIndex, newIndex] : set.GlyphMap()) kept += std::to_string(newIndex) + ",";
      const Bytes written = Write(set);
      auto report = FontToolsReport(written, path, c.index, kept, bare);
      std::istringstream glyphs(report["cff.glyphs"]);
      int32_t count = 0, sourceCount = 0;
      glyphs >> count >> sourceCount;
      // Glyphs outside the set are emptied, not removed, so the count stays that of the source.
      // With 500 glyphs and 12 kept, the other 488 must be empty.
      EXPECT_EQ(count, sourceCount);
      EXPECT_EQ(std::stoi(report["cff.kept_same"]), static_cast<int32_t>(set.GlyphMap().size()));
      EXPECT_EQ(std::stoi(report["cff.others_empty"]), count - static_cast<int32_t>(set.GlyphMap().size()));
      for (const char* key : {"cff.top.ROS", "cff.top.FontName", "cff.top.FontBBox", "cff.top.FontMatrix"}) {
        EXPECT_EQ(report[key], "same") << key;
      }
      // Bare output has no sfnt tables, so the table, checksum and FreeType checks below do not
      // apply.
      if (bare) {
        EXPECT_EQ(report["bare.header"], "same");
        continue;
      }
      EXPECT_EQ(report["tables"], "CFF_ OS/2 cmap head hhea hmtx maxp name post");
      // Everything beside 'CFF ' can stay as it was, since no glyph changes its index.
      for (const char* tag : {"hmtx", "hhea", "maxp", "cmap", "post", "head", "name", "OS/2"}) {
        EXPECT_EQ(report[std::string("same ") + tag], "yes") << tag;
      }
      ExpectChecksums(report);
      ExpectSameGlyphs(written, path, c.index, c.text);
    }
  }
}

TEST(FontFileWriters, CollectionMembersStandAlone) {
  if (!HaveFontTools()) GTEST_SKIP() << "python3-fonttools is not installed";
  for (const char* file : {"arphic/uming.ttc", "wqy/wqy-zenhei.ttc"}) {
    SCOPED_TRACE(file);
    const std::string path = FindFont(file);
    if (path.empty()) continue;
    const auto face = OpenFace(path, 1);
    ASSERT_TRUE(face->isCollectionMember);
    // No glyphs are added: writing a full set copies the whole member.
    FullFontSubset set(face);
    const Bytes written = Write(set);
    // Read as a plain file, it is the member.
    const auto plain = TrueTypeFontFile().OpenMember(MemoryFile(written), 0);
    EXPECT_FALSE(plain->isCollectionMember);
    EXPECT_EQ(plain->fullName, face->fullName);
    SfntTableDirectory directory(written, 0);
    directory.ReadOrThrow();
    const Bytes source = ReadFile(path);
    const auto member = TtcHeader::Probe(source);
    // The member's directory starts at its own offset inside the collection, while the written
    // file's directory starts at 0.
    SfntTableDirectory original(source, member->offsets[1]);
    original.ReadOrThrow();
    ASSERT_EQ(directory.Records().size(), original.Records().size());
    auto report = FontToolsReport(written, path, 1);
    for (const auto& [tag, record] : original.Records()) {
      std::string key = tag;
      // Matches the script's spelling of tags, 'cvt ' becoming cvt_.
      std::replace(key.begin(), key.end(), ' ', '_');
      EXPECT_EQ(report["same " + key], "yes") << tag;
    }
    ExpectChecksums(report);
    EXPECT_TRUE(gfx::Typeface::MakeFromData(written, 0));
  }
  // A plain file's face is copied unchanged.
  const Bytes basic = ReadFile(FixturePath("basic.ttf"));
  EXPECT_EQ(Write(FullFontSubset(Fixture("basic.ttf"))), basic);
}

// A copy of a font whose 'glyf' record claims the whole file: the records then
// add up to more bytes than the file has.
std::shared_ptr<FontFace> WithOverlappingRecords(const std::string& path) {
  Bytes bytes = ReadFile(path);
  // Opened from the intact bytes, so the face itself is sound and the damage is met only when its
  // source is read again.
  auto face = TrueTypeFontFile().OpenMember(MemoryFile(bytes), 0);
  SfntTableDirectory directory(bytes, 0);
  directory.ReadOrThrow();
  // Tracks the record's place in the file by counting along, which holds only while Records() runs
  // in the order of the file.
  size_t at = 12;
  for (const auto& [tag, record] : directory.Records()) {
    if (tag == "glyf") {
      // Covers the record's last eight bytes, offset and length; tag and checksum stay.
      ByteWriter w(std::span<uint8_t>(bytes).subspan(at + 8, 8), ByteOrder::kBigEndian);
      w.U32(0);
      w.U32(static_cast<uint32_t>(bytes.size()));
    }
    at += SfntTableRecord::kSize;
  }
  // The swap comes last, after the face has been built and the bytes have been changed.
  face->source = MemoryFile(std::move(bytes));
  return face;
}

TEST(FontFileWriters, DamagedAndMissingInputs) {
  const auto damaged = WithOverlappingRecords(FixturePath("basic.ttf"));
  // Shared by the failing calls below, so a length of 0 after each group shows that they failed
  // before writing any byte.
  MemoryStream out;
  EXPECT_EQ(FailureOf([&] { TrueTypeFontFile().ExtractCollectionMember(damaged.get(), &out); }),
            "The sfnt file is not valid.");
  EXPECT_EQ(out.Length(), 0);
  // A component past 'loca' joins the set and then has no glyph to copy.
  TrueTypeFontSubset past(Fixture("composite_past_loca.ttf"), false);
  past.AddDefaultGlyph();
  past.AddChar('B');
  EXPECT_NE(FailureOf([&] { past.Write(out); }).find("index"), std::string::npos);
  EXPECT_EQ(out.Length(), 0);
  // A TrueType subset of a CFF face has no 'glyf'.
  TrueTypeFontSubset cff(Fixture("cff.otf"), false);
  cff.AddDefaultGlyph();
  EXPECT_EQ(FailureOf([&] { cff.Write(out); }), "Cannot find table 'loca' in the font file.");
  EXPECT_EQ(FailureOf([&] { CffFontSubset(Fixture("basic.ttf"), true).Write(out); }),
            "Cannot find table 'CFF ' in the font file.");
  EXPECT_EQ(out.Length(), 0);

  const auto face = Fixture("basic.ttf");
  // A minimal mapping with only .notdef, so that the null argument is the one thing to object to.
  const GlyphMapping mapping{{0, 0}};
  SfntWriter writer;
  const struct {
    std::function<void()> call;
    const char* name;
  } nulls[] = {
      {[&] { TrueTypeFontFile().ExtractCollectionMember(nullptr, &out); }, "font"},
      {[&] { TrueTypeFontFile().ExtractCollectionMember(face.get(), nullptr); }, "dstStream"},
      {[&] { TrueTypeFontFile().WriteTrueTypeSubset(nullptr, &mapping, &mapping, &out, writer, false); }, "font"},
      {[&] { TrueTypeFontFile().WriteTrueTypeSubset(face.get(), &mapping, nullptr, &out, writer, false); },
       "oldToNewGlyphIndexes"},
      {[&] { TrueTypeFontFile().WriteTrueTypeSubset(face.get(), &mapping, &mapping, nullptr, writer, false); },
       "dstStream"},
      {[&] { TrueTypeFontFile().WriteCffSubset(face.get(), nullptr, &out, true, writer); }, "usedGlyphs"},
      {[&] { TrueTypeFontFile().WriteCffSubset(face.get(), &mapping, nullptr, true, writer); }, "dstStream"},
      {[&] { TrueTypeFontFile().ReadSubsetGlyphOutlines(face.get(), nullptr, 1000); }, "oldToNewGlyphIndexes"},
  };
  for (const auto& n : nulls) EXPECT_NE(FailureOf(n.call).find(n.name), std::string::npos) << n.name;
  // A writer that already holds a table refuses it a second time.
  SfntWriter used;
  used.AddTable("loca", {});
  // Any failure will do here, as the wording is left open.
  EXPECT_NE(FailureOf([&] { TrueTypeFontFile().WriteTrueTypeSubset(face.get(), &mapping, &mapping, &out, used, false); }),
            "no failure");
  EXPECT_EQ(out.Length(), 0);
}

}  // namespace
}  // namespace nelto::fonts
