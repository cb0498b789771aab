// EMF and EMF+ files: the header, the record loop and the record readers, with
// the map-mode and clip records applied.
#include "support/metafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::fuzz::PlayMetafile(data, size);
  return 0;
}
