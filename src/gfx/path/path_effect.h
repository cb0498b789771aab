// Path effects: changes of a path before it is stroked or filled (dashing,
// and the sum of two effects).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gfx/path/path.h"

namespace nelto::gfx {

// A change of a path before it is stroked or filled.
class PathEffect {
 public:
  virtual ~PathEffect() = default;
  // The changed path, or nothing when the effect does not apply (the source is
  // then drawn as it is). resScale is the device scale, for curve precision.
  // With a cull rectangle (in the path's space) pieces wholly outside it may be
  // left out, as nothing of them could show.
  virtual std::optional<Path> Filter(const Path& src, float resScale, const Rect* cull = nullptr) const = 0;
};

class DashPathEffect final : public PathEffect {
 public:
  // Null unless the count is even and at least 2, every interval finite and
  // >= 0 and their sum positive and finite: such patterns draw undashed.
  static std::shared_ptr<PathEffect> Make(std::vector<float> intervals, float phase);
  std::optional<Path> Filter(const Path& src, float resScale, const Rect* cull = nullptr) const override;
  const std::vector<float>& Intervals() const { return intervals_; }
  float Phase() const { return phase_; }

 private:
  DashPathEffect(std::vector<float> intervals, float phase, float length);
  std::vector<float> intervals_;
  float phase_ = 0;  // normalised into [0, length)
  float length_ = 0;
};

// Both effects applied to the source, their outputs drawn together.
class SumPathEffect final : public PathEffect {
 public:
  // Either part may be null: the other is then the result (null for both).
  static std::shared_ptr<const PathEffect> Make(std::shared_ptr<const PathEffect> first,
                                                std::shared_ptr<const PathEffect> second);
  std::optional<Path> Filter(const Path& src, float resScale, const Rect* cull = nullptr) const override;

 private:
  SumPathEffect(std::shared_ptr<const PathEffect> first, std::shared_ptr<const PathEffect> second)
      : first_(std::move(first)), second_(std::move(second)) {}
  std::shared_ptr<const PathEffect> first_, second_;
};

}  // namespace nelto::gfx
