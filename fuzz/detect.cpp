// Feeds arbitrary bytes to format detection: every magic test from the start
// and from a position inside the data, the metafile kind and the bare-DIB test.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"

using nelto::imaging::ImageFormatSniffer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::MemoryStream stream(std::vector<uint8_t>(data, data + size));
  (void)ImageFormatSniffer::Detect(&stream);
  if (size > 0) {
    const int64_t start = data[0] % static_cast<int64_t>(size);
    stream.SetPosition(start);
    (void)ImageFormatSniffer::Detect(&stream);
    // Detection never moves the stream.
    if (stream.Position() != start) __builtin_trap();
  }
  (void)ImageFormatSniffer::IsBareDib(stream);
  try {
    (void)ImageFormatSniffer::DetectMetafileKind(stream);
  } catch (const nelto::Exception&) {
    // An EMF that ends inside its record walk is refused, as it should be.
  }
  return 0;
}
