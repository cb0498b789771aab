// WMF files behind a placeable header. The input's checksum is made right
// first, so that the fuzzer gets past it to the bounds, the resolution and
// the records.
#include <cstring>
#include <vector>

#include "support/metafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= 22) {
    const uint8_t key[] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0};
    std::memcpy(bytes.data(), key, sizeof key);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    bytes[20] = static_cast<uint8_t>(sum);
    bytes[21] = static_cast<uint8_t>(sum >> 8);
  }
  nelto::fuzz::PlayMetafile(bytes.data(), bytes.size());
  return 0;
}
