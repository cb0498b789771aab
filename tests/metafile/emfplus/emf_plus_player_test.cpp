// EMF+ playback: libuemf-written EMF+-only files and their damaged copies
// played through the factory into nodes, and hand-made comments for the
// record rules those files cannot show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/node_visitor.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "foundation/stream.h"
#include "metafile/emfplus/emf_plus_player.h"
#include "metafile/emfplus/emf_plus_test_support.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/reading_processor.h"

namespace nelto::metafile {
namespace {

using imaging::GroupNode;
using imaging::PathNode;
using testing::LeBytes;

// Every path and text run drawn, in order, with the product of the group
// transforms above it.
struct Drawn {
  // The paths are shared, but texts holds raw pointers that are valid only while the played tree
  // lives.
  std::vector<std::shared_ptr<PathNode>> paths;
  std::vector<DrMatrix> pathMatrices;
  std::vector<imaging::TextRunNode*> texts;
};

// Keeps a stack of accumulated matrices with the current one on top. The identity pushed at
// construction gives a path outside any transformed group a matrix to record.
class Collector final : public imaging::DrawingNodeVisitor {
 public:
  explicit Collector(Drawn& out) : out_(out) { stack_.push_back(DrMatrix()); }
  void EnterGroup(GroupNode& group) override {
    DrMatrix m = stack_.back();
    if (group.transform) {
      DrMatrix inner = *group.transform;
      // The group's own transform acts first and the ones above it after, so a point in the
      // group's coordinates ends up in those of the root.
      inner.Multiply(m, 1);
      m = inner;
    }
    // Pushed for a group without a transform too, because LeaveGroup pops unconditionally.
    stack_.push_back(m);
  }
  void LeaveGroup(GroupNode&) override { stack_.pop_back(); }
  void EnterPath(PathNode& path) override {
    out_.paths.push_back(std::static_pointer_cast<PathNode>(path.shared_from_this()));
    out_.pathMatrices.push_back(stack_.back());
  }
  void VisitText(imaging::TextRunNode& text) override { out_.texts.push_back(&text); }

 private:
  Drawn& out_;
  std::vector<DrMatrix> stack_;
};

// Everything a test looks at after playback. The scope is handed the address of sink, so the
// struct lives on the heap and is passed around by pointer, never moved. root keeps alive the text
// runs that drawn points to.
struct Played {
  testing::RecordingSink sink;
  render::MetafileRenderScope scope{&MetafileFontDefaults::Instance()};
  std::shared_ptr<GroupNode> root;
  Drawn drawn;
};

// Plays through the factory as a caller would, with the sink attached before playback so that
// warnings are caught. The stream and image end with this function, while the nodes are read later
// by the tests. A playback without a tree leaves drawn empty.
std::unique_ptr<Played> PlayBytes(std::vector<uint8_t> bytes) {
  auto played = std::make_unique<Played>();
  played->scope.SetWarningSinkForTesting(&played->sink);
  MemoryStream stream(std::move(bytes));
  MetafileImage image(stream);
  EXPECT_EQ(image.Kind(), MetafileKind::EmfPlusOnly);
  render::MetafileRenderSettings settings;
  settings.FontSource = &MetafileFontDefaults::Instance();
  played->root = MetafileProcessorFactory::Create(image, played->scope)->Play(settings);
  if (played->root) {
    Collector collector(played->drawn);
    played->root->Accept(collector);
  }
  return played;
}

// A file that cannot be opened yields an empty vector, which PlayFile reports together with the
// path.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<Played> PlayFile(const char* folder, const char* name) {
  const auto path = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles" / folder / name;
  std::vector<uint8_t> bytes = ReadFile(path);
  EXPECT_FALSE(bytes.empty()) << path;
  return PlayBytes(std::move(bytes));
}

RectangleF Bounds(PathNode& path) {
  imaging::BoundsMeasuringVisitor visitor;
  return visitor.Measure(&path);
}

// Returns 0 both for a missing brush and for one that is not solid; compare path.brush itself
// where the difference matters.
uint32_t BrushArgb(const PathNode& path) {
  auto solid = std::dynamic_pointer_cast<imaging::DrSolidBrush>(path.brush);
  return solid == nullptr ? 0 : static_cast<uint32_t>(solid->Color().Argb());
}

TEST(EmfPlusPlayerTest, FillRectsDrawsOneClosedFigurePerRectangle) {
  auto p = PlayFile("libuemf", "emfplus_fillrects.emf");
  ASSERT_NE(p->root, nullptr);
  EXPECT_FALSE(p->scope.Failed());
  ASSERT_EQ(p->drawn.paths.size(), 1u);
  PathNode& path = *p->drawn.paths[0];
  ASSERT_EQ(path.ChildCount(), 2);
  EXPECT_TRUE(path.FigureAt(0)->closed);
  EXPECT_EQ(BrushArgb(path), 0xFFFF0000u);
  EXPECT_EQ(path.pen, nullptr);
  EXPECT_EQ(Bounds(path), (RectangleF{10, 10, 110, 30}));
}

// Each check runs after the path count has been asserted, so its indexes into paths are in range.
// An ASSERT inside a check leaves just that lambda, whereas one in the loop ends the whole test at
// the first bad file.
TEST(EmfPlusPlayerTest, EachRecordKindPlaysIntoItsNodes) {
  struct Case {
    const char* file;
    size_t paths;
    std::function<void(Played&)> check;
  };
  const Case cases[] = {
      {"emfplus_drawlines.emf", 2,
       [](Played& p) {
         // libuemf marks the closed one with 0x0400, which the format leaves
         // undefined (0x2000 closes, see LinesCloseByTheirFlag): both open.
         EXPECT_FALSE(p.drawn.paths[0]->FigureAt(0)->closed);
         EXPECT_FALSE(p.drawn.paths[1]->FigureAt(0)->closed);
         ASSERT_NE(p.drawn.paths[0]->pen, nullptr);
         EXPECT_EQ(p.drawn.paths[0]->pen->width, 2);
         EXPECT_EQ(p.drawn.paths[0]->brush, nullptr);
       }},
      {"emfplus_paths.emf", 2,
       [](Played& p) {
         EXPECT_EQ(BrushArgb(*p.drawn.paths[0]), 0xFF008000u);
         EXPECT_EQ(p.drawn.paths[0]->pen, nullptr);
         EXPECT_NE(p.drawn.paths[1]->pen, nullptr);
         // Both records draw the one path object's figures.
         EXPECT_EQ(p.drawn.paths[0]->FigureAt(0), p.drawn.paths[1]->FigureAt(0));
         EXPECT_TRUE(p.drawn.paths[0]->FigureAt(0)->closed);
       }},
      {"emfplus_shapes.emf", 6,
       [](Played& p) {
         EXPECT_NE(p.drawn.paths[0]->brush, nullptr);  // fill ellipse
         EXPECT_NE(p.drawn.paths[1]->pen, nullptr);    // draw ellipse
         EXPECT_NE(p.drawn.paths[2]->brush, nullptr);  // fill pie
         EXPECT_EQ(p.drawn.paths[5]->ChildCount(), 1); // draw rects
         EXPECT_EQ(Bounds(*p.drawn.paths[0]), (RectangleF{10, 10, 60, 40}));
       }},
      {"emfplus_curves.emf", 5,
       [](Played& p) {
         EXPECT_FALSE(p.drawn.paths[0]->FigureAt(0)->closed);  // DrawCurve
         // DrawClosedCurve: the spline runs back to its first point.
         const auto closedCurve = p.drawn.paths[1]->FigureAt(0);
         EXPECT_EQ(closedCurve->GetEndPoint(true), closedCurve->GetEndPoint(false));
         EXPECT_EQ(p.drawn.paths[2]->fillMode, 1);             // FillClosedCurve, winding
         EXPECT_NE(p.drawn.paths[2]->brush, nullptr);
         EXPECT_TRUE(p.drawn.paths[4]->FigureAt(0)->closed);   // FillPolygon
       }},
      {"emfplus_state.emf", 3,
       [](Played& p) {
         // (2, 0, 0, 2, 50, 0) with a translation by (5, 5) applied first.
         const PointF moved = p.drawn.pathMatrices[0].TransformPoint({0, 0});
         // The origin moves to (5, 5), doubles to (10, 10) and is then shifted by 50 in x, giving
         // (60, 10). The other order would give (55, 5).
         EXPECT_EQ(moved, (PointF{60, 10}));
         // After Restore: page units of one point.
         const PointF points = p.drawn.pathMatrices[1].TransformPoint({72, 0});
         // 72 points are one inch, which is 96 pixels here; the tolerance absorbs float rounding
         // of 96 / 72.
         EXPECT_NEAR(points.x, 96, 1e-3);
       }},
      {"emfplus_string.emf", 0,
       [](Played& p) {
         std::u16string text;
         // Runs are joined before comparing, so the test does not depend on how many runs the
         // string is split into.
         for (auto* run : p.drawn.texts) text += run->faceText;
         EXPECT_EQ(text, u"Hello");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto p = PlayFile("libuemf", c.file);
    ASSERT_NE(p->root, nullptr);
    EXPECT_FALSE(p->scope.Failed());
    ASSERT_EQ(p->drawn.paths.size(), c.paths);
    c.check(*p);
  }
}

TEST(EmfPlusPlayerTest, UnsupportedRecordsAreReportedAndSkipped) {
  auto p = PlayFile("libuemf", "emfplus_unsupported.emf");
  ASSERT_NE(p->root, nullptr);
  EXPECT_EQ(p->drawn.paths.size(), 1u);
  ASSERT_EQ(p->sink.texts.size(), 1u);
  // The warning has to name the record, and it is the single one reported.
  EXPECT_NE(p->sink.texts[0].find(u"StrokeFillPath"), std::u16string::npos);
}

// A damaged size or offset may cost some of the drawing yet still leave a tree. The rectangle
// count is the one case that fails the scope, and then there is no root at all: the two checks
// below tie a null root to a failed scope.
TEST(EmfPlusPlayerTest, DamagedCommentsAndRecordsStayInsideTheirData) {
  struct Case {
    const char* file;
    bool node;
    size_t paths;
  };
  const Case cases[] = {
      {"emfplus_comment_past_end.emf", true, 1},
      {"emfplus_record_size7.emf", true, 0},
      {"emfplus_record_past_comment.emf", true, 1},
      {"emfplus_fillrects_count.emf", false, 0},
      {"emfplus_drawcurve_offset.emf", true, 4},
      {"emfplus_object_datasize.emf", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto p = PlayFile("damaged", c.file);
    EXPECT_EQ(p->root != nullptr, c.node);
    EXPECT_EQ(p->scope.Failed(), !c.node);
    EXPECT_EQ(p->drawn.paths.size(), c.paths);
  }
}

// One comment's data (the EMF+ records) played straight into a player.
struct CommentFixture : testing::EmfPlusFixture {
  EmfPlusPlayer player{context};
  // A negative dataSize means the true one: the records plus the 4 identifier bytes. Other values
  // let a test claim a size that does not match the data. Exceptions from the player pass through
  // to the caller, which the EXPECT_THROW tests rely on.
  void Play(const LeBytes& records, int32_t dataSize = -1, uint32_t identifier = EmfPlusPlayer::kEmfPlusIdentifier) {
    LeBytes comment;
    comment.I32(dataSize < 0 ? static_cast<int32_t>(records.Size() + 4) : dataSize).U32(identifier).Raw(records.bytes);
    EmfRecordReader reader{BoundedReader(comment.bytes)};
    player.PlayComment(reader, false, false);
  }
  // Walks the whole layer from its root, so the count grows over all comments played into this
  // fixture and is not per comment.
  size_t DrawnPaths() {
    metafile::Drawn drawn;
    Collector collector(drawn);
    context.StateStack().Layer().Root()->Accept(collector);
    return drawn.paths.size();
  }
};

// The first size covers the 12 header bytes as well, the second just the data. FillRect has 24
// bytes of data, so it writes 36 and then 24.
LeBytes Record(uint16_t type, uint16_t flags, const LeBytes& data) {
  LeBytes b;
  b.U16(type).U16(flags).U32(static_cast<uint32_t>(12 + data.Size())).U32(static_cast<uint32_t>(data.Size()));
  return b.Raw(data.bytes);
}

// Flag 0x8000 says that the first data word is the colour itself, so no brush object has to be
// defined first.
LeBytes FillRect(float x) {
  return Record(0x400A, 0x8000, LeBytes().U32(0xFF000000).U32(1).F32(x).F32(0).F32(5).F32(5));
}

// Takes its first operand by value, so a record such as the pen can be reused after being joined.
LeBytes Then(LeBytes a, const LeBytes& b) { return a.Raw(b.bytes); }

// A pen of width 1 in pixels with a black solid brush, under id 1.
LeBytes PenRecord() {
  // Version, type, flags, unit 2 (pixel) and width, followed by the brush with a version of its
  // own. In the flags 0x0201 the high byte is the object kind, pen, and the low byte the id.
  LeBytes pen;
  pen.U32(0xDBC01002).U32(0).U32(0).U32(2).F32(1).U32(0xDBC01002).U32(0).U32(0xFF000000);
  return Record(0x4008, 0x0201, pen);
}

TEST(EmfPlusPlayerTest, CommentsEndAtTheirEndOfFileAndIdentifier) {
  CommentFixture f;
  // The end-of-file record stops this comment before the second rectangle, hence one path.
  f.Play(Then(Then(FillRect(0), Record(0x4002, 0, {})), FillRect(10)));
  EXPECT_EQ(f.DrawnPaths(), 1u);
  // A later comment plays again.
  f.Play(FillRect(20));
  EXPECT_EQ(f.DrawnPaths(), 2u);
  // Not EMF+, or too short: nothing, and GetDcSeen stays.
  f.Play(Record(0x4004, 0, {}));
  // GetDC sets the flag, and the next real EMF+ comment clears it, as the last lines show. The two
  // ignored comments in between must not touch it.
  EXPECT_TRUE(f.player.GetDcSeen());
  f.Play(FillRect(30), -1, 0x12345678);
  // Three bytes cannot hold the four-byte identifier.
  f.Play(FillRect(30), 3);
  EXPECT_EQ(f.DrawnPaths(), 2u);
  EXPECT_TRUE(f.player.GetDcSeen());
  f.Play(FillRect(40));
  EXPECT_FALSE(f.player.GetDcSeen());
}

TEST(EmfPlusPlayerTest, CurvesCheckTheirPointsInSixtyFourBits) {
  // The data is tension, offset, segment count and point count, then four zigzag points. Flags
  // 0x0001 select the pen under id 1.
  auto curve = [](uint32_t offset, uint32_t segments) {
    LeBytes d;
    d.F32(0.5f).U32(offset).U32(segments).U32(4);
    for (int i = 0; i < 4; ++i) d.F32(10.0f * i).F32(i % 2 == 0 ? 0.0f : 10.0f);
    return Record(0x4018, 0x0001, d);
  };
  const LeBytes pen = PenRecord();
  struct Case {
    uint32_t offset, segments;
    size_t drawn;
  };
  // A curve uses the points from offset to offset + segments, so with four points that sum may be
  // at most 3: {1, 3} needs a fifth point and {1, 2} ends on the last. 0xFFFFFFFF + 1 would wrap
  // to 0 in 32 bits, and the fourth pair would come to -3 as signed numbers; both would then look
  // valid.
  const Case cases[] = {{1, 3, 0}, {1, 2, 1}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFE, 0xFFFFFFFF, 0}, {0, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    CommentFixture f;
    f.Play(Then(pen, curve(c.offset, c.segments)));
    // A curve out of range is dropped quietly: it neither throws nor fails the scope.
    EXPECT_FALSE(f.scope.Failed());
    EXPECT_EQ(f.DrawnPaths(), c.drawn);
  }
  // A closed curve of one point draws nothing.
  CommentFixture f;
  f.Play(Then(pen, Record(0x4017, 0x0001, LeBytes().F32(0.5f).U32(1).F32(1).F32(1))));
  EXPECT_EQ(f.DrawnPaths(), 0u);
}

TEST(EmfPlusPlayerTest, LinesCloseByTheirFlag) {
  CommentFixture f;
  const LeBytes pen = PenRecord();
  const LeBytes points = LeBytes().U32(3).F32(0).F32(0).F32(10).F32(0).F32(10).F32(10);
  // The two records differ just in flag 0x2000, so the closing cannot come from the points. The
  // pen is defined once and serves both.
  f.Play(Then(Then(pen, Record(0x400D, 0x0001, points)), Record(0x400D, 0x2001, points)));
  metafile::Drawn drawn;
  Collector collector(drawn);
  f.context.StateStack().Layer().Root()->Accept(collector);
  ASSERT_EQ(drawn.paths.size(), 2u);
  EXPECT_FALSE(drawn.paths[0]->FigureAt(0)->closed);
  EXPECT_TRUE(drawn.paths[1]->FigureAt(0)->closed);
}

TEST(EmfPlusPlayerTest, PageTransformsTakeTheirUnitFromTheFlags) {
  CommentFixture f;
  // Flags 2 is the pixel unit, which keeps the scale at 3. Flags 3 is the point, where 72 * 96 /
  // 72 gives 96. The second record replaces the scale instead of multiplying it.
  f.Play(Record(0x4030, 2, LeBytes().F32(3)));
  EXPECT_FLOAT_EQ(f.context.PageScale(), 3);
  f.Play(Record(0x4030, 3, LeBytes().F32(72)));
  EXPECT_FLOAT_EQ(f.context.PageScale(), 96);
  // A unit above 6 fails the record.
  EXPECT_THROW(f.Play(Record(0x4030, 7, LeBytes().F32(1))), ArgumentException);
}

TEST(EmfPlusPlayerTest, ContainersRestoreTheTransformTheyStartedWith) {
  CommentFixture f;
  LeBytes rects;
  // Destination rectangle (0, 0, 9, 9), source rectangle (1, 1, 3, 3) and the container index 7.
  // The end record has to carry the same index to find the state saved here.
  rects.F32(0).F32(0).F32(9).F32(9).F32(1).F32(1).F32(3).F32(3).U32(7);
  const LeBytes begin = Record(0x4027, 0, rects);
  const LeBytes translate = Record(0x402D, 0, LeBytes().F32(5).F32(6));
  // The translation happens inside the container, so an identity matrix afterwards shows that
  // ending it undoes that as well. The saved state must be gone too, not merely applied.
  f.Play(Then(Then(Then(begin, translate), FillRect(0)), Record(0x4029, 0, LeBytes().U32(7))));
  EXPECT_TRUE(f.context.StateStack().Transform().CurrentMatrix().IsIdentity());
  EXPECT_TRUE(f.context.StateStack().SavedStates().empty());
}

TEST(EmfPlusPlayerTest, MissingObjectsDrawNothingAndWrongKindsFail) {
  // Objects outlive a comment, which is why the brush defined in a later Play is seen by the
  // repeated image record.
  CommentFixture f;
  LeBytes image;
  image.U32(0).U32(2).F32(0).F32(0).F32(1).F32(1).F32(0).F32(0).F32(9).F32(9);
  const LeBytes drawImage = Record(0x401A, 0x0005, image);
  f.Play(drawImage);
  EXPECT_EQ(f.DrawnPaths(), 0u);
  f.Play(Record(0x4015, 0x0009, LeBytes().U32(1)));  // DrawPath of an undefined path
  EXPECT_EQ(f.DrawnPaths(), 0u);
  // A brush under the image's id.
  f.Play(Record(0x4008, 0x0105, LeBytes().U32(0xDBC01002).U32(0).U32(0xFF000000)));
  EXPECT_THROW(f.Play(drawImage), InvalidCastException);
}

TEST(EmfPlusPlayerTest, PathDrawsChargeThePointBudget) {
  CommentFixture f;
  // A path of three points under id 2, then FillPath five times.
  LeBytes path;
  // Three points with the types start, line and line with the closing bit 0x80, then one byte of
  // padding to a multiple of four.
  path.U32(0xDBC01002).I32(3).U16(0).U16(0).F32(0).F32(0).F32(10).F32(0).F32(0).F32(10).U8(0).U8(1).U8(0x81).U8(0);
  LeBytes records = Record(0x4008, 0x0302, path);
  for (int i = 0; i < 5; ++i) records = Then(records, Record(0x4014, 0x8002, LeBytes().U32(0xFF000000)));
  // With a budget of 10 points, three draws of 3 points use 9 and a fourth would need 12, so the
  // last two draw nothing. Defining the path costs none of it, or fewer than three draws would
  // fit. Running out does not fail the scope.
  f.context.SetBudgetsForTesting(10, 1 << 20);
  f.Play(records);
  EXPECT_EQ(f.DrawnPaths(), 3u);
  EXPECT_FALSE(f.scope.Failed());
}

}  // namespace
}  // namespace nelto::metafile
