// Dual EMF+ files: the EMF+ records played, their EMF duplicates ignored
// except during GetDC hand-overs, whose drawing joins the EMF+ tree in
// record order; a failing EMF+ pass under EMF+ mode 0 played again from the
// EMF records; and LibreOffice's dual exports under the loader's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/node_visitor.h"
#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "foundation/stream.h"
#include "imaging/format/image_file_format.h"
#include "metafile/metafile_playback.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/players/player_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::GroupNode;
using imaging::PathNode;
using nelto::testing::LeBytes;

constexpr uint32_t kEmrComment = 70;
constexpr uint32_t kEmrSelectObject = 37;
constexpr uint32_t kEmrRectangle = 43;
constexpr uint32_t kEmrAngleArc = 41;
constexpr uint32_t kWhiteBrush = 0x80000000u;
constexpr uint32_t kGrayBrush = 0x80000002u;
constexpr uint32_t kBlackBrush = 0x80000004u;

// One EMF+ record.
LeBytes PlusRecord(uint16_t type, uint16_t flags, const LeBytes& data) {
  LeBytes b;
  b.U16(type).U16(flags).U32(static_cast<uint32_t>(12 + data.Size())).U32(static_cast<uint32_t>(data.Size()));
  return b.Raw(data.bytes);
}

LeBytes FillRect(float x, uint32_t count = 1) {
  return PlusRecord(0x400A, 0x8000, LeBytes().U32(0xFF000000).U32(count).F32(x).F32(0).F32(5).F32(5));
}

LeBytes GetDc() { return PlusRecord(0x4004, 0, {}); }
LeBytes EndOfFile() { return PlusRecord(0x4002, 0, {}); }

// A dual file record by record: the EMF header, the EMF+ header comment
// (flag bit 0: dual), then what the test appends, then EMR_EOF.
struct DualFile {
  LeBytes b;

  DualFile() {
    nelto::testing::EmfHeaderFields fields;
    fields.device[0] = 100;
    fields.device[1] = 100;
    fields.millimetres[0] = 100;
    fields.millimetres[1] = 100;
    fields.frame[2] = 30000;
    fields.frame[3] = 10000;
    b = nelto::testing::EmfHeaderBytes(fields);
    Comment(PlusRecord(0x4001, 1, LeBytes().U32(0xDBC01002).U32(1).U32(96).U32(96)));
  }
  DualFile& Comment(const LeBytes& records, uint32_t identifier = 0x2B464D45) {
    LeBytes body;
    body.U32(static_cast<uint32_t>(4 + records.Size())).U32(identifier).Raw(records.bytes);
    nelto::testing::AppendEmfRecord(b, kEmrComment, body.bytes);
    return *this;
  }
  DualFile& Rectangle(int32_t left) {
    nelto::testing::AppendEmfRecord(b, kEmrRectangle, LeBytes().I32(left).I32(0).I32(left + 8).I32(8).bytes);
    return *this;
  }
  DualFile& Select(uint32_t handle) {
    nelto::testing::AppendEmfRecord(b, kEmrSelectObject, LeBytes().U32(handle).bytes);
    return *this;
  }
  DualFile& Record(uint32_t type, const LeBytes& body) {
    nelto::testing::AppendEmfRecord(b, type, body.bytes);
    return *this;
  }
  std::vector<uint8_t> Bytes() const {
    LeBytes done = b;
    nelto::testing::AppendEmfEof(done);
    return done.bytes;
  }
};

LeBytes Then(LeBytes a, const LeBytes& b) { return a.Raw(b.bytes); }

// The left edge and brush colour of every path below a node, in order.
struct Drawn {
  int left;
  uint32_t argb;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

class PathCollector final : public imaging::DrawingNodeVisitor {
 public:
  void EnterPath(PathNode& path) override {
    imaging::BoundsMeasuringVisitor measure;
    const auto solid = std::dynamic_pointer_cast<imaging::DrSolidBrush>(path.brush);
    drawn.push_back({static_cast<int>(std::lround(measure.Measure(&path).x)),
                     solid == nullptr ? 0u : static_cast<uint32_t>(solid->Color().Argb())});
  }
  std::vector<Drawn> drawn;
};

// Per child of the root: what it draws.
std::vector<std::vector<Drawn>> ChildrenDrawing(const GroupNode& root) {
  std::vector<std::vector<Drawn>> children;
  for (const auto& child : root.Children()) {
    PathCollector collector;
    child->Accept(collector);
    children.push_back(collector.drawn);
  }
  return children;
}

bool Warned(const testing::Played& p, std::u16string_view text) {
  for (const std::u16string& w : p.warnings) {
    if (w.find(text) != std::u16string::npos) return true;
  }
  return false;
}

constexpr std::u16string_view kReplayed = u"The EMF+ records failed; the EMF records are played instead.";

TEST(EmfPlusProcessor, GdiHandOversJoinTheTreeInRecordOrder) {
  constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGray = 0xFF808080;
  DualFile f;
  f.Comment(FillRect(0))
      .Select(kBlackBrush)  // a duplicate: ignored, state records too
      .Rectangle(200)
      .Comment(Then(FillRect(1), GetDc()))
      .Rectangle(100)  // the stock white brush
      .Select(kGrayBrush)
      .Rectangle(110)  // one hand-over, one group, in order
      .Comment(FillRect(10))
      .Rectangle(210)
      .Comment(GetDc())
      .Rectangle(120)  // the gray brush carries over to the next hand-over
      .Comment(FillRect(99), 0x12345678)  // not EMF+: moves, and the hand-over goes on
      .Select(kWhiteBrush)
      .Rectangle(130)
      .Comment(Then(FillRect(20), GetDc()))
      .Rectangle(140);  // after the last comment: never joins the tree
  const testing::Played p = testing::Play(f.Bytes(), testing::PlaySettings(0));
  ASSERT_NE(p.root, nullptr);
  EXPECT_FALSE(p.failed);
  const std::vector<std::vector<Drawn>> expected = {
      {{0, kBlack}, {1, kBlack}},
      {{100, kWhite}, {110, kGray}},
      {{10, kBlack}},
      {{120, kGray}},
      {{130, kWhite}},
      {{20, kBlack}},
  };
  EXPECT_EQ(ChildrenDrawing(*p.root), expected);
  for (const auto& child : p.root->Children()) EXPECT_EQ(child->Parent(), p.root);
}

TEST(EmfPlusProcessor, WithoutGetDcOnlyTheEmfPlusDrawingPlays) {
  DualFile f;
  f.Comment(FillRect(0)).Rectangle(100).Comment(FillRect(10)).Rectangle(110).Comment(EndOfFile());
  const testing::Played p = testing::Play(f.Bytes(), testing::PlaySettings(1));
  ASSERT_NE(p.root, nullptr);
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(ChildrenDrawing(*p.root), (std::vector<std::vector<Drawn>>{{{0, 0xFF000000}, {10, 0xFF000000}}}));
}

TEST(EmfPlusProcessor, AFailingEmfPlusPassIsReplayedFromTheEmfRecordsUnderModeZero) {
  // The EMF+ side fails (a rectangle count past the record), or the EMF
  // player fails a record during a hand-over (AngleArc is not reproduced),
  // which reaches the scope after the record.
  DualFile plusFails;
  plusFails.Comment(FillRect(0)).Rectangle(100).Comment(FillRect(10, 0xFFFFFFFF)).Rectangle(110);
  DualFile gdiFails;
  gdiFails.Comment(Then(FillRect(0), GetDc()))
      .Record(kEmrAngleArc, LeBytes().I32(0).I32(0).U32(5).F32(0).F32(90))
      .Rectangle(100)
      .Comment(FillRect(10))
      .Rectangle(110);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t emfPlusMode;
    bool node, failed, replayed;
    std::vector<int> lefts;
  } cases[] = {
      // Replayed: the EMF records alone, under a cleared scope.
      {"EMF+ fails, mode 0", plusFails.Bytes(), 0, true, false, true, {100, 110}},
      // Kept: the failure ends the pass without a tree.
      {"EMF+ fails, mode 1", plusFails.Bytes(), 1, false, true, false, {}},
      // Replayed, and the EMF playback meets AngleArc again.
      {"hand-over fails, mode 0", gdiFails.Bytes(), 0, true, true, true, {100, 110}},
      // Kept with what the hand-over drew.
      {"hand-over fails, mode 1", gdiFails.Bytes(), 1, true, true, false, {0, 100, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::Played p = testing::Play(c.bytes, testing::PlaySettings(c.emfPlusMode));
    EXPECT_EQ(p.root != nullptr, c.node);
    EXPECT_EQ(p.failed, c.failed);
    EXPECT_EQ(Warned(p, kReplayed), c.replayed);
    std::vector<int> lefts;
    if (p.root != nullptr) {
      PathCollector collector;
      p.root->Accept(collector);
      for (const Drawn& d : collector.drawn) lefts.push_back(d.left);
    }
    EXPECT_EQ(lefts, c.lefts);
  }
}

TEST(EmfPlusProcessor, LibreOfficeDualsPlayTheirHandOverUnderTheLoadersSettings) {
  // LibreOffice's EMF exports hold no EMF+ drawing: their second comment
  // hands over to GDI, and the EndOfFile comment ends the hand-over, so the
  // result is one group holding every EMF drawing record (counted by a
  // struct walk of the files, as in the generated-material tests). Its WMFs
  // carry the same EMF.
  const struct {
    const char* file;
    int paths, texts;
  } cases[] = {
      {"libreoffice/shapes.emf", 37, 8},
      {"libreoffice/shapes.wmf", 37, 8},
      {"libreoffice/gradient.emf", -1, 0},
      {"libreoffice/gradient.wmf", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const testing::Played emfOnly = testing::Play(testing::ReadMaterial(c.file), testing::PlaySettings(2, true));
    const testing::Played p = testing::Play(testing::ReadMaterial(c.file), testing::PlaySettings(0, true));
    ASSERT_NE(p.root, nullptr);
    EXPECT_FALSE(p.failed);
    EXPECT_FALSE(Warned(p, kReplayed));
    EXPECT_EQ(p.root->ChildCount(), 1);
    EXPECT_EQ(p.counts.paths, c.paths < 0 ? emfOnly.counts.paths : c.paths);
    EXPECT_GT(p.counts.paths, 0);
    EXPECT_EQ(p.counts.texts, c.texts);
    EXPECT_EQ(p.counts.text, emfOnly.counts.text);
  }
  // The loader's own road draws the hand-over as the EMF records draw.
  for (const char* file : {"libreoffice/shapes.emf", "libreoffice/gradient.emf"}) {
    SCOPED_TRACE(file);
    MemoryStream stream(testing::ReadMaterial(file));
    MetafileImage image(stream);
    ASSERT_EQ(image.Kind(), MetafileKind::EmfPlusDual);
    bool downscaled = false;
    const auto loaded = RenderMetafile(image, imaging::ImageFileFormat::Emf, false, downscaled);
    render::MetafileRenderSettings emfRecords = testing::PlaySettings(2, true);
    const auto drawn = RenderMetafileAt(image, imaging::ImageFileFormat::Emf, emfRecords, loaded->Width(),
                                        loaded->Height(), downscaled);
    ASSERT_EQ(loaded->Width(), drawn->Width());
    int64_t differing = 0, ink = 0;
    for (int32_t y = 0; y < loaded->Height(); ++y) {
      for (int32_t x = 0; x < loaded->Width(); ++x) {
        differing += loaded->Row(y)[x] != drawn->Row(y)[x] ? 1 : 0;
        ink += (loaded->Row(y)[x] >> 24) != 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
}  // namespace nelto::metafile
