// Image objects (EmfPlusImage) from object data: a compressed bitmap as its
// file bytes, raw pixels encoded as PNG, or an embedded metafile's bytes.
// Raw bitmaps are checked before a byte is taken: sizes above 0, a stride
// that holds a row, rows that lie inside the object, a GDI+ pixel format
// the raster image reads, a palette of at most 256 entries inside the data, and the
// pixels charged to the playback's budget.
#pragma once

#include <cstdint>
#include <memory>

#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

class EmfPlusImageReader {
 public:
  EmfPlusImageReader(EmfRecordReader& reader, EmfPlusPlaybackContext& context)
      : reader_(reader), context_(context) {}

  // end: the position where the object's data ends. Image type 0 gives null;
  // a type other than 0, 1 and 2 fails with the out-of-range error.
  std::shared_ptr<EmfPlusImageObject> ReadImage(uint64_t end);
  std::shared_ptr<EmfPlusBitmapImage> ReadBitmap(uint64_t end);
  std::shared_ptr<EmfPlusMetafileImage> ReadMetafile();

 private:
  EmfRecordReader& reader_;
  EmfPlusPlaybackContext& context_;
};

}  // namespace nelto::metafile
