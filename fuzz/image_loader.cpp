// Feeds arbitrary bytes to the image loader under both of its decoding codes:
// the generic one (every raster decoder, then the fallback picture) and TIFF.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const int32_t code : {nelto::imaging::ImageLoader::kGeneric, nelto::imaging::ImageLoader::kTiff}) {
    nelto::MemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
      const auto bitmap = nelto::imaging::ImageLoader::Load(stream, code);
      if (bitmap && bitmap->Width() > 0 && bitmap->Height() > 0) (void)bitmap->Pixels();
    } catch (const nelto::Exception&) {
      // A clear refusal is the expected outcome for most inputs.
    }
  }
  return 0;
}
