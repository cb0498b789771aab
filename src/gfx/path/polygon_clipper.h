// Boolean operations on polygons of 64-bit integer points (the Clipper
// library), with the non-zero fill rule on both operands. Clip regions are
// combined through it; the library itself stays inside the graphics layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace nelto::gfx {

struct PolygonPoint {
  int64_t x = 0, y = 0;
  friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};
using Polygon = std::vector<PolygonPoint>;
using Polygons = std::vector<Polygon>;

// The operation codes, as clip regions number their combinations.
enum class PolygonOperation : int32_t { Intersect = 0, Union = 1, Difference = 2, Xor = 3 };

// The largest coordinate magnitude the clipper takes at all.
inline constexpr int64_t kPolygonCoordinateLimit = 0x3FFFFFFFFFFFFFFFLL;

class PolygonClipper {
 public:
  PolygonClipper();
  ~PolygonClipper();
  PolygonClipper(const PolygonClipper&) = delete;
  PolygonClipper& operator=(const PolygonClipper&) = delete;

  // The polygons are copied, so the caller may change them afterwards. A
  // coordinate the clipper refuses fails with InvalidOperationException.
  void AddSubject(const Polygons& polygons);
  void AddClip(const Polygons& polygons);
  // Appends the result to out; false when the clipper could not compute it.
  // The clipper's refusal fails with InvalidOperationException.
  bool Execute(PolygonOperation operation, Polygons& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nelto::gfx
