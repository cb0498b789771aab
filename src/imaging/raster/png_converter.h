// Turns any supported image stream into PNG bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/stream.h"

namespace nelto::imaging {

namespace PngConverter {
// The image decoded and written as PNG; when the encoding gives nothing,
// the input's own bytes. Decoding errors pass to the caller.
std::vector<uint8_t> ToPng(Stream& stream);
}  // namespace PngConverter

}  // namespace nelto::imaging
