// The metafiles gnuplot, LibreOffice, Inkscape and libuemf wrote, and the
// damaged copies made of them, against the values a Python struct dump of the
// same files computes (material/dump_metafile_headers.py).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/file_stream.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/reading_processor.h"

namespace nelto::metafile {
namespace {

// The paths in headers.tsv are relative to this folder in the build tree, where the generated
// material lies.
const std::filesystem::path kFolder = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles";

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows up
// later as a failure to read the header.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The first line gives the column names, and each later line becomes a map from name to cell. A
// missing table gives no rows, which the size assertion in the first test catches.
std::vector<std::map<std::string, std::string>> Table() {
  std::ifstream in(kFolder / "headers.tsv");
  std::vector<std::map<std::string, std::string>> rows;
  std::string line;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, '\t')) cells.push_back(cell);
    while (cells.size() < names.size()) cells.emplace_back();
    // No padding happens for the heading line, because names is still empty then. Later lines are
    // filled up to its length: getline yields no last cell for a line ending in a tab, so "a\tb\t"
    // under three names gives two cells and one added empty one.
    if (names.empty()) {
      names = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// Goes through long long so that an unsigned 32-bit value such as 4294967295 parses and wraps to
// -1, where stoi would throw. An empty or non-numeric cell still throws.
int32_t Int(const std::string& s) { return static_cast<int32_t>(std::stoll(s)); }

TEST(GeneratedMetafiles, HeadersAgreeWithTheStructDump) {
  const auto rows = Table();
  ASSERT_GE(rows.size(), 20u) << "run the build: the test material is made by nelto_metafile_testdata";
  std::map<std::string, int> kinds;
  for (const auto& row : rows) {
    const std::string& path = row.at("path");
    MemoryStream stream(ReadFile(kFolder / path));
    // Tested before Int reads the same cell, since "error" is not a number and would make stoll
    // throw.
    if (row.at("kind") == "error") {
      EXPECT_THROW(MetafileImage{stream}, Exception) << path;
      continue;
    }
    const int32_t kind = Int(row.at("kind"));
    // The part before the slash names the writer: "damaged/a.emf" counts for "damaged". Rows of
    // kind "error" have already left the loop and do not count.
    ++kinds[path.substr(0, path.find('/'))];
    if (kind == 1) {
      // Measured by playing the records: the size scanner's tests check the
      // bounds.
      EXPECT_NO_THROW(MetafileImage{stream}) << path;
      continue;
    }
    const MetafileImage image(stream);
    EXPECT_EQ(static_cast<int32_t>(image.Kind()), kind) << path;
    EXPECT_EQ(image.HeaderEnd(), Int(row.at("header_end"))) << path;
    EXPECT_EQ(image.Bounds(), (Rectangle{Int(row.at("x")), Int(row.at("y")), Int(row.at("w")), Int(row.at("h"))}))
        << path;
    // The table holds the resolution as decimal text, so a rounding difference is allowed here,
    // while the integer fields must match exactly.
    EXPECT_NEAR(image.GetDpiX(), std::stod(row.at("dpi_x")), 1e-3) << path;
    EXPECT_NEAR(image.GetDpiY(), std::stod(row.at("dpi_y")), 1e-3) << path;
    // A null EMF header means a WMF, whose own header is compared instead.
    if (const EmfHeader* h = image.GetEmfHeader()) {
      EXPECT_EQ(h->DeviceSize, (Size{Int(row.at("device_w")), Int(row.at("device_h"))})) << path;
      EXPECT_EQ(h->MillimetreSize, (Size{Int(row.at("mm_w")), Int(row.at("mm_h"))})) << path;
      EXPECT_EQ(h->MicrometreSize, (Size{Int(row.at("um_w")), Int(row.at("um_h"))})) << path;
    } else {
      EXPECT_EQ(image.GetWmfHeader()->ObjectCount, Int(row.at("objects"))) << path;
    }
  }
  // Every writer contributed.
  for (const char* writer : {"gnuplot", "libreoffice", "inkscape", "libuemf", "damaged"}) {
    // operator[] creates a zero entry for a writer that never appeared, so its absence fails the
    // expectation instead of throwing.
    EXPECT_GT(kinds[writer], 0) << writer;
  }
}

// Every EMF plays through the record loop to its end, except the damaged
// copies, which stop or fail where their damage is.
TEST(GeneratedMetafiles, RecordLoopOverEveryEmf) {
  const struct {
    const char* path;
    size_t played;  // 0: every record up to EMR_EOF
    bool failed;
  } special[] = {
      {"damaged/second_record_size4.emf", 1, false},
      {"damaged/second_record_type0.emf", 1, false},
      {"damaged/first_record_past_end.emf", 1, false},
      {"damaged/polypolygon_count_past_record.emf", 1, true},
      {"damaged/hostile_megabyte.emf", 1, true},
  };
  for (const auto& row : Table()) {
    const std::string& path = row.at("path");
    // The order of the two conditions matters: Int would throw on "error". Kinds below 3 are left
    // out as they are not EMF.
    if (row.at("kind") == "error" || Int(row.at("kind")) < 3) continue;
    MemoryStream stream(ReadFile(kFolder / path));
    MetafileImage image(stream);
    testing::RecordingSink sink;
    render::MetafileRenderScope scope(nullptr);
    scope.SetWarningSinkForTesting(&sink);
    testing::ReadingProcessor processor(scope, image);
    const auto node = processor.Run(true, false);
    // A path missing from the special list keeps these defaults, meaning a full run without
    // failure.
    size_t played = 0;
    bool failed = false;
    for (const auto& s : special) {
      if (path == s.path) played = s.played, failed = s.failed;
    }
    EXPECT_EQ(scope.Failed(), failed) << path;
    // The node and the scope must agree: a failed run returns no node, and a run that merely
    // stopped early still returns one.
    EXPECT_EQ(node == nullptr, failed) << path;
    if (played != 0) {
      EXPECT_EQ(processor.types.size(), played) << path;
    } else {
      // More than one record must have been played, so a loop that stopped after the header would
      // be noticed.
      EXPECT_GT(processor.types.size(), 1u) << path;
    }
  }
}

}  // namespace
}  // namespace nelto::metafile
