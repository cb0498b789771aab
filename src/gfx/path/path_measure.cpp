/*
 * Flattens a path into chords and keeps the first contour that has length, as parallel lists of
 * points, running distances and the curve piece behind each chord. The constructor does the
 * walking and fills the members; the const queries read them afterwards. GetPosTan, GetSegment and
 * StretchMeets find the chord for a distance through SegmentAt's binary search and interpolate
 * within it. When no contour could be measured the lists stay empty, and all three return false.
 */
#include "gfx/path/path_measure.h"

#include <algorithm>
#include <cmath>

#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

bool IsFinitePoint(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

PointF Lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Distance(PointF a, PointF b) { return static_cast<float>(std::hypot(double{b.x} - a.x, double{b.y} - a.y)); }

// The curve's direction at t (not normalised).
PointF CubicDerivative(const std::array<PointF, 4>& c, float t) {
  const float u = 1 - t;
  const float a = 3 * u * u, b = 6 * u * t, d = 3 * t * t;
  return {a * (c[1].x - c[0].x) + b * (c[2].x - c[1].x) + d * (c[3].x - c[2].x),
          a * (c[1].y - c[0].y) + b * (c[2].y - c[1].y) + d * (c[3].y - c[2].y)};
}

PointF CubicPoint(const std::array<PointF, 4>& c, float t) {
  const PointF a = Lerp(c[0], c[1], t), b = Lerp(c[1], c[2], t), d = Lerp(c[2], c[3], t);
  return Lerp(Lerp(a, b, t), Lerp(b, d, t), t);
}

// One contour being measured.
struct MeasuredContour {
  // The five vectors grow in step, so index i means the same chord end in each; the constructor
  // relies on this when it builds pieces_.
  std::vector<PointF> points;
  std::vector<float> distances;
  std::vector<int32_t> curves;  // per point: the curve of the chord ending there, or -1
  std::vector<float> t0, t1;
  float length = 0;
  bool closed = false;
  bool finite = true;

  void Start(PointF p) {
    if (!IsFinitePoint(p)) finite = false;
    points = {p};
    distances = {0};
    // No chord ends at the first point, so slot 0 holds placeholders that keep the indices
    // aligned.
    curves = {-1};
    t0 = {0};
    t1 = {0};
  }
  void Add(PointF p, int32_t curve, float from, float to) {
    if (!IsFinitePoint(p)) {
      // One bad point spoils the whole contour: Usable then refuses it, and the search moves on to
      // the next.
      finite = false;
      return;
    }
    const float d = Distance(points.back(), p);
    if (d <= 0) return;  // zero-length steps have no tangent
    length += d;
    points.push_back(p);
    distances.push_back(length);
    curves.push_back(curve);
    t0.push_back(from);
    t1.push_back(to);
  }
  // The last test catches finite points so far apart that the float sum overflowed.
  bool Usable() const { return finite && points.size() > 1 && length > 0 && std::isfinite(length); }
};

}  // namespace

PathMeasure::PathMeasure(const Path& path, bool forceClosed, float resScale) {
  // A larger device scale asks for finer chords: 4 gives 0.025 path units. Zero, negative and
  // non-finite scales count as 1.
  const float tolerance = 0.1f / (resScale > 0 && std::isfinite(resScale) ? resScale : 1.0f);
  std::vector<std::array<PointF, 4>> curves;
  MeasuredContour contour;
  bool open = false;
  // Ends the current contour; true when it is the one to keep.
  auto finish = [&]() {
    if (!open) return false;
    open = false;
    if (contour.closed || forceClosed) {
      contour.closed = true;
      // After an explicit Close, PathIter has already drawn the line back, so this step has zero
      // length and Add drops it. It adds a chord when forceClosed closes an open contour.
      if (contour.points.size() > 1) contour.Add(contour.points.front(), -1, 0, 0);
    }
    // Contours without length are passed over: the first one with length is measured.
    return contour.Usable();
  };
  auto addCurve = [&](const std::array<PointF, 4>& c, int chords) {
    // Curves of contours passed over stay in the list, so an index remains valid when the whole
    // list is moved into curves_.
    const int32_t index = static_cast<int32_t>(curves.size());
    curves.push_back(c);
    float previous = 0;
    for (int i = 1; i <= chords; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(chords);
      contour.Add(CubicPoint(c, t), index, previous, t);
      previous = t;
    }
  };
  PathIter iter(path, false);
  PointF pts[4];
  bool found = false;
  while (!found) {
    const auto verb = iter.Next(pts);
    if (!verb) {
      found = finish();
      break;
    }
    switch (*verb) {
      case Path::Verb::Move:
        // A Move ends the contour before it. If that one is kept, the break leaves before the new
        // contour overwrites it, and the loop stops.
        if ((found = finish())) break;
        contour = MeasuredContour();
        contour.Start(pts[0]);
        open = true;
        break;
      case Path::Verb::Line: contour.Add(pts[1], -1, 0, 0); break;
      case Path::Verb::Quad: {
        // The quad raised to the cubic it equals.
        const PointF c1{pts[0].x + (pts[1].x - pts[0].x) * (2.0f / 3), pts[0].y + (pts[1].y - pts[0].y) * (2.0f / 3)};
        const PointF c2{pts[2].x + (pts[1].x - pts[2].x) * (2.0f / 3), pts[2].y + (pts[1].y - pts[2].y) * (2.0f / 3)};
        addCurve({pts[0], c1, c2, pts[2]}, QuadChordCount(pts[0], pts[1], pts[2], tolerance));
        break;
      }
      case Path::Verb::Cubic:
        addCurve({pts[0], pts[1], pts[2], pts[3]}, CubicChordCount(pts[0], pts[1], pts[2], pts[3], tolerance));
        break;
      case Path::Verb::Close: contour.closed = true; break;
    }
  }
  if (!found) return;
  points_ = std::move(contour.points);
  distances_ = std::move(contour.distances);
  length_ = contour.length;
  closed_ = contour.closed;
  pieces_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) pieces_[i] = {contour.curves[i], contour.t0[i], contour.t1[i]};
  curves_ = std::move(curves);
}

size_t PathMeasure::SegmentAt(float distance) const {
  // The segment [i-1, i] containing the distance.
  const auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
  // The first distance not below the wanted one ends the chord. With distances 0, 3 and 7, a
  // distance of 5 gives 2 and exactly 3 gives 1; 0 gives 0, which the clamp lifts to 1 so that i -
  // 1 exists. Callers must have checked for two points.
  const size_t i = static_cast<size_t>(it - distances_.begin());
  return std::clamp<size_t>(i, 1, points_.size() - 1);
}

bool PathMeasure::GetPosTan(float distance, PointF* position, PointF* tangent) const {
  // NaN would pass through the clamp below, so it is refused first.
  if (points_.size() < 2 || std::isnan(distance)) return false;
  distance = std::clamp(distance, 0.0f, length_);
  const size_t i = SegmentAt(distance);
  const PointF a = points_[i - 1], b = points_[i];
  const float segment = distances_[i] - distances_[i - 1];
  // A tiny step added to a long running length can round away and leave two equal distances; t is
  // then 0 instead of a division by zero.
  const float t = segment > 0 ? (distance - distances_[i - 1]) / segment : 0;
  if (position) *position = Lerp(a, b, t);
  if (tangent) {
    PointF direction{b.x - a.x, b.y - a.y};
    const Piece& piece = pieces_[i];
    if (piece.curve >= 0) {
      // The share of the chord is mapped linearly onto the curve's parameters: halfway along a
      // chord covering 0.25 to 0.5 samples the derivative at 0.375.
      const PointF exact =
          CubicDerivative(curves_[static_cast<size_t>(piece.curve)], piece.t0 + (piece.t1 - piece.t0) * t);
      // A curve whose control point sits on its end has no direction there: the chord's stands in.
      if (std::hypot(exact.x, exact.y) > 0 && IsFinitePoint(exact)) direction = exact;
    }
    const float len = static_cast<float>(std::hypot(double{direction.x}, double{direction.y}));
    *tangent = {direction.x / len, direction.y / len};
  }
  return true;
}

bool PathMeasure::GetSegment(float startD, float stopD, Path& dst, bool startWithMove) const {
  if (points_.size() < 2) return false;
  startD = std::max(startD, 0.0f);
  stopD = std::min(stopD, length_);
  // Written negated so that NaN, which max and min let through here, is refused along with
  // reversed distances and stretches wholly outside the contour.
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
  // Copies the corners strictly between the two ends. With distances 0, 3 and 7, a stretch from 1
  // to 5 writes the points at 1, 3 and 5; a corner exactly on startD is already written and is
  // skipped.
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
  // Touching edges count as meeting, and a slanted chord may pass a corner of the rectangle and
  // still count, so the test errs towards keeping a piece.
  auto meets = [&rect](PointF a, PointF b) {
    return std::min(a.x, b.x) <= rect.right && std::max(a.x, b.x) >= rect.left && std::min(a.y, b.y) <= rect.bottom &&
           std::max(a.y, b.y) >= rect.top;
  };
  PointF from;
  GetPosTan(startD, &from, nullptr);
  for (size_t i = SegmentAt(startD); i < points_.size(); ++i) {
    // The chord that reaches stopD is cut there, so what lies beyond the stretch cannot make it
    // count.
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
