// Table values of a sample of installed faces against fontTools' reading of
// the same faces (dump_font_values.py).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "fonts/font_test_support.h"
#include "fonts/cff/cff_font.h"
#include "fonts/character_map.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/name_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "fonts/true_type_font_file.h"

namespace nelto::fonts {
namespace {

using namespace testing;

// Runs a script that prints one line per value of a face, a key followed by the expected text, and
// recomputes each line from the library's own reading. A table of small functions, looked up by
// key, turns the opened face and its directly read tables into text of the same form. A second
// pass over the same output works out the fields a face derives from several tables and compares
// them too. Keys and text forms are a contract with the script: a key without a function here
// fails the test.
struct Sample {
  const char* file;
  int32_t index;
};

constexpr Sample kSamples[] = {
    {"dejavu/DejaVuSans.ttf", 0},           {"liberation2/LiberationSerif-Regular.ttf", 0},
    {"freefont/FreeSerif.ttf", 0},          {"cantarell/Cantarell-Regular.otf", 0},
    {"urw-base35/NimbusSans-Regular.otf", 0}, {"urw-base35/StandardSymbolsPS.otf", 0},
    {"noto/NotoSansCJK-Regular.ttc", 3},    {"arphic/uming.ttc", 1},
    {"wqy/wqy-zenhei.ttc", 0},              {"wine/fonts/symbol.ttf", 0},
    {"wine/fonts/tahoma.ttf", 0},
};

// The library's own view of one face: the face and its tables read directly.
struct Reading {
  std::shared_ptr<FontFace> face;
  // The directory is built over these bytes, so they are filled first and kept beside it.
  std::vector<uint8_t> bytes;
  std::optional<SfntTableDirectory> directory;
  HeadTable head;
  HheaTable hhea;
  MaxpTable maxp;
  NameTable names;
  // Empty for a face without a 'loca' table, such as one with CFF outlines.
  std::optional<LocaTable> loca;

  template <class T, class F>
  T ReadTable(const char* tag, F read) {
    BoundedReader r = directory->SeekToTable(tag);
    return read(r);
  }
};

// Opens the face the usual way and then reads the file a second time for the raw tables, so a
// check can use either the face's fields or a table's.
std::unique_ptr<Reading> Read(const std::string& path, int32_t index) {
  auto reading = std::make_unique<Reading>();
  reading->face = OpenFace(path, index);
  reading->bytes = ReadFile(path);
  const auto ttc = TtcHeader::Probe(reading->bytes);
  // A collection member's directory starts at its own offset, a plain font's at 0.
  reading->directory.emplace(reading->bytes, ttc ? ttc->offsets[static_cast<size_t>(index)] : 0);
  reading->directory->ReadOrThrow();
  auto& d = *reading->directory;
  BoundedReader r = d.SeekToTable("head");
  reading->head = HeadTable::Read(r);
  r = d.SeekToTable("hhea");
  reading->hhea = HheaTable::Read(r);
  r = d.SeekToTable("maxp");
  reading->maxp = MaxpTable::Read(r);
  r = d.SeekToTable("name");
  reading->names = NameTable::Read(r);
  if (d.Has("loca")) {
    r = d.SeekToTable("loca");
    // This needs 'head' to be read already, as its format field decides whether the offsets are
    // short or long.
    reading->loca = LocaTable::Read(r, d.GetRecord("loca").length, reading->head.indexToLocFormat == 0);
  }
  return reading;
}

// Writes a name as hex digits, so spaces or line breaks in it cannot upset the line-based
// comparison: "A b" becomes 412062.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Read as unsigned, a byte above 0x7F cannot become a negative index into the digits.
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

using Check = std::function<std::string(Reading&, std::istringstream& args)>;

// Takes the next number and moves the stream past it, so repeated calls read successive arguments.
// With nothing left it gives 0.
int64_t Arg(std::istringstream& args) {
  int64_t v = 0;
  args >> v;
  return v;
}

// The table is built on the first call and shared by later ones. A check gets the expected text as
// its arguments: it reads the leading fields that say what to look up and returns the whole line,
// those fields included.
const std::map<std::string, Check>& Checks() {
  static const std::map<std::string, Check> checks = [] {
    std::map<std::string, Check> c;
    // Wraps a getter that needs no arguments into a check that prints its result in decimal.
    const auto number = [](auto get) { return [get](Reading& r, std::istringstream&) { return std::to_string(get(r)); }; };
    c["head.unitsPerEm"] = number([](Reading& r) { return r.face->unitsPerEm; });
    c["head.xMin"] = number([](Reading& r) { return r.face->xMin; });
    c["head.yMin"] = number([](Reading& r) { return r.face->yMin; });
    c["head.xMax"] = number([](Reading& r) { return r.face->xMax; });
    c["head.yMax"] = number([](Reading& r) { return r.face->yMax; });
    c["head.macStyle"] = number([](Reading& r) { return r.head.macStyle; });
    c["head.flags"] = number([](Reading& r) { return r.head.flags; });
    // The face keeps a flag, the file a number in which 0 means short offsets, so the flag is
    // turned round.
    c["head.indexToLocFormat"] = number([](Reading& r) { return r.face->usesShortLoca ? 0 : 1; });
    c["hhea.ascent"] = number([](Reading& r) { return r.hhea.ascender; });
    c["hhea.descent"] = number([](Reading& r) { return r.hhea.descender; });
    c["hhea.lineGap"] = number([](Reading& r) { return r.hhea.lineGap; });
    c["hhea.caretSlopeRise"] = number([](Reading& r) { return r.hhea.caretSlopeRise; });
    c["hhea.caretSlopeRun"] = number([](Reading& r) { return r.hhea.caretSlopeRun; });
    c["hhea.numberOfHMetrics"] = number([](Reading& r) { return r.hhea.numberOfHMetrics; });
    // Taken from the character map rather than from 'maxp', which also shows that the map has an
    // entry for every glyph.
    c["maxp.numGlyphs"] = number([](Reading& r) { return r.face->CharacterMap().GlyphCount(); });
    c["os2.version"] = number([](Reading& r) { return r.face->os2.version; });
    c["os2.xAvgCharWidth"] = number([](Reading& r) { return r.face->averageCharWidth; });
    c["os2.usWeightClass"] = number([](Reading& r) { return r.face->os2.usWeightClass; });
    c["os2.fsType"] = number([](Reading& r) { return r.face->os2.fsType; });
    c["os2.fsSelection"] = number([](Reading& r) { return r.face->os2.fsSelection; });
    c["os2.sTypoAscender"] = number([](Reading& r) { return r.face->typoMetrics.ascent; });
    // The face keeps the descent as a distance below the baseline, the file as a negative
    // coordinate: 483 is printed as -483.
    c["os2.sTypoDescender"] = number([](Reading& r) { return -r.face->typoMetrics.descent; });
    c["os2.sTypoLineGap"] = number([](Reading& r) { return r.face->os2.sTypoLineGap; });
    c["os2.usWinAscent"] = number([](Reading& r) { return r.face->winMetrics.ascent; });
    c["os2.usWinDescent"] = number([](Reading& r) { return r.face->winMetrics.descent; });
    c["os2.yStrikeoutSize"] = number([](Reading& r) { return r.face->strikeoutSize; });
    c["os2.yStrikeoutPosition"] = number([](Reading& r) { return r.face->strikeoutPosition; });
    // Puts the two bytes of the field together again: class 8 with subclass 5 gives 8 * 256 + 5 =
    // 2053.
    c["os2.sFamilyClass"] = number([](Reading& r) { return r.face->familyClass.classId << 8 | r.face->familyClass.subclassId; });
    c["os2.ulUnicodeRange1"] = number([](Reading& r) { return r.face->unicodeRanges.words[0]; });
    c["os2.ulUnicodeRange2"] = number([](Reading& r) { return r.face->unicodeRanges.words[1]; });
    c["os2.ulCodePageRange1"] = number([](Reading& r) { return r.face->codePageRanges.words[0]; });
    c["os2.sCapHeight"] = number([](Reading& r) { return r.face->capHeight; });
    c["post.underlinePosition"] = number([](Reading& r) { return r.face->underlinePosition; });
    c["post.underlineThickness"] = number([](Reading& r) { return r.face->underlineThickness; });
    c["post.formatType"] = [](Reading& r, std::istringstream&) {
      const uint32_t v = r.face->Post().version;
      // The version is 16.16 fixed point with the minor digit in the top four bits of the low
      // half: 0x00020000 prints as 2.0 and 0x00025000 as 2.5.
      return std::to_string(v >> 16) + "." + std::to_string((v & 0xFFFF) == 0x5000 ? 5 : 0);
    };
    // Family, subfamily, full name and PostScript name.
    for (int32_t id : {1, 2, 4, 6}) {
      c["name." + std::to_string(id)] = [id](Reading& r, std::istringstream&) {
        const auto name = r.names.TryGetName(id);
        return name ? Hex(Utf8(*name)) : std::string("absent");
      };
    }
    c["cmap.subtable"] = [](Reading& r, std::istringstream&) {
      const auto& cmap = *r.face->Cmap();
      return std::to_string(cmap.PlatformId()) + " " + std::to_string(cmap.EncodingId()) + " " +
             (cmap.GetKind() == CmapTable::Kind::kFormat12 ? "12" : "4");
    };
    c["cmap.count"] = [](Reading& r, std::istringstream&) {
      size_t n = 0;
      // Leaves out the closing 0xFFFF entry and codes that lead to glyph 0, since neither gives a
      // character a glyph of its own.
      for (const auto& [code, glyph] : r.face->Cmap()->Mapping()) n += code != 0xFFFF && glyph != 0;
      return std::to_string(n);
    };
    c["cmap"] = [](Reading& r, std::istringstream& args) {
      const auto code = static_cast<int32_t>(Arg(args));
      const GlyphInfo* glyph = r.face->CharacterMap().GetGlyph(code);
      // A code without a glyph prints as "none", which keeps it apart from one mapped to glyph 0.
      return std::to_string(code) + " " + (glyph ? std::to_string(glyph->glyphIndex) : "none");
    };
    c["hmtx"] = [](Reading& r, std::istringstream& args) {
      const auto i = static_cast<int32_t>(Arg(args));
      const GlyphInfo* glyph = r.face->CharacterMap().GetGlyphByIndex(i);
      return std::to_string(i) + " " + std::to_string(glyph->advanceWidth) + " " + std::to_string(glyph->leftSideBearing);
    };
    // Needs a face that has a 'loca' table, as the optional is read without a test.
    c["loca"] = [](Reading& r, std::istringstream& args) {
      const auto i = static_cast<int32_t>(Arg(args));
      return std::to_string(i) + " " + std::to_string((*r.loca)[i]);
    };
    c["cff.cid"] = number([](Reading& r) { return r.face->isCidKeyed ? 1 : 0; });
    c["cff.charstrings"] = number([](Reading& r) { return r.face->Cff()->charStrings.Count(); });
    c["cff.fdcount"] = number([](Reading& r) {
      // The cast holds only for a CID-keyed font, so this key may be used only for such a face.
      return static_cast<const CffCidFont&>(*r.face->Cff()).fontDicts.size();
    });
    c["cff.top"] = [](Reading& r, std::istringstream& args) {
      const auto key = static_cast<int32_t>(Arg(args));
      std::string text = std::to_string(key);
      // An operator missing from the dictionary is printed as absent, so a default value cannot
      // pass for a stored one.
      const auto* operands = r.face->Cff()->topDict.Find(key);
      if (operands == nullptr) return text + " absent";
      for (const auto& operand : *operands) {
        text += ' ';  // not " " + ...: GCC 12 at -O3 reports a false overlapping copy for it
        // Reals are cut to whole numbers, so -0.5 prints as 0.
        text += std::to_string(operand.isReal ? static_cast<int64_t>(operand.real) : operand.integer);
      }
      return text;
    };
    c["cff.cid_of"] = [](Reading& r, std::istringstream& args) {
      const auto i = static_cast<int32_t>(Arg(args));
      return std::to_string(i) + " " + std::to_string(r.face->CidData()->GlyphToName().at(static_cast<size_t>(i)));
    };
    c["gpos"] = [](Reading& r, std::istringstream& args) {
      // Two separate statements fix the order of the reads; within one expression the compiler
      // could evaluate the right glyph's call first.
      const auto left = static_cast<int32_t>(Arg(args));
      const auto right = static_cast<int32_t>(Arg(args));
      return std::to_string(left) + " " + std::to_string(right) + " " +
             std::to_string(r.face->Gpos()->GetPairAdjustment(left, right));
    };
    return c;
  }();
  return checks;
}

// The face's derived fields from fontTools' values of the same tables.
void CheckDerivedFields(const FontFace& face, const std::string& dump) {
  std::map<std::string, std::string> values;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const auto space = line.find(' ');
    // Only the first line of a repeated key such as "cmap" is kept, and lines without a space are
    // passed over.
    if (space != std::string::npos && values.count(line.substr(0, space)) == 0) {
      values[line.substr(0, space)] = line.substr(space + 1);
    }
  }
  // A key the dump lacks counts as 0, so a face without some table needs no special case below.
  const auto v = [&values](const char* key) -> int64_t { return values.count(key) ? std::stoll(values[key]) : 0; };
  // The presence of the key marks CFF outlines, whatever its value.
  const bool cff = values.count("cff.cid") != 0;
  const int64_t win = v("os2.usWinAscent") + v("os2.usWinDescent");
  // The line gap counts only as far as it exceeds what the Windows metrics already add. With a gap
  // of 67, hhea 1900 and -500, and Windows 1900 and 500, the extra is 67; a Windows ascent of 2000
  // makes it 67 - 100 = -33, which becomes 0.
  int64_t extra = v("hhea.lineGap") - (win - (v("hhea.ascent") - v("hhea.descent")));
  if (extra <= 0 || cff) extra = 0;
  EXPECT_EQ(face.winMetrics.lineSpacing, win + extra);
  EXPECT_EQ(face.typoMetrics.lineSpacing, v("os2.sTypoAscender") - v("os2.sTypoDescender") + v("os2.sTypoLineGap"));
  // Bit 7 of fsSelection asks for the typographic metrics; for CFF faces it is disregarded.
  const bool typo = (v("os2.fsSelection") & 0x80) != 0 && !cff;
  // Compares addresses, so two metrics that happen to hold equal numbers cannot hide a wrong
  // choice.
  EXPECT_EQ(&face.LineMetrics(), typo ? &face.typoMetrics : &face.winMetrics);
  const bool cjk = (v("os2.ulUnicodeRange2") & 0x2DF00000) != 0;
  EXPECT_EQ(face.isCjk, cjk);
  const auto& line = typo ? face.typoMetrics : face.winMetrics;
  // What the line takes beyond the em: ascent 900 and descent 200 with 1000 units per em leave
  // 100. Other faces get 0.
  EXPECT_EQ(face.extraLeading, cjk ? line.ascent + line.descent - v("head.unitsPerEm") : 0);
  // The limit is inclusive: 600 is still light and 601 is not.
  EXPECT_EQ(face.lightWeight, v("os2.usWeightClass") <= 600);
  // The editable bit, 8, overrides the preview and print bit, 4: a value of 4 gives true and 12
  // gives false.
  EXPECT_EQ(face.previewPrintEmbedding, (v("os2.fsType") & 4) != 0 && (v("os2.fsType") & 8) == 0);
  // Either sign is enough: a format 4 subtable for platform 3, encoding 0, or the symbol bit of
  // the code page ranges.
  EXPECT_EQ(face.isSymbol, values["cmap.subtable"] == "3 0 4" || (v("os2.ulCodePageRange1") & 0x80000000) != 0);
  // The angle is counted from the vertical and is negative for a lean to the right: a rise of 1000
  // with a run of 213 gives about -12 degrees.
  EXPECT_FLOAT_EQ(face.italicAngle, static_cast<float>(-std::atan2(static_cast<double>(v("hhea.caretSlopeRun")),
                                                                   static_cast<double>(v("hhea.caretSlopeRise"))) *
                                                       180.0 / M_PI));
  EXPECT_EQ(face.hasCffOutlines, cff);
}

TEST(TableValues, SampleFacesAgreeWithFontTools) {
  if (!HaveFontTools()) GTEST_SKIP() << "fontTools (python3-fonttools) is not installed";
  int32_t compared = 0;
  for (const Sample& sample : kSamples) {
    const std::string path = FindFont(sample.file);
    if (path.empty()) continue;
    SCOPED_TRACE(std::string(sample.file) + " #" + std::to_string(sample.index));
    std::string dump;
    // The quotes keep a path with spaces in one argument.
    ASSERT_TRUE(RunCommand("/usr/bin/python3 " NELTO_SOURCE_DIR "/tests/fonts/dump_font_values.py '" + path + "' " +
                               std::to_string(sample.index),
                           dump));
    auto reading = Read(path, sample.index);
    CheckDerivedFields(*reading->face, dump);
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string key;
      fields >> key;
      const auto check = Checks().find(key);
      // An unknown key stops the test instead of being ignored, so new output of the script needs
      // a check here.
      ASSERT_NE(check, Checks().end()) << key;
      std::string expected;
      std::getline(fields, expected);
      expected.erase(0, expected.find_first_not_of(' '));
      // The rest of the line serves as both arguments and expected result. For "hmtx 36 1401 16"
      // the check reads 36 and must return "36 1401 16".
      std::istringstream args(expected);
      EXPECT_EQ(check->second(*reading, args), expected) << key;
      ++compared;
    }
  }
  // Guards against a run that passes because hardly any values were printed.
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace nelto::fonts
