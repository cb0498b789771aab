/*
 * Turns a path into another path, either by cutting its flattened contours into dashes or by
 * joining the results of two effects applied to the same source. The factories check and normalise
 * their arguments, and the filters rely on that without checking again. An empty optional means
 * the source is to be used unchanged.
 */
#include "gfx/path/path_effect.h"

#include <algorithm>
#include <cmath>

#include "gfx/path/path_measure.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

std::shared_ptr<PathEffect> DashPathEffect::Make(std::vector<float> intervals, float phase) {
  if (intervals.size() < 2 || intervals.size() % 2 != 0) return nullptr;
  double sum = 0;
  for (float v : intervals) {
    if (!std::isfinite(v) || v < 0) return nullptr;
    sum += v;
  }
  const float length = static_cast<float>(sum);
  // An all-zero pattern must be refused: the dash loop in Filter would never advance. The sum may
  // also overflow to infinity when narrowed to float.
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(phase)) return nullptr;
  // A negative phase counts back from the end of the pattern.
  if (phase < 0) {
    // With intervals {4, 2}, a phase of -1 becomes 6 - 1 = 5. A phase of -12 leaves remainder 0
    // and gives 6, which wraps to 0 to keep the phase below the length.
    phase = -phase;
    if (phase > length) phase = std::fmod(phase, length);
    phase = length - phase;
    if (phase == length) phase = 0;
  } else if (phase >= length) {
    phase = std::fmod(phase, length);
  }
  return std::shared_ptr<PathEffect>(new DashPathEffect(std::move(intervals), phase, length));
}

DashPathEffect::DashPathEffect(std::vector<float> intervals, float phase, float length)
    : intervals_(std::move(intervals)), phase_(phase), length_(length) {}

std::optional<Path> DashPathEffect::Filter(const Path& src, float resScale, const Rect* cull) const {
  // A path so long against its pattern that dashing would build millions of
  // pieces is drawn undashed, which bounds memory for absurd inputs.
  constexpr double kMaxDashCount = 1000000;
  const float tolerance = 0.25f / (resScale > 0 && std::isfinite(resScale) ? resScale : 1.0f);
  const std::vector<Polyline> lines = FlattenPath(src, tolerance);
  std::vector<PathMeasure> measured;
  double pieces = 0;
  for (const Polyline& line : lines) {
    PathMeasure m(PathFromPolylines({line}, Path::FillType::Winding));
    if (!(m.Length() > 0)) continue;
    // Estimates the dashes per contour, one for each pair of intervals: length 100, phase 5 and
    // {4, 2} give 105 / 6 + 1 = 18.5. The total is tested before any dash is built.
    pieces += (double{m.Length()} + phase_) / length_ * static_cast<double>(intervals_.size()) / 2 + 1;
    measured.push_back(std::move(m));
  }
  if (pieces > kMaxDashCount) return std::nullopt;
  // Where the phase falls in the pattern.
  size_t startIndex = 0;
  // For {4, 2} and phase 5, the walk drops the 4 and stops in the gap with 1 left. The last
  // interval is accepted whatever remains, so rounding cannot run off the end.
  float startRemaining = intervals_[0];
  {
    float phase = phase_;
    for (size_t i = 0; i < intervals_.size(); ++i) {
      const float gap = intervals_[i];
      // A zero-length interval at the phase still counts, so a pattern may start with a dot.
      if ((phase > gap || (phase == gap && gap != 0)) && i + 1 < intervals_.size()) {
        phase -= gap;
        continue;
      }
      startIndex = i;
      startRemaining = std::max(0.0f, gap - phase);
      break;
    }
  }
  Path out;
  for (const PathMeasure& measure : measured) {
    size_t index = startIndex;
    float span = startRemaining;
    double distance = 0;
    while (distance < measure.Length()) {
      const float from = static_cast<float>(distance), to = static_cast<float>(distance + span);
      // Even indices are dashes and odd ones gaps, which holds across the wrap because the count
      // is even. Culled dashes still advance the distance, so the pattern does not shift.
      if (index % 2 == 0 && (!cull || measure.StretchMeets(from, to, *cull))) measure.GetSegment(from, to, out, true);
      distance += span;
      index = (index + 1) % intervals_.size();
      span = intervals_[index];
    }
  }
  out.fillType = src.fillType;
  return out;
}

std::shared_ptr<const PathEffect> SumPathEffect::Make(std::shared_ptr<const PathEffect> first,
                                                    std::shared_ptr<const PathEffect> second) {
  // Neither stored effect can be null, so Filter dereferences both unchecked.
  if (!first) return second;
  if (!second) return first;
  return std::shared_ptr<const PathEffect>(new SumPathEffect(std::move(first), std::move(second)));
}

std::optional<Path> SumPathEffect::Filter(const Path& src, float resScale, const Rect* cull) const {
  std::optional<Path> a = first_->Filter(src, resScale, cull);
  std::optional<Path> b = second_->Filter(src, resScale, cull);
  // An effect that returns nothing contributes the source path itself.
  const Path& pa = a ? *a : src;
  const Path& pb = b ? *b : src;
  Path out;
  AddPath(out, pa);
  AddPath(out, pb);
  out.fillType = src.fillType;
  return out;
}

}  // namespace nelto::gfx
