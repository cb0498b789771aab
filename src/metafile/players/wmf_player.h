// Plays the records of a WMF (with or without a placeable header) onto a
// GdiDevice: onto a scene device it builds the node tree, onto the size
// scanner it only measures what would be drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "metafile/gdi/gdi_device.h"
#include "metafile/playback/metafile_processor.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile {

class WmfPlayer : public MetafileProcessor {
 public:
  WmfPlayer(render::MetafileRenderScope& scope, MetafileImage& metafile) : MetafileProcessor(scope, metafile) {}

  // The extent of what the records draw, through the size scanner: (minX,
  // minY, maxX - minX, maxY - minY), or (0, 0, |width|, |height|) of the
  // first window extent when a record set one. A failing record is reported
  // as playback reports it; what was measured before it counts.
  RectangleF MeasureBounds();

 protected:
  std::shared_ptr<GroupNode> Process() override;
  // The reader stands on the record's parameters; false ends the loop.
  virtual bool PlayRecord(const WmfRecordHeader& header, WmfRecordReader& reader);
  // Every record from the end of the header, until one ends the loop.
  void PlayAll();

 private:
  DeviceContextState& Dc() const { return device_->DeviceContext(); }
  void PlayTextOut(WmfRecordReader& reader);
  void PlayExtTextOut(WmfRecordReader& reader);
  void PlayBitBlt(const WmfRecordHeader& header, WmfRecordReader& reader);
  ImageBytes ReadBitmap(WmfRecordReader& reader);
  void ReportNotSupported(int32_t operation);
  class GdiRegion& RegionAt(int32_t handle) const;

  GdiDevice* device_ = nullptr;
  SizeF firstWindowExtent_;
  bool measuring_ = false;
  RectangleF extent_;
};

}  // namespace nelto::metafile
