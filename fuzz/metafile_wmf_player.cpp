// WMF files (with or without a placeable header) through the image loader: the size
// scan, the WMF player's records (and the EMF they may carry)
// onto the scene device and the rendering of the tree. Pictures whose bounds
// ask for more than 2^20 pixels are played through the same road as a node
// tree only, so that the run is not spent clearing large bitmaps.
#include "support/metafile_player_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nelto::metafile::InstallMetafilePlayback();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::fuzz::LoadMetafile(data, size, nelto::imaging::ImageFileFormat::Wmf);
  return 0;
}
