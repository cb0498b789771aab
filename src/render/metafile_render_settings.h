// How a metafile is played: set whole by the caller (the image loader, the node
// renderer's image expansion, an EMF+ image object) and read by the processor
// factories.
#pragma once

#include <cstdint>

namespace nelto::fonts {
class IFontSource;
}

namespace nelto::render {

struct MetafileRenderSettings {
  // Not read by the factories; the node renderer expands a metafile image met
  // inside a tree as vectors only when this is set.
  fonts::IFontSource* FontSource = nullptr;
  // Dual files: 0 or 1 play the EMF+ records first, anything else the EMF ones.
  int32_t EmfPlusMode = 0;
  // 0 or 1 play the records (0 stops at the first failure and falls back to
  // raster playback); anything else plays raster at once.
  int32_t VectorMode = 1;
  // WMF: play the EMF data a WMF carries instead of its own records.
  bool PlayEmbeddedEmf = true;
  // Bit-block transfers with a raster operation other than a copy are carried
  // out on a raster layer (set), or drawn as plain images and reported (clear).
  bool RasterOperations = false;

  bool UsesVectorPlayback() const { return VectorMode == 0 || VectorMode == 1; }
  bool UsesEmfPlusRecords() const { return EmfPlusMode == 0 || EmfPlusMode == 1; }
};

}  // namespace nelto::render
