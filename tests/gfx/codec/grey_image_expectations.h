// What a decoder's grey reading must keep of its bitmap reading.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "gfx/bitmap/bitmap.h"
#include "gfx/bitmap/grey_image.h"

namespace nelto::gfx {

// The levels of a grey reading are the bitmap reading's, pixel for pixel, so
// the recogniser sees the same page by either road.
inline void ExpectSameLevelsAsTheBitmap(const GreyImage& grey, const Bitmap& bitmap) {
  ASSERT_EQ(grey.width, bitmap.Width());
  ASSERT_EQ(grey.height, bitmap.Height());
  ASSERT_EQ(grey.levels.size(), bitmap.PixelCount());
  size_t differing = 0;
  for (size_t i = 0; i < grey.levels.size(); ++i)
    differing += bitmap.Pixels()[i] != (0xFF000000u | grey.levels[i] * 0x010101u);
  EXPECT_EQ(differing, 0u);
}

}  // namespace nelto::gfx
