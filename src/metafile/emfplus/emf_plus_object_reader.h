// One completed EMF+ object, parsed by its type into what the store keeps.
// Every failure while parsing (end of data, a value out of range, a seek
// outside the object, a region nested too deep) leaves the object undefined.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "metafile/emfplus/emf_plus_image_reader.h"
#include "metafile/emfplus/emf_plus_objects.h"
#include "metafile/emfplus/emf_plus_path.h"
#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext;

class EmfPlusObjectReader {
 public:
  // Region nodes deeper than this are refused: each level is a recursion, and
  // an object of a few megabytes could otherwise nest a million deep.
  static constexpr int32_t kMaxRegionDepth = 64;

  // data: the object's bytes, kept alive by the caller.
  EmfPlusObjectReader(std::span<const uint8_t> data, EmfPlusPlaybackContext& context);

  // Null for the types that define nothing and for data that cannot be read.
  std::optional<EmfPlusObject> ReadObject(int32_t type, uint64_t length);

  imaging::DrBrushPtr ReadBrush(uint64_t end);
  std::shared_ptr<EmfPlusPen> ReadPen(uint64_t end);
  std::shared_ptr<imaging::ClipRegion> ReadRegion();
  std::shared_ptr<EmfPlusFont> ReadFont();

 private:
  void ReadPenData(imaging::DrPen& pen, bool& hasUndrawnCustomCap, uint64_t end);
  // True when the cap was read, false for the adjustable arrow, which is not.
  bool ReadCustomCap(imaging::DrLineEnd& lineEnd, uint64_t end);
  void ReadCustomCapData(imaging::DrLineEnd& lineEnd);
  void ReadGradientOptionalData(imaging::DrGradientBrush& brush, uint32_t flags);
  imaging::DrBrushPtr ReadPathGradient(uint64_t end);
  std::unique_ptr<imaging::ClipRegion> ReadRegionNode(int32_t depth);
  // Moves to start + offset, which must lie inside the object.
  void SeekInside(uint64_t start, int64_t offset, uint64_t end);

  EmfRecordReader reader_;
  EmfPlusImageReader imageReader_;
  EmfPlusPath pathReader_;
  EmfPlusPlaybackContext& context_;
};

}  // namespace nelto::metafile
