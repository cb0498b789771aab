// Builders and readers of geometry handles for the binding tests. Float fields
// are compared by bit pattern, so -0, +0 and the NaN payloads stay apart.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "capi/runtime.h"
#include "nelto/nelto_geometry.h"
#include "capi/values/values_test_support.h"

namespace nelto_test {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
inline const float kInf = std::numeric_limits<float>::infinity();

using Ints4 = std::array<int32_t, 4>;
using Ints2 = std::array<int32_t, 2>;

// Floats that compare by bit pattern and print readably.
struct Bits {
  float value;
  friend bool operator==(Bits a, Bits b) { return std::bit_cast<uint32_t>(a.value) == std::bit_cast<uint32_t>(b.value); }
  friend std::ostream& operator<<(std::ostream& out, Bits b) {
    return out << b.value << " (0x" << std::hex << std::bit_cast<uint32_t>(b.value) << std::dec << ")";
  }
};
using Floats4 = std::array<Bits, 4>;
using Floats2 = std::array<Bits, 2>;

// A fixture whose helpers use their own slot and fail the test on any error,
// so that the slot under test (slot) only sees the calls being checked.
class GeometryTest : public ValuesTest {
 protected:
  // Runs a builder with a slot of its own and fails the test if it fails.
  template <class F>
  static auto Quiet(F call) {
    Slot s;
    auto result = call(s());
    EXPECT_FALSE(s.Failed()) << s.Text();
    return result;
  }

  NeltoHandle Rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return Quiet([&](char** e) { return Rectangle_CreateXYWH(x, y, w, h, e); });
  }
  NeltoHandle RectF(float x, float y, float w, float h) {
    return Quiet([&](char** e) { return RectangleF_CreateXYWH(x, y, w, h, e); });
  }
  NeltoHandle Pt(int32_t x, int32_t y) { return Quiet([&](char** e) { return Point_CreateXY(x, y, e); }); }
  NeltoHandle PtF(float x, float y) { return Quiet([&](char** e) { return PointF_CreateXY(x, y, e); }); }
  NeltoHandle Sz(int32_t w, int32_t h) { return Quiet([&](char** e) { return Size_CreateWH(w, h, e); }); }
  NeltoHandle SzF(float w, float h) { return Quiet([&](char** e) { return SizeF_CreateWH(w, h, e); }); }

  Ints4 ReadRect(NeltoHandle r) {
    Slot s;
    Ints4 v{Rectangle_get_X(r, s()), Rectangle_get_Y(r, s()), Rectangle_get_Width(r, s()),
            Rectangle_get_Height(r, s())};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }
  Floats4 ReadRectF(NeltoHandle r) {
    Slot s;
    Floats4 v{Bits{RectangleF_get_X(r, s())}, Bits{RectangleF_get_Y(r, s())}, Bits{RectangleF_get_Width(r, s())},
              Bits{RectangleF_get_Height(r, s())}};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }
  Ints2 ReadPt(NeltoHandle p) {
    Slot s;
    Ints2 v{Point_get_X(p, s()), Point_get_Y(p, s())};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }
  Floats2 ReadPtF(NeltoHandle p) {
    Slot s;
    Floats2 v{Bits{PointF_get_X(p, s())}, Bits{PointF_get_Y(p, s())}};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }
  Ints2 ReadSz(NeltoHandle z) {
    Slot s;
    Ints2 v{Size_get_Width(z, s()), Size_get_Height(z, s())};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }
  Floats2 ReadSzF(NeltoHandle z) {
    Slot s;
    Floats2 v{Bits{SizeF_get_Width(z, s())}, Bits{SizeF_get_Height(z, s())}};
    EXPECT_FALSE(s.Failed()) << s.Text();
    return v;
  }

  // The failure the frame reports for a handle of the wrong type.
  void ExpectInvalidCast(const char* what) {
    EXPECT_EQ(slot.Text().rfind("Arg_InvalidCastException:", 0), 0u) << what << ": " << slot.Text();
  }
  void ExpectNoFailure(const char* what) { EXPECT_FALSE(slot.Failed()) << what << ": " << slot.Text(); }

  static size_t HandleCount() { return nelto::capi::HandleTable::Count(); }

};

inline Floats4 F4(float a, float b, float c, float d) { return {Bits{a}, Bits{b}, Bits{c}, Bits{d}}; }
inline Floats2 F2(float a, float b) { return {Bits{a}, Bits{b}}; }

}  // namespace nelto_test
