// The kind of a metafile, as metafile playback chooses its reader by it.
#pragma once

#include <cstdint>

namespace nelto::imaging {

enum class MetafileKind : int32_t {
  Unrecognised = 0,
  StandardWmf = 1,
  PlaceableWmf = 2,
  Emf = 3,
  EmfPlusOnly = 4,
  // EMF+ records together with the EMF records that draw the same for GDI.
  EmfPlusDual = 5,
};

}  // namespace nelto::imaging
