// Every geometry export, called once with all-zero arguments: each returns
// without failing (zero handles read as all-zero values).
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "geometry_test_support.h"
#include "capi/exports/sweep_support.h"

namespace nelto_test {
namespace {

// The geometry exports among all the swept ones.
bool IsGeometry(const std::string& name) {
  for (const char* family : {"Rectangle_", "RectangleF_", "Point_", "PointF_", "Size_", "SizeF_"})
    if (name.rfind(family, 0) == 0) return true;
  return false;
}

const SweepEntry kAll[] = {
#include "nelto_sweep.inc"
};

TEST(GeometrySweep, ZeroHandlesNeverFail) {
  size_t swept = 0;
  for (const SweepEntry& e : kAll) {
    if (!IsGeometry(e.name)) continue;
    ++swept;
    char* error = nullptr;
    e.call(&error);
    EXPECT_EQ(error, nullptr) << e.name << ": " << (error ? error : "");
    if (error != nullptr) Nelto_FreeHGlobal(error);
  }
  EXPECT_EQ(swept, 173u);  // 42 + 40 + 24 + 21 + 24 + 22
  Nelto_FreeAllAllocated();
}

}  // namespace
}  // namespace nelto_test
