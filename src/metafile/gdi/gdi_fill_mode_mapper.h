// GDI's polygon fill modes as the fill modes of path nodes.
#pragma once

#include <cstdint>

namespace nelto::metafile::GdiFillModeMapper {

// ALTERNATE and WINDING.
struct GdiFillMode {
  static constexpr int32_t Alternate = 1, Winding = 2;
};

// 1 (alternate) gives the even-odd mode 0, 2 (winding) the winding mode 1.
// Fails with "Unknown GDI fill mode[{0}]." for any other value.
int32_t ToNodeFillMode(int32_t mode);

}  // namespace nelto::metafile::GdiFillModeMapper
