// EMF files through the image loader: the header, the EMF player's records
// onto the scene device and the rendering of the tree. Pictures whose bounds
// ask for more than 2^20 pixels are played through the same road as a node
// tree only, so that the run is not spent clearing large bitmaps.
#include "support/metafile_player_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nelto::metafile::InstallMetafilePlayback();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::fuzz::LoadMetafile(data, size, nelto::imaging::ImageFileFormat::Emf);
  return 0;
}
