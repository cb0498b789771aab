// The metafile tests play through the library's roads, which are connected
// by one explicit call, as the library makes it at start.
#include <gtest/gtest.h>

#include "metafile/metafile_playback.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  nelto::metafile::InstallMetafilePlayback();
  return RUN_ALL_TESTS();
}
