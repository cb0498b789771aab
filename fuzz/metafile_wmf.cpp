// WMF files with the standard header alone: measured through a scanner that
// walks the records, then walked with the WMF record readers.
#include "support/metafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::fuzz::PlayMetafile(data, size);
  return 0;
}
