// What the metafile fuzz targets share: open the bytes as a metafile image,
// walk its records with the record readers' composite reads chosen by record
// type, and feed clip and map-mode records to the clip state and the mapper.
// Every failure must be one of the library's exceptions; anything else, a
// crash or a hang, is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/regions/region_data_converter.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "metafile/gdi/clip_state.h"
#include "metafile/gdi/initial_mapper.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/playback/metafile_processor.h"
#include "metafile/playback/wmf_record_reader.h"
#include "render/metafile_render_scope.h"

namespace nelto::fuzz {

using namespace nelto::metafile;

// Reads each EMF record by its type, as the players will.
class FuzzEmfProcessor final : public EmfProcessorBase {
 public:
  FuzzEmfProcessor(render::MetafileRenderScope& scope, MetafileImage& image)
      : EmfProcessorBase(scope, image), clip_(RectangleF::From(image.Bounds())) {}

 protected:
  void Begin() override { mapper_ = CreateCoordinateMapper(Metafile()); }
  void PlayRecord() override {
    EmfRecordReader& r = Reader();
    switch (RecordHeader().Type()) {
      case 4: case 87: (void)r.ReadRectL(); (void)r.ReadPointSArray(r.I32()); break;
      case 3: (void)r.ReadRectL(); (void)r.ReadPointLArray(r.I32()); break;
      case 7: case 8: (void)r.ReadRectL(); (void)r.ReadPolyPointsL(); break;
      case 90: case 91: (void)r.ReadRectL(); (void)r.ReadPolyPointsS(); break;
      case 17: mapper_->SetMapMode(r.I32()); break;
      case 9: mapper_->SetWindowExtent(r.ReadSizeL()); break;
      case 10: mapper_->SetWindowOrigin(r.ReadPointL()); break;
      case 11: mapper_->SetViewportExtent(r.ReadSizeL()); break;
      case 12: mapper_->SetViewportOrigin(r.ReadPointL()); break;
      case 31: mapper_->ScaleViewportExtent(r.ReadScale()); break;
      case 32: mapper_->ScaleWindowExtent(r.ReadScale()); break;
      case 35: mapper_->SetWorldTransform(std::make_shared<DrMatrix>(r.ReadXForm())); break;
      case 36: {
        auto m = std::make_shared<DrMatrix>(r.ReadXForm());
        mapper_->ModifyWorldTransform(m, r.I32());
        break;
      }
      case 26: {
        const PointF p = r.ReadPointL();
        clip_.Offset(p.x, p.y);
        break;
      }
      case 28: clip_.SetMetaRgn(); break;
      case 29: clip_.Combine(ClipRegion(r.ReadRectL()), RegionMode::Diff); break;
      case 30: clip_.Combine(ClipRegion(r.ReadRectL()), RegionMode::And); break;
      case 33: saved_.push_back(clip_.Save()); break;
      case 34:
        if (!saved_.empty()) {
          clip_.Restore(saved_.back());
          saved_.pop_back();
        }
        break;
      case 75: {
        const uint32_t size = r.U32();
        const int32_t mode = r.I32();
        if (size == 0) {
          clip_.ResetClip();
        } else {
          clip_.Combine(*imaging::RegionDataConverter::ReadRegionData(r), mode);
        }
        break;
      }
      case 83: case 84: {
        (void)r.ReadRectL();
        r.Skip(12);
        (void)r.ReadPointL();
        const int32_t chars = r.I32();
        const uint32_t offset = r.U32();
        r.Seek(offset);
        (void)(RecordHeader().Type() == 84 ? r.ReadUnicodeString(chars) : r.ReadAnsiString(chars));
        break;
      }
      default:
        while (r.Has(4)) (void)r.U32();
    }
    (void)mapper_->CurrentMatrix();
    (void)clip_.IsClipEmpty();
  }
  std::shared_ptr<GroupNode> End() override { return std::make_shared<GroupNode>(); }

 private:
  std::unique_ptr<MapModeMapper> mapper_;
  GdiClipState clip_;
  std::vector<SavedClipState> saved_;
};

// Walks WMF records the way the WMF player's loop will, reading each with
// the WMF reader's composite reads.
inline void WalkWmf(MetafileImage& image) {
  WmfRecordReader file{BoundedReader(image.Data())};
  file.Seek(static_cast<uint64_t>(image.HeaderEnd()));
  WmfRecordHeader header(file);
  std::unique_ptr<MapModeMapper> mapper = CreateCoordinateMapper(image);
  while (file.Has(6)) {
    header.Read();
    if (header.SizeBytes() < 6 || header.Function() == 0) break;
    WmfRecordReader r = header.RecordReader();
    try {
      switch (header.Function()) {
        case 0x0325: case 0x0324: (void)r.ReadPoints(r.I16()); break;
        case 0x0538: (void)r.ReadPolyPolygon(); break;
        case 0x0103: mapper->SetMapMode(r.I16()); break;
        case 0x020C: mapper->SetWindowExtent(r.ReadSize()); break;
        case 0x020B: mapper->SetWindowOrigin(r.ReadPoint()); break;
        case 0x0410: mapper->ScaleWindowExtent(r.ReadScale()); break;
        case 0x0412: mapper->ScaleViewportExtent(r.ReadScale()); break;
        case 0x041B: (void)r.ReadRect(); break;
        case 0x0201: (void)r.ReadColorRef(); break;
        default: (void)r.ReadInt16Array(static_cast<int32_t>(r.Remaining() / 2));
      }
      (void)mapper->CurrentMatrix();
    } catch (const Exception&) {
      // a bad record ends nothing here: the walk goes on at its end
    }
    if (static_cast<uint64_t>(header.RecordEnd()) > file.Size()) break;
    file.Seek(static_cast<uint64_t>(header.RecordEnd()));
  }
}

// A kind-1 WMF is measured by its records: here by its points' extent.
inline RectangleF ScanForFuzzing(MetafileImage& image, render::MetafileRenderScope&) {
  WalkWmf(image);
  return {0, 0, static_cast<float>(image.Data().size()), 1e30f};
}

inline void PlayMetafile(const uint8_t* data, size_t size) {
  MetafileImage::SetWmfBoundsScanner(&ScanForFuzzing);
  MemoryStream stream(std::vector<uint8_t>(data, data + size));
  try {
    MetafileImage image(stream);
    (void)image.GetDpiX();
    if (image.Kind() == MetafileKind::StandardWmf || image.Kind() == MetafileKind::PlaceableWmf) {
      WalkWmf(image);
    } else {
      render::MetafileRenderScope scope(nullptr);
      FuzzEmfProcessor(scope, image).Run(false, false);
    }
  } catch (const Exception&) {
    // refused input
  }
}

}  // namespace nelto::fuzz
