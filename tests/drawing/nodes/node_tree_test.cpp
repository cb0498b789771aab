#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/nodes/node_test_support.h"
#include "foundation/exception.h"
#include "drawing/values/dr_brush.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/node_geometry.h"

namespace nelto::imaging {
namespace {

using testing::Line;
using testing::OpenPath;
using testing::PointsOf;
using testing::RecordingVisitor;
using ::testing::ElementsAre;

// One tree holding every node kind: a group with a text run, a path of two
// figures (a polyline and a curve), an image and a nested group.
struct EveryKind {
  std::shared_ptr<GroupNode> root = std::make_shared<GroupNode>();
  std::shared_ptr<TextRunNode> text = std::make_shared<TextRunNode>();
  std::shared_ptr<PathNode> path = std::make_shared<PathNode>();
  std::shared_ptr<FigureNode> first = std::make_shared<FigureNode>();
  std::shared_ptr<FigureNode> second = std::make_shared<FigureNode>();
  std::shared_ptr<PolylineSegment> polyline = Line({{0, 0}, {10, 0}});
  std::shared_ptr<BezierSegment> bezier =
      std::make_shared<BezierSegment>(PointF{0, 0}, PointF{1, 2}, PointF{3, 2}, PointF{4, 0});
  std::shared_ptr<ImageNode> image = std::make_shared<ImageNode>(
      std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}), PointF{1, 2}, SizeF{3, 4});
  std::shared_ptr<GroupNode> inner = std::make_shared<GroupNode>();
  std::shared_ptr<PolylineSegment> innerLine = Line({{5, 5}, {6, 6}});

  EveryKind() {
    first->AddSegment(polyline);
    second->AddSegment(bezier);
    path->AddFigure(first);
    path->AddFigure(second);
    root->AddChild(text);
    root->AddChild(path);
    root->AddChild(image);
    inner->AddChild(OpenPath(innerLine));
    root->AddChild(inner);
  }
};

TEST(DrawingNodeTree, VisitsEveryKindInDrawingOrderBetweenEnterAndLeave) {
  EveryKind tree;
  RecordingVisitor visitor;
  tree.root->Accept(visitor);
  EXPECT_THAT(visitor.calls,
              ElementsAre("EnterGroup", "VisitText", "EnterPath", "EnterFigure", "VisitPolyline", "LeaveFigure",
                          "EnterFigure", "VisitBezier", "LeaveFigure", "LeavePath", "VisitImage", "EnterGroup",
                          "EnterPath", "EnterFigure", "VisitPolyline", "LeaveFigure", "LeavePath", "LeaveGroup",
                          "LeaveGroup"));
  EXPECT_EQ(visitor.nodes.front(), tree.root.get());
  EXPECT_EQ(visitor.nodes[4], tree.polyline.get());
  EXPECT_EQ(visitor.nodes[7], tree.bezier.get());
  EXPECT_EQ(visitor.nodes[10], tree.image.get());
  EXPECT_EQ(visitor.nodes.back(), tree.root.get());
}

TEST(DrawingNodeTree, AcceptChildrenSkipsTheContainersOwnCalls) {
  EveryKind tree;
  RecordingVisitor visitor;
  tree.inner->AcceptChildren(visitor);
  EXPECT_THAT(visitor.calls, ElementsAre("EnterPath", "EnterFigure", "VisitPolyline", "LeaveFigure", "LeavePath"));
}

// A visitor that appends to the container it walks sees the new child: the
// count is read again after each child.
TEST(DrawingNodeTree, ChildAppendedDuringTheWalkIsVisited) {
  struct Appender : DrawingNodeVisitor {
    GroupNode* group = nullptr;
    int images = 0;
    void VisitImage(ImageNode&) override {
      if (++images == 1) group->AddChild(std::make_shared<ImageNode>());
    }
  };
  auto group = std::make_shared<GroupNode>();
  group->AddChild(std::make_shared<ImageNode>());
  Appender visitor;
  visitor.group = group.get();
  group->Accept(visitor);
  EXPECT_EQ(visitor.images, 2);
}

TEST(DrawingNodeTree, BuildersRecordTheParentAsAWeakLink) {
  auto group = std::make_shared<GroupNode>();
  auto path = PathNode::FromRectangle({0, 0, 1, 1});
  group->AddChild(path);
  EXPECT_EQ(path->Parent(), group);
  EXPECT_EQ(path->FigureAt(0)->Parent(), path);
  group.reset();
  // The group is gone; the link reads as none instead of dangling.
  EXPECT_EQ(path->Parent(), nullptr);
}

TEST(DrawingNodeTree, RefusesNullChildrenAndOwnershipCycles) {
  auto outer = std::make_shared<GroupNode>();
  auto inner = std::make_shared<GroupNode>();
  outer->AddChild(inner);
  EXPECT_THROW(outer->AddChild(nullptr), ArgumentNullException);
  EXPECT_THROW(inner->AddChild(outer), InvalidOperationException);
  EXPECT_THROW(inner->AddChild(inner), InvalidOperationException);
  EXPECT_THROW(outer->InsertChild(5, std::make_shared<GroupNode>()), ArgumentOutOfRangeException);
  EXPECT_EQ(inner->ChildCount(), 0);
}

TEST(DrawingNodeTree, InsertChildKeepsListOrder) {
  auto group = std::make_shared<GroupNode>();
  auto a = std::make_shared<ImageNode>(), b = std::make_shared<ImageNode>(), c = std::make_shared<ImageNode>();
  group->AddChild(a);
  group->AddChild(c);
  group->InsertChild(1, b);
  EXPECT_EQ(group->ChildAt(0), a);
  EXPECT_EQ(group->ChildAt(1), b);
  EXPECT_EQ(group->ChildAt(2), c);
  EXPECT_EQ(b->Parent(), group);
  EXPECT_THROW(group->ChildAt(3), ArgumentOutOfRangeException);
}

std::shared_ptr<GroupNode> Chain(int depth) {
  auto root = std::make_shared<GroupNode>();
  auto last = root;
  for (int i = 1; i < depth; ++i) {
    auto next = std::make_shared<GroupNode>();
    last->AddChild(next);
    last = next;
  }
  return root;
}

TEST(DrawingNodeTree, TooDeepANestingFailsCleanlyAndTheGuardRecovers) {
  auto deep = Chain(NodeNesting::kMaxNestingDepth + 10);
  RecordingVisitor visitor;
  EXPECT_THROW(deep->Accept(visitor), InvalidOperationException);
  EXPECT_THROW(deep->Clone(), InvalidOperationException);
  // The depth count unwinds with the exception: a shallow tree walks again.
  auto shallow = Chain(NodeNesting::kMaxNestingDepth - 1);
  RecordingVisitor again;
  EXPECT_NO_THROW(shallow->Accept(again));
  EXPECT_NO_THROW(shallow->Clone());
}

TEST(DrawingNodeTree, ReleasingAVeryDeepChainDoesNotRecurse) {
  auto chain = Chain(200000);
  EXPECT_NO_FATAL_FAILURE(chain.reset());
}

TEST(DrawingNodeTree, BlendModesHaveTheirNamesGroupsAndOrdinals) {
  const auto& all = BlendMode::All();
  const char16_t* names[] = {u"Normal",     u"Multiply",  u"Screen",    u"Overlay",   u"Darken",     u"Lighten",
                             u"ColorDodge", u"ColorBurn", u"HardLight", u"SoftLight", u"Difference", u"Exclusion"};
  const int groups[] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 5};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(all[i]->ToString(), names[i]);
    EXPECT_EQ(all[i]->Group(), groups[i]);
    EXPECT_EQ(all[i]->Ordinal(), i);
  }
  EXPECT_EQ(&BlendMode::Normal(), all[0]);
  EXPECT_EQ(&BlendMode::Exclusion(), all[11]);
  EXPECT_EQ(GroupNode().blendMode, &BlendMode::Normal());
}

// ---- building operations

TEST(DrawingNodeBuilders, RectangleFigureIsClosedWithFourCorners) {
  const auto figure = FigureNode::FromRectangle({1, 2, 3, 4});
  EXPECT_TRUE(figure->closed);
  ASSERT_EQ(figure->ChildCount(), 1);
  const auto polyline = std::dynamic_pointer_cast<PolylineSegment>(figure->SegmentAt(0));
  ASSERT_TRUE(polyline);
  EXPECT_THAT(PointsOf(*polyline), ElementsAre(PointF{1, 2}, PointF{4, 2}, PointF{4, 6}, PointF{1, 6}));
  EXPECT_EQ(polyline->Parent(), figure);

  const auto path = PathNode::FromRectangle({1, 2, 3, 4});
  EXPECT_EQ(path->fillMode, 0);
  EXPECT_FALSE(path->pen || path->brush || path->clip || path->transform);
  EXPECT_TRUE(path->FigureAt(0)->closed);
}

TEST(DrawingNodeBuilders, LinePathIsOneOpenFigure) {
  const auto path = PathNode::FromLine({1, 1}, {5, 7});
  ASSERT_EQ(path->ChildCount(), 1);
  const auto figure = path->FigureAt(0);
  EXPECT_FALSE(figure->closed);
  EXPECT_THAT(PointsOf(dynamic_cast<PolylineSegment&>(*figure->SegmentAt(0))), ElementsAre(PointF{1, 1}, PointF{5, 7}));
}

TEST(DrawingNodeBuilders, AddBeziersTakesCompleteCurvesSharingEndPoints) {
  const std::vector<PointF> p = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 1}, {6, 0}};
  struct Case {
    size_t points;
    int curves;
  } cases[] = {{7, 2}, {6, 1}, {4, 1}, {3, 0}, {0, 0}};
  for (const Case& c : cases) {
    const auto figure = FigureNode::FromBeziers(std::span<const PointF>(p.data(), c.points));
    EXPECT_EQ(figure->ChildCount(), c.curves) << c.points << " points";
    EXPECT_FALSE(figure->closed);
  }
  const auto two = FigureNode::FromBeziers(p);
  const auto& second = dynamic_cast<BezierSegment&>(*two->SegmentAt(1));
  EXPECT_EQ(second.P0, (PointF{3, 0}));
  EXPECT_EQ(second.P3, (PointF{6, 0}));
}

TEST(DrawingNodeBuilders, PolylineFromCoordinatePairsIgnoresAnOddLastValue) {
  const float xy[] = {1, 2, 3, 4, 5};
  const PolylineSegment polyline{std::span<const float>(xy)};
  EXPECT_THAT(PointsOf(polyline), ElementsAre(PointF{1, 2}, PointF{3, 4}));
  EXPECT_EQ(polyline.points.Capacity(), 2);
}

TEST(DrawingNodeBuilders, RemoveNearDuplicates) {
  struct Case {
    std::vector<PointF> in;
    bool closed;
    std::vector<PointF> out;
  } cases[] = {
      {{{0, 0}, {0, 0.0005f}, {5, 5}}, false, {{0, 0.0005f}, {5, 5}}},
      {{{0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}},
      {{{0, 0}, {0, 0}, {0, 0}}, false, {{0, 0}, {0, 0}}},
      {{{0, 0}, {0, 0}, {0, 0}}, true, {}},
      // Closed: the last point is compared with the first.
      {{{0, 0}, {5, 5}, {0, 0.0002f}}, true, {{0, 0}, {5, 5}}},
      {{{0, 0}, {1, 1}, {2, 2}}, false, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    PolylineSegment polyline;
    for (const PointF& p : c.in) polyline.points.Add(p);
    polyline.RemoveNearDuplicates(c.closed);
    EXPECT_EQ(PointsOf(polyline), c.out);
  }
}

TEST(DrawingNodeBuilders, EndPointsOfAFigure) {
  auto figure = std::make_shared<FigureNode>();
  EXPECT_EQ(figure->GetEndPoint(true), (PointF{}));
  figure->AddSegment(std::make_shared<PolylineSegment>());
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{1, 1}, PointF{2, 2}, PointF{3, 3}, PointF{4, 5}));
  EXPECT_EQ(figure->GetEndPoint(true), (PointF{0, 0}));
  EXPECT_EQ(figure->GetEndPoint(false), (PointF{4, 5}));
  figure->AddLine({7, 8}, {9, 10});
  EXPECT_EQ(figure->GetEndPoint(false), (PointF{9, 10}));
}

TEST(DrawingNodeBuilders, QuadraticBecomesTheEqualCubic) {
  const auto cubic = BezierSegment::FromQuadratic({0, 0}, {3, 6}, {6, 0});
  EXPECT_EQ(cubic->P0, (PointF{0, 0}));
  EXPECT_EQ(cubic->P1, (PointF{2, 4}));
  EXPECT_EQ(cubic->P2, (PointF{4, 4}));
  EXPECT_EQ(cubic->P3, (PointF{6, 0}));
}

TEST(DrawingNodeBuilders, BezierFromAPointListChecksTheCurveIndex) {
  const BezierPointList list = ArcGeometry({0, 0}, {10, 10}, 0, 90).ToBezierPoints();
  ASSERT_EQ(list.CurveCount(), 2);
  EXPECT_EQ(BezierSegment(list, 1).P3, list.points[7]);
  for (int32_t k : {2, -1, 0x7FFFFFFF}) {
    try {
      BezierSegment segment(list, k);
      ADD_FAILURE() << "curve " << k << " was read";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "index");
      EXPECT_THAT(e.Message(), ::testing::StartsWith("Expected a value between 0 and 7."));
    }
  }
}

TEST(DrawingNodeBuilders, AddArcAppendsOneCurvePerFourPoints) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddArc(ArcGeometry({0, 0}, {200, 100}, 0, 360));
  ASSERT_EQ(figure->ChildCount(), 4);
  EXPECT_EQ(figure->GetEndPoint(true), (PointF{200, 50}));
  EXPECT_EQ(figure->SegmentAt(3)->Parent(), figure);
}

TEST(DrawingNodeBuilders, TransformMovesPointsButNotThePathsOwnTransform) {
  auto path = PathNode::FromLine({1, 2}, {3, 4});
  path->AddFigure(FigureNode::FromBeziers(std::vector<PointF>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  path->transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 0, 0);
  DrMatrix move;
  move.Translate(1, 10, 20);
  path->Transform(move);
  EXPECT_THAT(PointsOf(dynamic_cast<PolylineSegment&>(*path->FigureAt(0)->SegmentAt(0))),
              ElementsAre(PointF{11, 22}, PointF{13, 24}));
  const auto& curve = dynamic_cast<BezierSegment&>(*path->FigureAt(1)->SegmentAt(0));
  EXPECT_EQ(curve.P2, (PointF{11, 21}));
  EXPECT_EQ(path->transform->scaleX, 2);
  EXPECT_EQ(path->transform->translateX, 0);
}

TEST(DrawingNodeBuilders, IdentityTransformLeavesPointsBitForBit) {
  auto path = PathNode::FromLine({-0.0f, std::nanf("")}, {1e-45f, 3});
  DrMatrix identity;
  identity.Scale(1, 1, 1);  // state bit set, elements still the identity
  path->Transform(identity);
  const auto points = PointsOf(dynamic_cast<PolylineSegment&>(*path->FigureAt(0)->SegmentAt(0)));
  EXPECT_TRUE(std::signbit(points[0].x));
  EXPECT_TRUE(std::isnan(points[0].y));
  EXPECT_EQ(points[1].x, 1e-45f);
}

// ---- clone rules

TEST(DrawingNodeClone, ShallowGroupCloneCopiesTransformAndClipButNoChildren) {
  EveryKind tree;
  tree.root->transform = std::make_shared<DrMatrix>(2, 0, 0, 3, 4, 5);
  tree.root->clip = PathNode::FromRectangle({0, 0, 5, 5});
  tree.root->blendMode = &BlendMode::Screen();
  auto parent = std::make_shared<GroupNode>();
  parent->AddChild(tree.root);

  const auto copy = std::dynamic_pointer_cast<GroupNode>(tree.root->Clone(false));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->ChildCount(), 0);
  ASSERT_TRUE(copy->transform);
  EXPECT_NE(copy->transform, tree.root->transform);
  EXPECT_TRUE(DrMatrix::AreEqual(copy->transform.get(), tree.root->transform.get()));
  ASSERT_TRUE(copy->clip);
  EXPECT_NE(copy->clip, tree.root->clip);
  EXPECT_EQ(copy->clip->ChildCount(), 1);
  EXPECT_EQ(copy->blendMode, &BlendMode::Screen());
  // A memberwise copy keeps the source's parent link.
  EXPECT_EQ(copy->Parent(), parent);
}

TEST(DrawingNodeClone, DeepGroupCloneIsIndependentOfItsSource) {
  EveryKind tree;
  tree.path->pen = std::make_shared<DrPen>();
  tree.inner->transform = std::make_shared<DrMatrix>();
  const auto copy = std::dynamic_pointer_cast<GroupNode>(tree.root->Clone());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->ChildCount(), 4);

  // Every level is a new object whose parent is the copy above it.
  const auto path = std::dynamic_pointer_cast<PathNode>(copy->ChildAt(1));
  ASSERT_TRUE(path);
  EXPECT_NE(path, tree.path);
  EXPECT_EQ(path->Parent(), copy);
  EXPECT_NE(path->pen, tree.path->pen);
  const auto figure = path->FigureAt(0);
  EXPECT_EQ(figure->Parent(), path);
  auto polyline = std::dynamic_pointer_cast<PolylineSegment>(figure->SegmentAt(0));
  ASSERT_TRUE(polyline);
  EXPECT_NE(polyline, tree.polyline);
  EXPECT_EQ(polyline->Parent(), figure);
  const auto inner = std::dynamic_pointer_cast<GroupNode>(copy->ChildAt(3));
  EXPECT_NE(inner->transform, tree.inner->transform);

  // Changing the copy leaves the source as it was.
  polyline->points[0] = {99, 99};
  dynamic_cast<BezierSegment&>(*path->FigureAt(1)->SegmentAt(0)).P1 = {42, 42};
  inner->transform->Translate(1, 5, 5);
  EXPECT_EQ(tree.polyline->points[0], (PointF{0, 0}));
  EXPECT_EQ(tree.bezier->P1, (PointF{1, 2}));
  EXPECT_TRUE(tree.inner->transform->IsIdentity());
  EXPECT_EQ(tree.path->Parent(), tree.root);

  // Leaves that are plain memberwise copies share their references.
  const auto image = std::dynamic_pointer_cast<ImageNode>(copy->ChildAt(2));
  EXPECT_NE(image, tree.image);
  EXPECT_EQ(image->imageData, tree.image->imageData);
  EXPECT_EQ(image->Parent(), copy);
}

TEST(DrawingNodeClone, PathCloneOwnsItsPaintWhileTheMemberwiseFormSharesIt) {
  auto path = PathNode::FromRectangle({0, 0, 4, 4});
  path->pen = std::make_shared<DrPen>();
  path->brush = std::make_shared<DrSolidBrush>();
  path->clip = PathNode::FromRectangle({1, 1, 1, 1});
  path->clip->pen = std::make_shared<DrPen>();
  path->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 3, 3);
  path->fillMode = 1;

  const auto deep = std::dynamic_pointer_cast<PathNode>(path->Clone());
  ASSERT_TRUE(deep);
  EXPECT_NE(deep->pen, path->pen);
  EXPECT_NE(deep->brush, path->brush);
  EXPECT_NE(deep->clip, path->clip);
  // The clip is copied as geometry only.
  EXPECT_FALSE(deep->clip->pen);
  EXPECT_EQ(deep->clip->ChildCount(), 1);
  EXPECT_NE(deep->transform, path->transform);
  EXPECT_EQ(deep->fillMode, 1);
  ASSERT_EQ(deep->ChildCount(), 1);
  EXPECT_NE(deep->FigureAt(0), path->FigureAt(0));
  EXPECT_EQ(deep->Parent(), nullptr);

  const auto shared = std::dynamic_pointer_cast<PathNode>(path->Clone(false));
  EXPECT_EQ(shared->pen, path->pen);
  EXPECT_EQ(shared->brush, path->brush);
  EXPECT_EQ(shared->clip, path->clip);
  EXPECT_EQ(shared->transform, path->transform);
  EXPECT_EQ(shared->ChildCount(), 0);

  const auto memberwiseDeep = std::dynamic_pointer_cast<PathNode>(path->Clone(true));
  EXPECT_EQ(memberwiseDeep->pen, path->pen);
  ASSERT_EQ(memberwiseDeep->ChildCount(), 1);
  EXPECT_NE(memberwiseDeep->FigureAt(0), path->FigureAt(0));
}

TEST(DrawingNodeClone, CopyWithoutFiguresAndGeometryCopy) {
  auto path = PathNode::FromRectangle({0, 0, 4, 4});
  path->pen = std::make_shared<DrPen>();
  path->brush = std::make_shared<DrSolidBrush>();
  EXPECT_EQ(path->Copy(false)->ChildCount(), 0);
  EXPECT_TRUE(path->Copy(false)->pen);
  const auto geometry = path->CopyGeometry();
  EXPECT_FALSE(geometry->pen);
  EXPECT_FALSE(geometry->brush);
  EXPECT_EQ(geometry->ChildCount(), 1);
}

TEST(DrawingNodeClone, ACycleOfClipsFailsCleanly) {
  auto a = PathNode::FromRectangle({0, 0, 1, 1});
  auto b = PathNode::FromRectangle({0, 0, 2, 2});
  a->clip = b;
  b->clip = a;
  EXPECT_THROW(a->Copy(true), InvalidOperationException);
  b->clip.reset();  // break the ownership cycle of the test itself
}

TEST(DrawingNodeClone, SegmentsAndFiguresCopyTheirPoints) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = true;
  figure->AddLine({1, 1}, {2, 2});
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{2, 2}, PointF{3, 3}, PointF{4, 4}, PointF{5, 5}));
  auto path = std::make_shared<PathNode>();
  path->AddFigure(figure);

  const auto copy = figure->CloneFigure();
  EXPECT_TRUE(copy->closed);
  EXPECT_EQ(copy->Parent(), nullptr);
  ASSERT_EQ(copy->ChildCount(), 2);
  EXPECT_EQ(copy->SegmentAt(0)->Parent(), copy);
  auto& line = dynamic_cast<PolylineSegment&>(*copy->SegmentAt(0));
  EXPECT_EQ(line.points.Capacity(), 2);
  line.points[0] = {0, 0};
  EXPECT_EQ(dynamic_cast<PolylineSegment&>(*figure->SegmentAt(0)).points[0], (PointF{1, 1}));

  // The virtual clone is the container's memberwise deep copy: it keeps the parent.
  const auto virtualCopy = std::dynamic_pointer_cast<FigureNode>(figure->Clone());
  EXPECT_EQ(virtualCopy->Parent(), path);
  EXPECT_TRUE(virtualCopy->closed);
  EXPECT_EQ(virtualCopy->ChildCount(), 2);
  EXPECT_EQ(virtualCopy->SegmentAt(1)->Parent(), virtualCopy);

  const auto bezierCopy = figure->SegmentAt(1)->Clone();
  EXPECT_EQ(bezierCopy->Parent(), nullptr);
  EXPECT_EQ(dynamic_cast<BezierSegment&>(*bezierCopy).P2, (PointF{4, 4}));
}

TEST(DrawingNodeClone, TextRunCloneOwnsTransformAndClip) {
  auto text = std::make_shared<TextRunNode>();
  text->faceText = u"abc";
  text->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 2, 3);
  text->clip = PathNode::FromRectangle({0, 0, 1, 1});
  const auto copy = std::dynamic_pointer_cast<TextRunNode>(text->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->faceText, u"abc");
  EXPECT_NE(copy->transform, text->transform);
  EXPECT_TRUE(DrMatrix::AreEqual(copy->transform.get(), text->transform.get()));
  EXPECT_NE(copy->clip, text->clip);
  EXPECT_EQ(copy->fillColor, text->fillColor);
}

TEST(DrawingNodeClone, HasNonIdentityTransform) {
  GroupNode group;
  EXPECT_FALSE(NodeTransform::HasNonIdentityTransform(group));
  group.transform = std::make_shared<DrMatrix>();
  group.transform->Scale(1, 1, 1);
  EXPECT_FALSE(NodeTransform::HasNonIdentityTransform(group));
  group.transform->Translate(1, 0, 1);
  EXPECT_TRUE(NodeTransform::HasNonIdentityTransform(group));
}

}  // namespace
}  // namespace nelto::imaging
