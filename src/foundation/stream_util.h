// Whole-stream operations shared by the image code: copy, read all, read or
// peek a count of bytes, and pad a stream to an alignment.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/stream.h"

namespace nelto {

namespace StreamUtil {
// The most bytes PeekBytes hands out: the pixel cap of the graphics layer's
// bitmaps (gfx/bitmap.cpp checks that the two agree).
inline constexpr int64_t kMaxPeekLength = int64_t{1} << 28;

// Copies from the source's position to its end into the target at its position.
void CopyStream(Stream* source, Stream* target);
// The whole stream from position 0, whatever its position was; leaves the
// position at the end.
std::vector<uint8_t> ReadAllBytes(Stream* stream);
// The bytes from the position to the end (however the stream reports its length).
std::vector<uint8_t> ReadToEnd(Stream& stream);
// Up to n bytes from the position (fewer at the end); n <= 0 gives none.
std::vector<uint8_t> ReadBytes(Stream& stream, int32_t n);
// n bytes from the position, zeros past the end; the position is kept.
std::vector<uint8_t> PeekBytes(Stream& stream, int32_t n);
// Moves to the next multiple of n, lengthening the stream with zeros when it
// is shorter.
void AlignPosition(Stream& stream, int32_t n);
}  // namespace StreamUtil

}  // namespace nelto
