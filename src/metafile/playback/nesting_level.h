// The depth of metafile playback on this thread: every playback through the
// factories, and every rendering that playback starts (the raster layer's,
// the loader's), holds one level while it runs, so that metafiles nested in
// each other, however they are reached, stop at kMaxNesting levels.
#pragma once

#include <cstdint>

namespace nelto::metafile {

class NestingLevel {
 public:
  static constexpr int32_t kMaxNesting = 8;

  NestingLevel() { ++Depth(); }
  ~NestingLevel() { --Depth(); }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

  bool TooDeep() const { return Depth() > kMaxNesting; }

 private:
  static int32_t& Depth() {
    thread_local int32_t depth = 0;
    return depth;
  }
};

}  // namespace nelto::metafile
