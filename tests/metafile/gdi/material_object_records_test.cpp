// The pens, brushes and fonts that gnuplot, LibreOffice and Inkscape write,
// read through the object readers and compared field by field with libuemf's
// reading of the same records (its record structures for EMF, its _get
// functions for WMF), an independent reader of both formats.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "metafile/gdi/gdi_brush.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_pen.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;

const std::filesystem::path kFolder = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles";

// A file that cannot be opened gives an empty vector rather than an error; the test asserts on
// that before it parses anything.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Packs the three channels as opaque ARGB: red 0x12, green 0x34 and blue 0x56 give 0xFF123456. The
// widening to uint32_t keeps the shifts unsigned.
DrColor Color(U_COLORREF c) {
  return DrColor(static_cast<int32_t>(0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue));
}

// Checks every object record of the kinds read here; returns how many.
struct Counts {
  // The tallies guard against a hollow pass: a walk that stops early or meets no objects compares
  // nothing, and only the minimums in the test reveal it.
  int pens = 0, brushes = 0, fonts = 0;
};

// The record's style decides which brush class is expected. A cast to a reference throws
// std::bad_cast when the class is wrong, so a mismatch ends the test there; the null brush is cast
// as a pointer and fails as an ordinary expectation.
void CheckEmfBrush(const char* record, const GdiBrush& brush, const std::string& where) {
  const auto* r = reinterpret_cast<const U_EMRCREATEBRUSHINDIRECT*>(record);
  EXPECT_EQ(static_cast<uint32_t>(brush.Handle()), r->ihBrush) << where;
  switch (r->lb.lbStyle) {
    case U_BS_SOLID:
      EXPECT_EQ(dynamic_cast<const GdiSolidBrush&>(brush).Color(), Color(r->lb.lbColor)) << where;
      break;
    case U_BS_NULL: EXPECT_NE(dynamic_cast<const GdiNullBrush*>(&brush), nullptr) << where; break;
    case U_BS_HATCHED:
      EXPECT_EQ(dynamic_cast<const GdiHatchBrush&>(brush).HatchStyle(), static_cast<int32_t>(r->lb.lbHatch)) << where;
      break;
    // Any style other than solid, null or hatched must come back as a solid black brush.
    default: EXPECT_EQ(dynamic_cast<const GdiSolidBrush&>(brush).Color(), DrColor::Black()) << where;
  }
}

// Walks the file record by record. An EMF record opens with its type and its size in bytes, and
// that size, which includes these 8 bytes, leads to the next record.
Counts CheckEmf(const std::vector<uint8_t>& file, const std::string& name) {
  Counts counts;
  size_t offset = 0;
  while (offset + 8 <= file.size()) {
    uint32_t type = 0, size = 0;
    std::memcpy(&type, &file[offset], 4);
    std::memcpy(&size, &file[offset + 4], 4);
    // A size below 8 could not cover the header, and a size of zero would keep the loop on the
    // same record for ever. The second test keeps the copy below inside the file.
    if (size < 8 || offset + size > file.size()) break;
    // The reader gets a copy of this one record, so its data ends where the record does and not at
    // the end of the file.
    const std::vector<uint8_t> bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
                                     file.begin() + static_cast<std::ptrdiff_t>(offset + size));
    const char* record = reinterpret_cast<const char*>(bytes.data());
    EmfRecordReader reader{BoundedReader(bytes)};
    // Skips type and size, because the object readers start at the handle.
    reader.Seek(8);
    const std::string where = name + " at " + std::to_string(offset);
    if (type == U_EMR_CREATEPEN) {
      const auto* r = reinterpret_cast<const U_EMRCREATEPEN*>(record);
      GdiPen pen;
      pen.ReadEmf(reader);
      EXPECT_EQ(static_cast<uint32_t>(pen.Handle()), r->ihPen) << where;
      EXPECT_EQ(static_cast<uint32_t>(pen.style), r->lopn.lopnStyle) << where;
      // A width of zero or less is read as 1: a record holding 0 gives 1.0, one holding 20 gives
      // 20.0.
      EXPECT_EQ(pen.width, r->lopn.lopnWidth.x > 0 ? static_cast<float>(r->lopn.lopnWidth.x) : 1.0f) << where;
      EXPECT_EQ(pen.color, Color(r->lopn.lopnColor)) << where;
      (void)pen.ToDrPen(DrColor::White());
      ++counts.pens;
    } else if (type == U_EMR_EXTCREATEPEN) {
      const auto* r = reinterpret_cast<const U_EMREXTCREATEPEN*>(record);
      GdiPen pen;
      PixelBudget budget;
      pen.ReadEmfExtended(reader, budget);
      EXPECT_EQ(static_cast<uint32_t>(pen.style), r->elp.elpPenStyle) << where;
      EXPECT_EQ(pen.width, r->elp.elpWidth > 0 ? static_cast<float>(r->elp.elpWidth) : 1.0f) << where;
      EXPECT_EQ(pen.styleEntries.size(), r->elp.elpNumEntries) << where;
      // The colour is compared for solid pens only; for other brush styles this test makes no
      // claim about it.
      if (r->elp.elpBrushStyle == U_BS_SOLID) {
        EXPECT_EQ(pen.color, Color(r->elp.elpColor)) << where;
      }
      (void)pen.ToDrPen(DrColor::White());
      ++counts.pens;
    } else if (type == U_EMR_CREATEBRUSHINDIRECT) {
      // The brush returned is a temporary that lives to the end of this statement, which covers
      // the whole call.
      CheckEmfBrush(record, *GdiBrushReader::ReadEmfBrushIndirect(reader), where);
      ++counts.brushes;
    } else if (type == U_EMR_EXTCREATEFONTINDIRECTW) {
      const auto* r = reinterpret_cast<const U_EMREXTCREATEFONTINDIRECTW*>(record);
      const U_LOGFONT& lf = r->elfw.elfLogFont;
      GdiFont font(nullptr);
      font.ReadEmf(reader);
      EXPECT_EQ(static_cast<uint32_t>(font.Handle()), r->ihFont) << where;
      EXPECT_EQ(font.height, lf.lfHeight) << where;
      EXPECT_EQ(font.width, lf.lfWidth) << where;
      EXPECT_EQ(font.escapement, lf.lfEscapement) << where;
      EXPECT_EQ(font.weight, lf.lfWeight) << where;
      EXPECT_EQ(font.italic, lf.lfItalic != 0) << where;
      EXPECT_EQ(font.underline, lf.lfUnderline != 0) << where;
      std::u16string face;
      // Both conditions are needed: the name field has a fixed length, and a name that fills it
      // has no terminating NUL.
      for (int i = 0; i < U_LF_FACESIZE && lf.lfFaceName[i] != 0; ++i) face.push_back(lf.lfFaceName[i]);
      EXPECT_EQ(font.FaceName(), face) << where;
      ++counts.fonts;
    }
    // Comes after the checks and ends the walk, so bytes behind the end record are not taken for
    // records.
    if (type == U_EMR_EOF) break;
    offset += size;
  }
  return counts;
}

// The record functions (libuemf's enumeration holds their low bytes only).
constexpr uint16_t kCreatePenIndirect = 0x02FA, kCreateFontIndirect = 0x02FB, kCreateBrushIndirect = 0x02FC;

// The WMF counterpart of CheckEmf. Here a record's size counts 16-bit words and its function
// number takes 2 bytes, which makes the header 6 bytes long.
Counts CheckWmf(const std::vector<uint8_t>& file, const std::string& name) {
  Counts counts;
  uint32_t key = 0;
  std::memcpy(&key, file.data(), 4);
  // A placeable file is recognised by its key and has 22 more bytes before the 18-byte standard
  // header, so the records start at offset 40 instead of 18.
  size_t offset = (key == 0x9AC6CDD7u ? 22 : 0) + 18;
  while (offset + 6 <= file.size()) {
    uint32_t words = 0;
    uint16_t function = 0;
    std::memcpy(&words, &file[offset], 4);
    std::memcpy(&function, &file[offset + 4], 2);
    // Doubled in 64 bits, because 0x80000000 words would wrap to a size of 0 in 32.
    const uint64_t size = uint64_t{words} * 2;
    // Function 0 is the end record of a WMF.
    if (size < 6 || offset + size > file.size() || function == 0) break;
    const std::vector<uint8_t> bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
                                     file.begin() + static_cast<std::ptrdiff_t>(offset + size));
    const char* record = reinterpret_cast<const char*>(bytes.data());
    // This reader starts behind the header, at the parameters, whereas libuemf's functions are
    // given the record from its first byte.
    WmfRecordReader reader{BoundedReader(std::span<const uint8_t>(bytes).subspan(6))};
    const std::string where = name + " at " + std::to_string(offset);
    if (function == kCreatePenIndirect) {
      U_PEN theirs{};
      EXPECT_GT(U_WMRCREATEPENINDIRECT_get(record, &theirs), 0) << where;
      GdiPen pen;
      pen.ReadWmf(reader);
      EXPECT_EQ(pen.style, static_cast<int16_t>(theirs.Style)) << where;
      // Taken as signed, so that a stored 0xFFFF is -1 and falls under the rule that a width of
      // zero or less becomes 1.
      const auto width = static_cast<int16_t>(theirs.Widthw[0]);
      EXPECT_EQ(pen.width, width > 0 ? static_cast<float>(width) : 1.0f) << where;
      EXPECT_EQ(pen.color, Color(theirs.Color)) << where;
      ++counts.pens;
    } else if (function == kCreateBrushIndirect) {
      const char* data = nullptr;
      if (U_WMRCREATEBRUSHINDIRECT_get(record, &data) <= 0) {
        // A refusal is recorded as a failure and the walk ends, leaving the counts reached so far.
        ADD_FAILURE() << where << ": libuemf refuses the record";
        break;
      }
      U_WLOGBRUSH theirs;
      // Copied out because data points into the record's bytes, with no promise of the alignment
      // the structure needs.
      std::memcpy(&theirs, data, sizeof theirs);
      const GdiBrushPtr brush = GdiBrushReader::ReadWmfBrushIndirect(reader);
      if (theirs.Style == U_BS_SOLID) {
        EXPECT_EQ(dynamic_cast<const GdiSolidBrush&>(*brush).Color(), Color(theirs.Color)) << where;
      } else if (theirs.Style == U_BS_NULL) {
        EXPECT_NE(dynamic_cast<const GdiNullBrush*>(brush.get()), nullptr) << where;
      } else if (theirs.Style == U_BS_HATCHED) {
        EXPECT_EQ(dynamic_cast<const GdiHatchBrush&>(*brush).HatchStyle(), theirs.Hatch) << where;
      }
      // Brushes of other styles are counted as well, though only the three above are compared.
      ++counts.brushes;
    } else if (function == kCreateFontIndirect) {
      const char* data = nullptr;
      if (U_WMRCREATEFONTINDIRECT_get(record, &data) <= 0) {
        ADD_FAILURE() << where << ": libuemf refuses the record";
        break;
      }
      int16_t fields[5];
      std::memcpy(fields, data, sizeof fields);  // height, width, escapement, orientation, weight
      GdiFont font(nullptr);
      font.ReadWmf(reader);
      EXPECT_EQ(font.height, fields[0]) << where;
      EXPECT_EQ(font.width, fields[1]) << where;
      EXPECT_EQ(font.escapement, fields[2]) << where;
      EXPECT_EQ(font.weight, fields[4]) << where;
      // The five 16-bit fields take 10 bytes, so the italic flag is byte 10. Eight one-byte fields
      // follow them, which puts the face name at 18.
      EXPECT_EQ(font.italic, data[10] != 0) << where;
      // Latin-1 up to the NUL; none of these writers uses a legacy name.
      std::u16string face;
      for (const char* c = data + 18; c < reinterpret_cast<const char*>(bytes.data() + bytes.size()) && *c != 0; ++c) {
        // Without the cast, a byte such as 0xE9 would be sign-extended to 0xFFE9 where char is
        // signed.
        face.push_back(static_cast<unsigned char>(*c));
      }
      EXPECT_EQ(font.FaceName(), face) << where;
      ++counts.fonts;
    }
    offset += size;
  }
  return counts;
}

TEST(MaterialObjectRecords, PensBrushesAndFontsAsLibuemfReadsThem) {
  const struct {
    const char* file;
    int pens, brushes, fonts;  // at least
  } files[] = {
      {"gnuplot/plot.emf", 100, 1, 1},          {"libreoffice/shapes.emf", 10, 10, 1},
      {"libreoffice/gradient.emf", 10, 10, 0},  {"inkscape/shapes.emf", 1, 1, 0},
      {"libreoffice/shapes.wmf", 1, 1, 1},      {"libreoffice/gradient.wmf", 10, 10, 1},
      {"inkscape/shapes.wmf", 1, 1, 0},
  };
  for (const auto& f : files) {
    const std::vector<uint8_t> bytes = ReadFile(kFolder / f.file);
    // Stops the test here, since the checks below read from the start of the buffer.
    ASSERT_FALSE(bytes.empty()) << f.file << ": run the build, which writes the test material";
    const std::string name = f.file;
    const Counts counts = name.ends_with(".wmf") ? CheckWmf(bytes, name) : CheckEmf(bytes, name);
    EXPECT_GE(counts.pens, f.pens) << f.file;
    EXPECT_GE(counts.brushes, f.brushes) << f.file;
    EXPECT_GE(counts.fonts, f.fonts) << f.file;
  }
}

}  // namespace
}  // namespace nelto::metafile
