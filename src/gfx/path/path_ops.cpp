/*
 * Maps, walks, flattens and outlines paths. Code that needs a path's verbs gets them from
 * PathIter, which supplies each segment with its start point and spells out the line that closes a
 * contour. Stroking, simplifying and the rectangle difference share one route: FlattenPath makes
 * polylines, ToClipperPaths puts them on an integer grid, Clipper does the work and
 * FromClipperPaths scales the polygons back, so curves come out as line segments.
 */
#include "gfx/path/path_ops.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace nelto::gfx {

namespace {

using Verb = Path::Verb;

bool IsFinitePoint(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

PointF Lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Wang's bound: segments enough that the chords stay within tolerance.
int SegmentCount(float secondDifference, float factor, float tolerance) {
  const double n = std::ceil(std::sqrt(double{secondDifference} * factor / tolerance));
  // NaN, infinity and absurd precision all fall back to a bounded count.
  if (!(n >= 1)) return 1;
  // The cap is applied while the value is still a double, because converting an infinite or huge
  // double to int is undefined.
  return static_cast<int>(std::min(n, 1024.0));
}

// Zero when b is the midpoint of a and c; a quad like that is an evenly run straight line and gets
// a single chord.
float SecondDifference(PointF a, PointF b, PointF c) {
  return static_cast<float>(std::hypot(double{a.x} - 2.0 * b.x + c.x, double{a.y} - 2.0 * b.y + c.y));
}

void FlattenQuad(PointF p0, PointF p1, PointF p2, float tolerance, std::vector<PointF>& out) {
  const int n = QuadChordCount(p0, p1, p2, tolerance);
  // Starts at 1 because the segment's start point is already in out, as the end of what came
  // before.
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    out.push_back(Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t));
  }
}

void FlattenCubic(PointF p0, PointF p1, PointF p2, PointF p3, float tolerance, std::vector<PointF>& out) {
  const int n = CubicChordCount(p0, p1, p2, p3, tolerance);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const PointF a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    const PointF ab = Lerp(a, b, t), bc = Lerp(b, c, t);
    out.push_back(Lerp(ab, bc, t));
  }
}

}  // namespace

int QuadChordCount(PointF p0, PointF p1, PointF p2, float tolerance) {
  // For (0,0), (50,100), (100,0) the second difference is 200; at tolerance 0.25 that gives the
  // root of 200, about 14.1, so 15 chords.
  return SegmentCount(SecondDifference(p0, p1, p2), 0.25f, tolerance);
}

int CubicChordCount(PointF p0, PointF p1, PointF p2, PointF p3, float tolerance) {
  return SegmentCount(std::max(SecondDifference(p0, p1, p2), SecondDifference(p1, p2, p3)), 0.75f, tolerance);
}

namespace {

// Clipper works in integers: a 1/256 unit grid, coordinates bounded so that
// the products Clipper forms cannot overflow.
constexpr double kClipperScale = 256.0;
constexpr double kClipperLimit = 1.0e9;

// Rounds to the nearest grid step, so 1.5 becomes 384 and 0.001 becomes 0. Values past the limit
// are pinned to it.
ClipperLib::cInt ToClipper(float v) {
  const double c = std::clamp(static_cast<double>(v), -kClipperLimit, kClipperLimit);
  return static_cast<ClipperLib::cInt>(std::llround(c * kClipperScale));
}

ClipperLib::Paths ToClipperPaths(const std::vector<Polyline>& polylines, bool closedOnly) {
  ClipperLib::Paths paths;
  for (const Polyline& line : polylines) {
    // Fewer than three points enclose no area. Stroking passes false, as a lone point or a single
    // line can still leave a mark.
    if (closedOnly && line.points.size() < 3) continue;
    ClipperLib::Path p;
    p.reserve(line.points.size());
    for (const PointF& q : line.points) {
      // NaN would survive the clamp in ToClipper and has no integer value. Dropping a point joins
      // its neighbours directly.
      if (!IsFinitePoint(q)) continue;
      p.push_back({ToClipper(q.x), ToClipper(q.y)});
    }
    if (!p.empty()) paths.push_back(std::move(p));
  }
  return paths;
}

Path FromClipperPaths(const ClipperLib::Paths& paths, Path::FillType fillType) {
  Path out;
  for (const ClipperLib::Path& p : paths) {
    if (p.size() < 3) continue;
    for (size_t i = 0; i < p.size(); ++i) {
      const PointF q{static_cast<float>(static_cast<double>(p[i].X) / kClipperScale),
                     static_cast<float>(static_cast<double>(p[i].Y) / kClipperScale)};
      if (i == 0) {
        out.MoveTo(q);
      } else {
        out.LineTo(q);
      }
    }
    out.Close();
  }
  out.fillType = fillType;
  return out;
}

bool IsEvenOdd(Path::FillType t) { return t == Path::FillType::EvenOdd || t == Path::FillType::InverseEvenOdd; }
bool IsInverse(Path::FillType t) {
  return t == Path::FillType::InverseWinding || t == Path::FillType::InverseEvenOdd;
}

}  // namespace

bool IsDrawableMatrix(const DrMatrix& m) {
  const float v[6] = {m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY};
  for (float f : v) {
    if (!std::isfinite(f)) return false;
  }
  // Worked out in double so that small scales are not mistaken for singular: two scales of 1e-30
  // multiply to 1e-60, which a float would round to zero.
  const double det = double{m.scaleX} * m.scaleY - double{m.shearX} * m.shearY;
  return det != 0 && std::isfinite(det);
}

PointF MapPoint(const DrMatrix& m, PointF p) {
  return {m.scaleX * p.x + m.shearX * p.y + m.translateX, m.shearY * p.x + m.scaleY * p.y + m.translateY};
}

DrMatrix ConcatMatrices(const DrMatrix& first, const DrMatrix& then) {
  const DrMatrix& m = first;
  const DrMatrix& n = then;
  // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first takes
  // it to 26.
  return DrMatrix(m.scaleX * n.scaleX + m.shearY * n.shearX, m.scaleX * n.shearY + m.shearY * n.scaleY,
                  m.shearX * n.scaleX + m.scaleY * n.shearX, m.shearX * n.shearY + m.scaleY * n.scaleY,
                  m.translateX * n.scaleX + m.translateY * n.shearX + n.translateX,
                  m.translateX * n.shearY + m.translateY * n.scaleY + n.translateY);
}

std::optional<DrMatrix> InvertMatrix(const DrMatrix& m) {
  if (!IsDrawableMatrix(m)) return std::nullopt;
  const double a = m.scaleX, b = m.shearY, c = m.shearX, d = m.scaleY, e = m.translateX, f = m.translateY;
  const double det = a * d - b * c;
  const double v[6] = {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
  for (double x : v) {
    // The bound lies just under the largest float, so the casts below cannot overflow.
    if (!std::isfinite(x) || std::fabs(x) > 3.0e38) return std::nullopt;
  }
  return DrMatrix(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5]));
}

Rect MapRect(const DrMatrix& m, const Rect& r) {
  const PointF c[4] = {MapPoint(m, {r.left, r.top}), MapPoint(m, {r.right, r.top}), MapPoint(m, {r.right, r.bottom}),
                       MapPoint(m, {r.left, r.bottom})};
  // Seeded with a mapped corner instead of zeros, which would pull the origin into the box.
  Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const PointF& p : c) {
    out.left = std::min(out.left, p.x);
    out.top = std::min(out.top, p.y);
    out.right = std::max(out.right, p.x);
    out.bottom = std::max(out.bottom, p.y);
  }
  return out;
}

// Nothing is clamped when the two do not meet: spans 0 to 10 and 20 to 30 give left 20 and right
// 10, so an empty result shows as reversed edges.
Rect IntersectRect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

float MaxScale(const DrMatrix& m) {
  // The largest singular value of the 2x2 part.
  const double a = m.scaleX, b = m.shearY, c = m.shearX, d = m.scaleY;
  // s1 is the sum of the squared singular values and det their product up to sign, which gives a
  // quadratic whose larger root is wanted. Scales 3 and 2 give s1 = 13, det = 6, root = 5 and a
  // result of 3.
  const double s1 = a * a + b * b + c * c + d * d;
  const double det = a * d - b * c;
  // For a uniform scale the difference is zero in theory and may round to just below it; the max
  // keeps the square root from giving NaN.
  const double root = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
  return static_cast<float>(std::sqrt((s1 + root) / 2));
}

namespace {

// Replays the walk into out. The line back that PathIter puts before a Close is written as a real
// line, so the copy can hold one verb more per closed contour than the source. out and path must
// be different objects, since path is read while out grows.
template <typename Map>
void AppendMapped(Path& out, const Path& path, Map map) {
  PathIter iter(path, false);
  PointF pts[4];
  while (auto verb = iter.Next(pts)) {
    switch (*verb) {
      case Verb::Move: out.MoveTo(map(pts[0])); break;
      case Verb::Line: out.LineTo(map(pts[1])); break;
      case Verb::Quad: out.QuadTo(map(pts[1]), map(pts[2])); break;
      case Verb::Cubic: out.CubicTo(map(pts[1]), map(pts[2]), map(pts[3])); break;
      case Verb::Close: out.Close(); break;
    }
  }
}

}  // namespace

Path TransformPath(const Path& path, const DrMatrix& m) {
  Path out;
  AppendMapped(out, path, [&m](PointF p) { return MapPoint(m, p); });
  out.fillType = path.fillType;
  return out;
}

// dst keeps its own fill type; src's is not carried over.
void AddPath(Path& dst, const Path& src) {
  AppendMapped(dst, src, [](PointF p) { return p; });
}

void AddTransformedPath(Path& dst, const Path& src, const DrMatrix& m) {
  AppendMapped(dst, src, [&m](PointF p) { return MapPoint(m, p); });
}

bool IsFinitePath(const Path& path) {
  for (const PointF& p : path.Points()) {
    if (!IsFinitePoint(p)) return false;
  }
  return true;
}

std::vector<Polyline> FlattenPath(const Path& path, float tolerance) {
  if (!(tolerance > 0) || !std::isfinite(tolerance)) tolerance = 0.25f;
  std::vector<Polyline> out;
  PathIter iter(path, false);
  PointF pts[4];
  while (auto verb = iter.Next(pts)) {
    switch (*verb) {
      case Verb::Move: out.push_back({{pts[0]}, false}); break;
      // Segments join the newest polyline, so a Move has to come before them: back() needs an
      // element.
      case Verb::Line: out.back().points.push_back(pts[1]); break;
      case Verb::Quad: FlattenQuad(pts[0], pts[1], pts[2], tolerance, out.back().points); break;
      case Verb::Cubic: FlattenCubic(pts[0], pts[1], pts[2], pts[3], tolerance, out.back().points); break;
      // The points already lead back to the start by now: a triangle of Move, two Lines and Close
      // yields four points, the last equal to the first.
      case Verb::Close: out.back().closed = true; break;
    }
  }
  return out;
}

Path PathFromPolylines(const std::vector<Polyline>& polylines, Path::FillType fillType) {
  Path out;
  for (const Polyline& line : polylines) {
    if (line.points.empty()) continue;
    out.MoveTo(line.points[0]);
    for (size_t i = 1; i < line.points.size(); ++i) out.LineTo(line.points[i]);
    if (line.closed) out.Close();
  }
  out.fillType = fillType;
  return out;
}

// Holds a reference, so the path must outlive the iterator and stay unchanged during the walk.
PathIter::PathIter(const Path& path, bool forceClose) : path_(path), forceClose_(forceClose) {}

std::optional<Path::Verb> PathIter::Next(PointF pts[4]) {
  const auto& verbs = path_.Verbs();
  const auto& points = path_.Points();
  // Second half of closing a contour. The verb index moves on only if the Close is the path's own;
  // a forced one has no verb to step over.
  if (pendingClose_) {
    pendingClose_ = false;
    open_ = false;
    if (consumeClose_) ++verb_;
    last_ = moveTo_;
    return Verb::Close;
  }
  const bool atEnd = verb_ >= verbs.size();
  const bool contourEnds = atEnd || verbs[verb_] == Verb::Move || verbs[verb_] == Verb::Close;
  if (open_ && contourEnds && (forceClose_ || (!atEnd && verbs[verb_] == Verb::Close))) {
    consumeClose_ = !atEnd && verbs[verb_] == Verb::Close;
    // Move (0,0), Line (10,0), Line (10,10), Close comes out with an extra Line from (10,10) to
    // (0,0) before the Close. A contour already back at its start gets no such line.
    if (!(last_ == moveTo_)) {
      pts[0] = last_;
      pts[1] = moveTo_;
      last_ = moveTo_;
      pendingClose_ = true;
      return Verb::Line;
    }
    pendingClose_ = true;
    // Recurses one level at most, as the flag just set makes that call return Close at once.
    return Next(pts);
  }
  if (atEnd) return std::nullopt;
  const Verb v = verbs[verb_++];
  switch (v) {
    case Verb::Move:
      moveTo_ = last_ = pts[0] = points[point_++];
      open_ = true;
      return v;
    case Verb::Close:
      // A Close without an open contour (a repeated Close) stays a Close.
      open_ = false;
      return v;
    default: {
      const int n = v == Verb::Line ? 1 : v == Verb::Quad ? 2 : 3;
      // The path stores no start point for a segment, so it comes from where the previous one
      // ended.
      pts[0] = last_;
      for (int i = 0; i < n; ++i) pts[i + 1] = points[point_++];
      last_ = pts[n];
      return v;
    }
  }
}

Path StrokeToPath(const Path& path, float width, StrokeCap cap, StrokeJoin join, float miterLimit) {
  if (!(width > 0) || !std::isfinite(width)) return {};
  const ClipperLib::JoinType joinType = join == StrokeJoin::Miter ? ClipperLib::jtMiter
                                        : join == StrokeJoin::Round ? ClipperLib::jtRound
                                                                    : ClipperLib::jtSquare;
  const ClipperLib::EndType openEnd = cap == StrokeCap::Butt    ? ClipperLib::etOpenButt
                                      : cap == StrokeCap::Round ? ClipperLib::etOpenRound
                                                                : ClipperLib::etOpenSquare;
  // A miter limit below 1 is raised to 1 and a non-finite one becomes 4. The second argument is
  // how far round joins and caps may stray from a true arc, 0.02 path units put on the grid.
  ClipperLib::ClipperOffset offset(std::isfinite(miterLimit) ? std::max(1.0f, miterLimit) : 4.0,
                                   0.02 * kClipperScale);
  for (const Polyline& line : FlattenPath(path, 0.1f)) {
    // Polylines are converted one by one because each needs its own end type: closed ones are
    // outlined as a loop without caps, open ones get the cap.
    ClipperLib::Paths one = ToClipperPaths({line}, false);
    if (one.empty()) continue;
    offset.AddPath(one[0], joinType, line.closed ? ClipperLib::etClosedLine : openEnd);
  }
  ClipperLib::Paths solution;
  // The offset goes to both sides, hence half the width: a width of 3 becomes 384 grid steps.
  offset.Execute(solution, double{width} / 2 * kClipperScale);
  return FromClipperPaths(solution, Path::FillType::Winding);
}

Path SimplifyPath(const Path& path) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToClipperPaths(FlattenPath(path), true), ClipperLib::ptSubject, true);
  ClipperLib::Paths solution;
  const auto rule = IsEvenOdd(path.fillType) ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  // Clipper gives holes the opposite direction to their outer polygons, so filling the result by
  // winding leaves them empty whichever rule was used going in.
  clipper.Execute(ClipperLib::ctUnion, solution, rule, rule);
  return FromClipperPaths(solution, IsInverse(path.fillType) ? Path::FillType::InverseWinding
                                                              : Path::FillType::Winding);
}

Path DifferenceFromRect(const Rect& rect, const Path& path) {
  ClipperLib::Clipper clipper;
  ClipperLib::Path box{{ToClipper(rect.left), ToClipper(rect.top)},
                       {ToClipper(rect.right), ToClipper(rect.top)},
                       {ToClipper(rect.right), ToClipper(rect.bottom)},
                       {ToClipper(rect.left), ToClipper(rect.bottom)}};
  clipper.AddPath(box, ClipperLib::ptSubject, true);
  clipper.AddPaths(ToClipperPaths(FlattenPath(path), true), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  const auto rule = IsEvenOdd(path.fillType) ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  // The box and the path each get their own rule. An inverse fill type is read as its plain form
  // here, so the result is what the inverse fill covers within the rectangle.
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, rule);
  return FromClipperPaths(solution, Path::FillType::Winding);
}

}  // namespace nelto::gfx
