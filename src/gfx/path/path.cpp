/*
 * Builds a path as two parallel lists, verbs and the points they consume, so each append must push
 * exactly as many points as its verb takes. Two indices into the points track the contour state:
 * one says whether a contour is open, the other remembers where the latest one began.
 */
#include "gfx/path/path.h"

#include <algorithm>
#include <cmath>

namespace nelto::gfx {

void Path::MoveTo(PointF p) {
  openMove_ = lastMove_ = static_cast<int64_t>(points_.size());
  verbs_.push_back(Verb::Move);
  points_.push_back(p);
}

void Path::EnsureContour() {
  if (openMove_ >= 0) return;
  // The start point is passed by value, so growing the vector cannot invalidate it. After AddRect
  // on an empty path, LineTo(p) stores a copy of point 0 as point 4 and p as point 5.
  MoveTo(lastMove_ >= 0 ? points_[static_cast<size_t>(lastMove_)] : PointF{});
}

void Path::LineTo(PointF p) {
  EnsureContour();
  verbs_.push_back(Verb::Line);
  points_.push_back(p);
}

void Path::QuadTo(PointF control, PointF end) {
  EnsureContour();
  verbs_.push_back(Verb::Quad);
  points_.push_back(control);
  points_.push_back(end);
}

void Path::CubicTo(PointF control1, PointF control2, PointF end) {
  EnsureContour();
  verbs_.push_back(Verb::Cubic);
  points_.push_back(control1);
  points_.push_back(control2);
  points_.push_back(end);
}

void Path::Close() {
  if (openMove_ < 0) return;
  verbs_.push_back(Verb::Close);
  openMove_ = -1;
}

void Path::Rewind() {
  fillType = FillType::Winding;
  verbs_.clear();
  points_.clear();
  openMove_ = lastMove_ = -1;
}

void Path::AddRect(const Rect& r) {
  MoveTo({r.left, r.top});
  LineTo({r.right, r.top});
  LineTo({r.right, r.bottom});
  LineTo({r.left, r.bottom});
  Close();
}

Rect Path::ComputeBounds() const {
  if (points_.empty()) return {};
  // Seeded from the first point, not zeros, so the origin does not stretch the box.
  Rect bounds{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
  for (const PointF& p : points_) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

}  // namespace nelto::gfx
