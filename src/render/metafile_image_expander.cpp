/*
 * Turns metafile bytes into a node tree once and hands out placed copies. Expand looks up the
 * digest of the bytes, plays them on a miss, shrinks the result with Fit if asked, and stores it
 * with its node count. Each use then clones the stored tree under a new group.
 */
#include "render/metafile_image_expander.h"

#include <algorithm>

#include "foundation/exception.h"
#include "drawing/nodes/path_node.h"
#include "render/coordinate_extent_visitor.h"
#include "render/render_budget.h"
#include "render/transforming_visitor.h"

namespace nelto::render {

namespace {

// Counts every node a walk reaches, the charge for one deep copy.
class NodeCounter final : public imaging::DrawingNodeVisitor {
 public:
  int64_t count = 0;
  void EnterGroup(imaging::GroupNode&) override { ++count; }
  void VisitText(imaging::TextRunNode&) override { ++count; }
  void EnterPath(imaging::PathNode&) override { ++count; }
  void EnterFigure(imaging::FigureNode&) override { ++count; }
  void VisitPolyline(imaging::PolylineSegment&) override { ++count; }
  void VisitBezier(imaging::BezierSegment&) override { ++count; }
  void VisitImage(imaging::ImageNode&) override { ++count; }
};

}  // namespace

MetafileImageExpander::MetafileImageExpander(const MetafileRenderSettings& settings, bool fit, float coordinateLimit,
                                             std::shared_ptr<MetafilePlayer> player)
    : settings_(settings), fit_(fit), coordinateLimit_(coordinateLimit), player_(std::move(player)) {}

void MetafileImageExpander::Fit(imaging::GroupNode& group) const {
  CoordinateExtentVisitor extent;
  extent.EnterGroup(group);
  group.AcceptChildren(extent);
  // With a limit of 1001 and a largest coordinate of 4000, a is 1000 / 4000 = 0.25; with a largest
  // em size of 2592, b is 0.5. The smaller factor, 0.25, meets both bounds.
  const float a = extent.largestCoordinate >= coordinateLimit_ ? (coordinateLimit_ - 1) / extent.largestCoordinate : 1;
  const float b = extent.largestEmSize >= 1296 ? 1296 / extent.largestEmSize : 1;
  const float s = std::min(a, b);
  // Written as negations so that a NaN factor returns here too, along with 1, zero and negative
  // ones.
  if (!(s < 1) || !(s > 0)) return;
  TransformingVisitor scale(s, true);
  scale.EnterGroup(group);
  group.AcceptChildren(scale);
  if (!group.transform) group.transform = std::make_shared<DrMatrix>();
  // Undoes the shrinking on the outside: for s = 0.25 the prepended scale is 4.
  group.transform->ScalePrepend(1 / s, 1 / s);
}

std::shared_ptr<imaging::GroupNode> MetafileImageExpander::Expand(imaging::ImageNode& node, MetafileRenderScope& scope,
                                                                  RenderBudget* budget) {
  const Guid& digest = cache_.GetContentDigest(node.imageData);
  const std::shared_ptr<Played>* found = cache_.FindExpansion(digest);
  if (found == nullptr) {
    if (!player_) return nullptr;
    auto played = std::make_shared<Played>();
    played->group = player_->PlayFitted(*node.imageData, scope, settings_, {kPageSize, kPageSize});
    if (played->group) {
      if (fit_) Fit(*played->group);
      NodeCounter counter;
      played->group->Accept(counter);
      played->nodes = counter.count;
    }
    // A null group is stored as well, so a metafile that plays to nothing is not played again; an
    // exception from the player leaves before this point.
    cache_.StoreExpansion(digest, played);
    found = cache_.FindExpansion(digest);
  }
  const Played& entry = **found;
  if (!entry.group) return nullptr;
  // Charged before the clone is made, and from the stored count, so a cache hit costs as much as a
  // miss.
  if (budget) budget->SpendNodes(entry.nodes);
  auto page = std::make_shared<imaging::GroupNode>();
  page->clip = imaging::PathNode::FromRectangle({0, 0, kPageSize, kPageSize});
  page->transform = std::make_shared<DrMatrix>();
  // Each prepended step acts before those already there, so points are scaled first and moved
  // last. For a node at (20, 30) of size 200 x 100, page point (500, 500) lands on (500 * 0.2 +
  // 20, 500 * 0.1 + 30) = (120, 80).
  page->transform->TranslatePrepend(node.location.x, node.location.y);
  page->transform->ScalePrepend(node.size.width / kPageSize, node.size.height / kPageSize);
  page->transform->TranslatePrepend(-0.0f, -0.0f);
  page->AddChild(entry.group->Clone());
  return page;
}

}  // namespace nelto::render
