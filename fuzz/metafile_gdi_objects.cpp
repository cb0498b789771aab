// The GDI object records one by one: the first byte chooses the reader (pens,
// brushes with their DIBs, fonts, regions, palettes, gradient meshes), the
// rest is the record body it reads. Pens are turned into drawing pens and
// meshes into nodes, as a draw would, so that counts and indexes read from
// the body reach every use.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fonts/font_source.h"
#include "foundation/bounded_reader.h"
#include "foundation/exception.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_palette.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_region.h"
#include "metafile/gdi/gradient_fill.h"
#include "metafile/gdi/pixel_budget.h"

namespace {

using namespace nelto;
using namespace nelto::metafile;

// EMF readers stand after a record's type and size: the body gets an
// 8-byte header in front, so that offsets counted from the record's start
// mean what they mean in a file.
EmfRecordReader EmfBody(std::span<const uint8_t> record) {
  EmfRecordReader reader{BoundedReader(record)};
  reader.Seek(8);
  return reader;
}

void Play(uint8_t choice, std::span<const uint8_t> record) {
  PixelBudget budget(int64_t{1} << 22);
  const std::span<const uint8_t> body = record.subspan(8);
  switch (choice % 14) {
    case 0: { WmfRecordReader r{BoundedReader(body)}; GdiPen pen; pen.ReadWmf(r); (void)pen.ToDrPen({}); break; }
    case 1: { EmfRecordReader r = EmfBody(record); GdiPen pen; pen.ReadEmf(r); (void)pen.ToDrPen({}); break; }
    case 2: {
      EmfRecordReader r = EmfBody(record);
      GdiPen pen;
      pen.ReadEmfExtended(r, budget);
      (void)pen.ToDrPen({});
      break;
    }
    case 3: { EmfRecordReader r = EmfBody(record); (void)GdiBrushReader::ReadEmfBrushIndirect(r); break; }
    case 4: { EmfRecordReader r = EmfBody(record); (void)GdiBrushReader::ReadEmfDibPatternBrush(r, budget); break; }
    case 5: { EmfRecordReader r = EmfBody(record); (void)GdiBrushReader::ReadEmfMonoBrush(r, budget); break; }
    case 6: { WmfRecordReader r{BoundedReader(body)}; (void)GdiBrushReader::ReadWmfBrushIndirect(r); break; }
    case 7: { WmfRecordReader r{BoundedReader(body)}; (void)GdiBrushReader::ReadWmfPatternBrush(r); break; }
    case 8: {
      WmfRecordReader r{BoundedReader(body)};
      (void)GdiBrushReader::ReadWmfDibPatternBrush(r, static_cast<int64_t>(body.size()), budget);
      break;
    }
    case 9: { WmfRecordReader r{BoundedReader(body)}; GdiFont font(nullptr); font.ReadWmf(r); break; }
    case 10: { EmfRecordReader r = EmfBody(record); GdiFont font(nullptr); font.ReadEmf(r); break; }
    case 11: { WmfRecordReader r{BoundedReader(body)}; GdiRegion region; region.ReadWmf(r); break; }
    case 12: {
      EmfRecordReader r = EmfBody(record);
      GdiRegion region;
      region.ReadEmf(r);
      GdiPalette palette;
      EmfRecordReader again = EmfBody(record);
      palette.ReadEmf(again);
      break;
    }
    default: {
      // EMR_GRADIENTFILL after its bounds: nVer, nTri, ulMode, the vertices, the mesh.
      EmfRecordReader r = EmfBody(record);
      const int32_t vertices = r.I32();
      const int32_t entries = r.I32();
      std::unique_ptr<GradientFill> fill = GradientFill::ForMode(r.I32());
      const GradientVertices v = GradientFill::ReadVertices(r, vertices);
      fill->ReadMesh(r, entries);
      (void)fill->BuildNodes(v.points, v.colors);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> record(8, 0);
  record.insert(record.end(), data + 1, data + size);
  try {
    Play(data[0], record);
  } catch (const nelto::Exception&) {
    // refused input
  }
  return 0;
}
