#include "gfx/path/path_measure.h"

#include <algorithm>
#include <cmath>

#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

bool IsFinitePoint(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

PointF Lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Distance(PointF a, PointF b) { return static_cast<float>(std::hypot(double{b.x} - a.x, double{b.y} - a.y)); }

// A measured polyline: cumulative distances along it.
struct MeasuredLine {
  std::vector<PointF> points;
  std::vector<float> distances;
  float length = 0;
};

MeasuredLine Measure(const Polyline& line) {
  MeasuredLine m;
  for (const PointF& p : line.points) {
    if (!IsFinitePoint(p)) return {};
    if (m.points.empty()) {
      m.points.push_back(p);
      m.distances.push_back(0);
      continue;
    }
    const float d = Distance(m.points.back(), p);
    if (d <= 0) continue;  // zero-length steps have no tangent
    m.length += d;
    m.points.push_back(p);
    m.distances.push_back(m.length);
  }
  if (line.closed && m.points.size() > 1) {
    const float d = Distance(m.points.back(), m.points.front());
    if (d > 0) {
      m.length += d;
      m.points.push_back(m.points.front());
      m.distances.push_back(m.length);
    }
  }
  if (!std::isfinite(m.length)) return {};
  return m;
}

}  // namespace

PathMeasure::PathMeasure(const Path& path, bool forceClosed, float resScale) {
  const float tolerance = 0.1f / (resScale > 0 && std::isfinite(resScale) ? resScale : 1.0f);
  for (const Polyline& line : FlattenPath(path, tolerance)) {
    Polyline contour = line;
    contour.closed = line.closed || forceClosed;
    MeasuredLine m = Measure(contour);
    // Contours without length are passed over: the first one with length is measured.
    if (m.points.size() < 2 || !(m.length > 0)) continue;
    points_ = std::move(m.points);
    distances_ = std::move(m.distances);
    length_ = m.length;
    closed_ = contour.closed;
    break;
  }
}

size_t PathMeasure::SegmentAt(float distance) const {
  // The segment [i-1, i] containing the distance.
  const auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
  const size_t i = static_cast<size_t>(it - distances_.begin());
  return std::clamp<size_t>(i, 1, points_.size() - 1);
}

bool PathMeasure::GetPosTan(float distance, PointF* position, PointF* tangent) const {
  if (points_.size() < 2 || std::isnan(distance)) return false;
  distance = std::clamp(distance, 0.0f, length_);
  const size_t i = SegmentAt(distance);
  const PointF a = points_[i - 1], b = points_[i];
  const float segment = distances_[i] - distances_[i - 1];
  const float t = segment > 0 ? (distance - distances_[i - 1]) / segment : 0;
  if (position) *position = Lerp(a, b, t);
  if (tangent) {
    const float len = Distance(a, b);
    *tangent = {(b.x - a.x) / len, (b.y - a.y) / len};
  }
  return true;
}

bool PathMeasure::GetSegment(float startD, float stopD, Path& dst, bool startWithMove) const {
  if (points_.size() < 2) return false;
  startD = std::max(startD, 0.0f);
  stopD = std::min(stopD, length_);
  if (!(startD <= stopD)) return false;
  PointF p;
  GetPosTan(startD, &p, nullptr);
  if (startWithMove || dst.IsEmpty()) {
    dst.MoveTo(p);
  } else {
    dst.LineTo(p);
  }
  if (startD == stopD) {
    // A zero-length dash stays as a zero-length line, so that round and square caps still draw it.
    dst.LineTo(p);
    return true;
  }
  for (size_t i = SegmentAt(startD); i < points_.size() && distances_[i] < stopD; ++i) {
    if (distances_[i] > startD) dst.LineTo(points_[i]);
  }
  GetPosTan(stopD, &p, nullptr);
  dst.LineTo(p);
  return true;
}

bool PathMeasure::StretchMeets(float startD, float stopD, const Rect& rect) const {
  if (points_.size() < 2) return false;
  startD = std::max(startD, 0.0f);
  stopD = std::min(stopD, length_);
  if (!(startD <= stopD)) return false;
  auto meets = [&rect](PointF a, PointF b) {
    return std::min(a.x, b.x) <= rect.right && std::max(a.x, b.x) >= rect.left && std::min(a.y, b.y) <= rect.bottom &&
           std::max(a.y, b.y) >= rect.top;
  };
  PointF from;
  GetPosTan(startD, &from, nullptr);
  for (size_t i = SegmentAt(startD); i < points_.size(); ++i) {
    if (distances_[i] >= stopD) {
      PointF to;
      GetPosTan(stopD, &to, nullptr);
      return meets(from, to);
    }
    if (meets(from, points_[i])) return true;
    from = points_[i];
  }
  return false;
}

}  // namespace nelto::gfx
