// Plays the GDI records of an EMF onto a GdiDevice, one record at a time: the
// records that change the device context act on it directly, the drawing
// records become device calls. Every record reads through the record's own
// reader, so no offset or count inside a record reaches past its end.
//
// Records that cannot be reproduced set Failed; the hosting processor merges
// it into the scope after every record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fonts/i_font_source.h"
#include "metafile/gdi/gdi_device.h"
#include "metafile/playback/emf_record_reader.h"
#include "render/warning_sink.h"

namespace nelto::metafile {

class EmfPlayer {
 public:
  // The device's context is disposed with the player; the sink and the font
  // source outlive it.
  EmfPlayer(GdiDevice& device, render::WarningSink& warnings, fonts::IFontSource* fontSource,
            bool rasterOperations)
      : device_(&device), warnings_(warnings), fontSource_(fontSource), rasterOperations_(rasterOperations) {}

  // reader stands just after the record's eight header bytes; its positions
  // count from the record's first byte.
  void PlayRecord(uint32_t type, EmfRecordReader& reader);
  bool Failed() const { return failed_; }
  void Dispose();

 private:
  DeviceContextState& Dc() const { return device_->DeviceContext(); }
  void Named(uint32_t type);
  void FailedRecord(uint32_t type);
  void Ignored(uint32_t type);
  void ReportRasterOperation(uint32_t operation);

  void PlayPoly(uint32_t type, EmfRecordReader& reader);
  void PlayPolyDraw(EmfRecordReader& reader, bool shortPoints);
  void PlayRegion(uint32_t type, EmfRecordReader& reader);
  void PlayExtSelectClipRegion(EmfRecordReader& reader);
  void PlayExtTextOut(uint32_t type, EmfRecordReader& reader);
  void PlayPolyTextOut(uint32_t type, EmfRecordReader& reader);
  void PlaySmallTextOut(EmfRecordReader& reader);
  // One EMRTEXT at the reader's position, its string and advances found
  // through its offsets from the record's start.
  void PlayEmrText(uint32_t type, EmfRecordReader& reader, int32_t graphicsMode, float xScale, float yScale);
  void DrawTextRun(std::u16string text, std::optional<std::vector<PointF>> advances, int32_t options,
                   const RectangleF& rectangle, int32_t graphicsMode, PointF reference, float xScale, float yScale);
  std::u16string ReadText(uint32_t type, EmfRecordReader& reader, int32_t count, int32_t options);
  void PlayBitBlt(EmfRecordReader& reader, bool stretch);
  void PlayStretchDibits(EmfRecordReader& reader);
  void PlayAlphaBlend(EmfRecordReader& reader);
  void PlayGradientFill(EmfRecordReader& reader);
  void Blit(uint32_t operation, const DrMatrix& transform, EmfRecordReader& reader, uint32_t headerSize,
            uint32_t bitsSize, const RectangleF& source, const RectangleF& destination);

  GdiDevice* device_;
  render::WarningSink& warnings_;
  fonts::IFontSource* fontSource_;
  bool rasterOperations_;
  bool failed_ = false;
};

}  // namespace nelto::metafile
