/*
 * Checks which processor the factory picks for a metafile, how it falls back when one fails, and
 * how results are fitted to a size. Roads supplies makers whose test processors log each run and
 * fail on request, so the choice can be read from the log without real records being drawn.
 * PlayWith builds an image from bytes, plays it through the factory with those makers and gathers
 * node, log, warnings and failure state. The last test drops the makers and plays through the
 * library's own processors.
 */
#include "metafile/metafile_processor_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/reading_processor.h"

namespace nelto::metafile {
namespace {

using testing::LeBytes;

// One run of a test processor: which road, under which flags.
struct RunLog {
  std::string road;
  bool stopOnError;
  bool rasterOperations;
  friend bool operator==(const RunLog&, const RunLog&) = default;
};

class TestProcessor final : public MetafileProcessor {
 public:
  TestProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile, std::string road, bool fails,
                std::vector<RunLog>& log, std::function<void()> body)
      : MetafileProcessor(scope, metafile), road_(std::move(road)), fails_(fails), log_(log), body_(std::move(body)) {}

 protected:
  std::shared_ptr<GroupNode> Process() override {
    // Logged before the body and the failure, so a run that throws is still recorded and an outer
    // run stands before the runs nested in it.
    log_.push_back({road_, StopOnError(), RasterOperations()});
    if (body_) body_();
    if (fails_) throw InvalidOperationException(road_ + " failed");
    auto node = std::make_shared<GroupNode>();
    node->AddChild(std::make_shared<GroupNode>());  // tells the roads' nodes apart by depth
    return node;
  }

 private:
  std::string road_;
  bool fails_;
  // A reference to the log in Roads, which therefore has to outlive the processor.
  std::vector<RunLog>& log_;
  std::function<void()> body_;
};

// The makers capture this object's address, so a Roads must not be copied or moved once built, and
// must stay alive while its makers are in use.
struct Roads {
  std::vector<RunLog> log;
  std::vector<std::string> failing;
  std::function<void()> emfBody;
  // Empty by default, which means that the WMF carries no EMF.
  std::optional<std::vector<uint8_t>> embedded;
  MetafileProcessorMakers makers;

  Roads() {
    auto make = [this](std::string road) {
      return [this, road](render::MetafileRenderScope& scope, MetafileImage& metafile) {
        // Looked up when a processor is made, not when Roads is built, so a test can fill failing
        // after construction. The same goes for emfBody and embedded.
        const bool fails = std::find(failing.begin(), failing.end(), road) != failing.end();
        return std::make_unique<TestProcessor>(scope, metafile, road, fails, log, road == "emf" ? emfBody : nullptr);
      };
    };
    makers = {make("emf"), make("emf+ only"), make("emf+"), make("wmf"), make("raster"),
              [this](MetafileImage&, render::MetafileRenderScope&) { return embedded; }};
  }
};

// The default 0xFFFFFFFF means no EMF+ comment at all, 0 an EMF+ only file and 1 a dual one. The
// parameter right is the last pixel column, counted inclusively.
std::vector<uint8_t> EmfBytes(uint32_t emfPlusFlags = 0xFFFFFFFF, int32_t right = 99) {
  testing::EmfHeaderFields fields;
  fields.device[0] = 100;
  fields.device[1] = 100;
  fields.millimetres[0] = 100;
  fields.millimetres[1] = 100;
  // 100 pixels on 100 mm make one pixel per millimetre, and the frame is in hundredths of one, so
  // column 99 becomes 9900.
  fields.frame[2] = right * 100;
  fields.frame[3] = 4900;
  LeBytes b = testing::EmfHeaderBytes(fields);
  if (emfPlusFlags != 0xFFFFFFFF) {
    // A comment record holding the EMF+ header: flags bit 0 marks a dual file.
    b.U32(70).U32(44).U32(32).U32(0x2B464D45).U16(0x4001).U16(emfPlusFlags).U32(28).U32(16).U32(0xDBC01002)
        .U32(0).U32(96).U32(96);
  }
  testing::AppendEmfEof(b);
  return b.bytes;
}

std::vector<uint8_t> PlaceableWmfBytes() {
  LeBytes b = testing::PlaceableHeaderBytes(0, 0, 400, 200, 1440);
  // The last six bytes are the WMF end record: a size of 3 words and function 0.
  b.Raw(testing::WmfHeaderBytes(0).bytes).U32(3).U16(0);
  return b.bytes;
}

// Holds copies, since the image, sink and scope of PlayWith are gone when a test looks at the
// result.
struct Outcome {
  std::shared_ptr<GroupNode> node;
  std::vector<RunLog> log;
  std::vector<std::u16string> warnings;
  bool failed;
};

// Roads comes by reference and its log grows with each call, so a test that compares a whole log
// starts with a fresh Roads.
Outcome PlayWith(Roads& roads, const std::vector<uint8_t>& bytes, render::MetafileRenderSettings settings) {
  MemoryStream stream(bytes);
  MetafileImage image(stream);
  testing::RecordingSink sink;
  render::MetafileRenderScope scope(nullptr);
  scope.SetWarningSinkForTesting(&sink);
  Outcome o;
  o.node = MetafileProcessorFactory::Create(image, scope, roads.makers)->Play(settings);
  o.log = roads.log;
  o.warnings = sink.texts;
  o.failed = scope.Failed();
  return o;
}

render::MetafileRenderSettings Settings(int32_t vectorMode, int32_t emfPlusMode = 0, bool rasterOperations = false) {
  render::MetafileRenderSettings s;
  s.VectorMode = vectorMode;
  s.EmfPlusMode = emfPlusMode;
  s.RasterOperations = rasterOperations;
  return s;
}

// The first flag of a run is stopOnError. In these cases it is true under vector mode 0 or EMF+
// mode 0, where another road may still follow, and false for the raster road and under the modes
// that keep the result.
TEST(MetafileProcessorFactory, RoadsByKindAndSettings) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    render::MetafileRenderSettings settings;
    std::vector<std::string> failing;
    std::vector<RunLog> runs;
    // The two are independent: after the raster fallback there is a node and the scope still
    // counts as failed, while a dual file that falls back to its EMF records ends with neither
    // failure nor loss of the node.
    bool node, failed;
  } cases[] = {
      {"EMF", EmfBytes(), Settings(1, 0, true), {}, {{"emf", false, true}}, true, false},
      {"EMF, stop on error", EmfBytes(), Settings(0), {}, {{"emf", true, false}}, true, false},
      {"EMF failing, mode 0: the raster fallback", EmfBytes(), Settings(0), {"emf"},
       {{"emf", true, false}, {"raster", false, false}}, true, true},
      {"EMF failing, mode 1: the failure is kept", EmfBytes(), Settings(1), {"emf"}, {{"emf", false, false}}, false,
       true},
      {"vector mode 2: raster at once", EmfBytes(), Settings(2), {}, {{"raster", false, false}}, true, false},
      {"EMF+ only", EmfBytes(0), Settings(1), {}, {{"emf+ only", false, false}}, true, false},
      {"dual, EMF+ mode 0", EmfBytes(1), Settings(1), {}, {{"emf+", true, false}}, true, false},
      // Its EMF records are played with a cleared scope.
      {"dual, EMF+ failing under mode 0", EmfBytes(1), Settings(1), {"emf+"},
       {{"emf+", true, false}, {"emf", false, false}}, true, false},
      {"dual, EMF+ failing under mode 1", EmfBytes(1), Settings(1, 1), {"emf+"}, {{"emf+", false, false}}, false,
       true},
      {"dual, EMF+ failing under mode 1 and vector mode 0", EmfBytes(1), Settings(0, 1), {"emf+"},
       {{"emf+", true, false}, {"raster", false, false}}, true, true},
      {"dual, EMF+ mode 2: the EMF records", EmfBytes(1), Settings(1, 2), {}, {{"emf", false, false}}, true, false},
      {"placeable WMF", PlaceableWmfBytes(), Settings(0), {}, {{"wmf", true, false}}, true, false},
  };
  for (const auto& c : cases) {
    // New for each case, so the log holds the runs of that case alone.
    Roads roads;
    roads.failing = c.failing;
    const Outcome o = PlayWith(roads, c.bytes, c.settings);
    EXPECT_EQ(o.log, c.runs) << c.name;
    EXPECT_EQ(o.node != nullptr, c.node) << c.name;
    EXPECT_EQ(o.failed, c.failed) << c.name;
  }
}

TEST(MetafileProcessorFactory, AFailureIsReportedOnce) {
  Roads roads;
  roads.failing = {"emf"};
  const Outcome o = PlayWith(roads, EmfBytes(), Settings(1));
  // Comparing the whole vector also rules out a second warning for the same failure.
  EXPECT_EQ(o.warnings, std::vector<std::u16string>{u"Metafile cannot be processed: emf failed"});
}

TEST(MetafileProcessorFactory, EmfCarriedInAWmfIsFittedIntoItsBounds) {
  Roads roads;
  // The EMF's 200 x 50 pixels have to fill the WMF's 400 x 200 units, a factor of 2 across and 4
  // down, so the corner (200, 50) must land on (400, 200). Different factors show that the axes
  // are scaled separately.
  roads.embedded = EmfBytes(0xFFFFFFFF, 199);  // pixel bounds (0, 0, 200, 50)
  const Outcome o = PlayWith(roads, PlaceableWmfBytes(), Settings(1));
  EXPECT_EQ(o.log, (std::vector<RunLog>{{"emf", false, false}}));
  ASSERT_NE(o.node, nullptr);
  ASSERT_NE(o.node->transform, nullptr);
  EXPECT_EQ(o.node->transform->TransformPoint({200, 50}), (PointF{400, 200}));

  render::MetafileRenderSettings own = Settings(1);
  // With this switched off the embedded EMF is ignored and the WMF's own records are played,
  // although the maker would return one.
  own.PlayEmbeddedEmf = false;
  Roads ownRoads;
  ownRoads.embedded = EmfBytes();
  EXPECT_EQ(PlayWith(ownRoads, PlaceableWmfBytes(), own).log, (std::vector<RunLog>{{"wmf", false, false}}));
}

TEST(MetafileProcessorFactory, FitToSize) {
  MemoryStream stream(PlaceableWmfBytes());
  MetafileImage image(stream);
  render::MetafileRenderScope scope(nullptr);
  Roads roads;
  const auto factory = MetafileProcessorFactory::Create(image, scope, roads.makers);
  GroupNode node;
  // Works without a preceding Play: the 400 x 200 bounds come from the image, and fitting them
  // into 40 x 20 scales both axes by 0.1.
  factory->FitToSize(node, {40, 20});
  ASSERT_NE(node.transform, nullptr);
  EXPECT_EQ(node.transform->TransformPoint({400, 200}), (PointF{40, 20}));
}

// A metafile that plays a metafile, and so on: the ninth level is refused.
TEST(MetafileProcessorFactory, NestingIsCountedPerThread) {
  Roads roads;
  const std::vector<uint8_t> bytes = EmfBytes();
  int depth = 0, deepest = 0;
  std::vector<bool> nestedFailed;
  // Runs inside the EMF road and plays the same bytes again, so each level starts the next until
  // the factory refuses. Nothing here limits the depth itself.
  roads.emfBody = [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    MemoryStream stream(bytes);
    MetafileImage inner(stream);
    // Each level has its own scope and sink, so the refusal stays with the play that was refused
    // and does not mark the outer ones as failed.
    render::MetafileRenderScope scope(nullptr);
    testing::RecordingSink sink;
    scope.SetWarningSinkForTesting(&sink);
    (void)MetafileProcessorFactory::Create(inner, scope, roads.makers)->Play(Settings(1));
    // Text arrives just where the inner play was refused; in the levels above it the sink stays
    // empty.
    if (!sink.texts.empty()) {
      EXPECT_EQ(sink.texts, std::vector<std::u16string>{
                                u"Metafile cannot be processed: Metafiles are nested more than 8 levels deep."});
      EXPECT_TRUE(scope.Failed());
    }
    // Reached after a refusal too, because Play reports it through the scope and sink instead of
    // throwing.
    --depth;
  };
  const Outcome o = PlayWith(roads, bytes, Settings(1));
  // The ninth play is refused before its road runs, so the body counts eight levels, the outermost
  // included.
  EXPECT_EQ(deepest, 8);
  EXPECT_NE(o.node, nullptr);
  EXPECT_FALSE(o.failed);
}

TEST(MetafileProcessorFactory, TheLibrarysRoadsPlay) {
  MemoryStream stream(EmfBytes());
  MetafileImage image(stream);
  testing::RecordingSink sink;
  render::MetafileRenderScope scope(nullptr);
  scope.SetWarningSinkForTesting(&sink);
  // Without the makers argument the factory uses the library's own processors.
  const std::shared_ptr<GroupNode> node = MetafileProcessorFactory::Create(image, scope)->Play(Settings(1));
  ASSERT_NE(node, nullptr);
  // The bytes hold a header and an end record, nothing that draws, so the group stays empty.
  EXPECT_EQ(node->ChildCount(), 0);
  EXPECT_FALSE(scope.Failed());
  // Vector mode 2: the raster road's one image.
  const std::shared_ptr<GroupNode> raster = MetafileProcessorFactory::Create(image, scope)->Play(Settings(2));
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->ChildCount(), 1);
  EXPECT_FALSE(scope.Failed());
  // Looks at both plays, since they share the scope and its sink.
  EXPECT_TRUE(sink.texts.empty());
}

}  // namespace
}  // namespace nelto::metafile
