/*
 * Parses brush records into brush objects. The EMF readers also put the record's handle on the
 * brush, while the WMF readers leave it unset. The two EMF bitmap readers share one step that
 * reads and checks the DIB fields and leaves the reader at the header. Monochrome bitmaps get a
 * table of pure black and white, because those are the two colours the brush later swaps for the
 * device context's.
 */
#include "metafile/gdi/gdi_brush_reader.h"

#include <array>

#include "imaging/format/image_format_sniffer.h"
#include "metafile/gdi/dib_record_reader.h"

namespace nelto::metafile::GdiBrushReader {

namespace {

using imaging::DrColor;
using imaging::ImageFormatSniffer;

GdiBrushPtr FromStyle(int32_t style, DrColor color, int32_t hatch) {
  switch (style) {
    case BrushStyle::Solid: return std::make_shared<GdiSolidBrush>(color);
    case BrushStyle::Null: return std::make_shared<GdiNullBrush>();
    case BrushStyle::Hatched: return std::make_shared<GdiHatchBrush>(hatch, color);
    // Also reached by style 3 in ReadWmfBrushIndirect, and by the -1 that replaces an EMF style
    // above 2.
    default: return std::make_shared<GdiSolidBrush>(DrColor::Black());
  }
}

std::shared_ptr<const std::vector<uint8_t>> Shared(std::vector<uint8_t> bytes) {
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::vector<uint8_t> Palette(DrColor first, DrColor second) {
  const std::array<DrColor, 2> colors{first, second};
  return ImageFormatSniffer::ColorsToPalette(colors);
}

// Sums three colour bytes and leaves out the fourth, so black gives 0 and white 765.
int32_t Brightness(std::span<const uint8_t> rgbQuad) { return rgbQuad[0] + rgbQuad[1] + rgbQuad[2]; }

// The record's start, for the offsets its fields count from.
uint64_t RecordStart(const EmfRecordReader& reader) { return reader.Position() - 8; }

// The two DIB brush records share their fields: the handle, the usage, and
// where the header and the bits lie in the record, both checked to lie inside
// it. The reader is left at the header.
struct EmfBrushDib {
  int32_t handle;
  uint32_t cbBmi;
  // A reader position with the record's start already added, so it can go straight to Seek.
  uint64_t bitsAt;
  uint32_t cbBits;
};

EmfBrushDib ReadEmfBrushDib(EmfRecordReader& reader) {
  const uint64_t start = RecordStart(reader);
  EmfBrushDib dib{};
  dib.handle = static_cast<int32_t>(reader.U32());
  reader.Skip(4);  // usage
  const uint32_t offBmi = reader.U32();
  dib.cbBmi = reader.U32();
  const uint32_t offBits = reader.U32();
  dib.cbBits = reader.U32();
  // Both ranges are checked before the seek below. The sums are 64-bit because start is, so a
  // large offset does not wrap at 32 bits. A record starting at 100 with offBmi 32 has its header
  // at 132.
  DibRecordReader::RequireInRecord(reader, start + offBmi, dib.cbBmi);
  DibRecordReader::RequireInRecord(reader, start + offBits, dib.cbBits);
  dib.bitsAt = start + offBits;
  reader.Seek(start + offBmi);
  return dib;
}

}  // namespace

GdiBrushPtr ReadEmfBrushIndirect(EmfRecordReader& reader) {
  const int32_t handle = static_cast<int32_t>(reader.U32());
  const uint32_t style = reader.U32();
  const DrColor color = reader.ReadColorRef();
  const uint32_t hatch = reader.U32();
  GdiBrushPtr brush = FromStyle(style > 2 ? -1 : static_cast<int32_t>(style), color, static_cast<int32_t>(hatch));
  brush->SetHandle(handle);
  return brush;
}

GdiBrushPtr ReadEmfDibPatternBrush(EmfRecordReader& reader, PixelBudget& budget) {
  const EmfBrushDib dib = ReadEmfBrushDib(reader);
  auto brush =
      std::make_shared<GdiPatternBrush>(Shared(DibRecordReader::ReadDib(reader, dib.cbBmi, dib.cbBits, budget)));
  brush->SetHandle(dib.handle);
  return brush;
}

GdiBrushPtr ReadEmfMonoBrush(EmfRecordReader& reader, PixelBudget& budget) {
  const EmfBrushDib dib = ReadEmfBrushDib(reader);
  const imaging::BitmapInfoHeader header = DibRecordReader::PeekHeader(reader);
  GdiBrushPtr brush;
  if (header.bitCount != 1) {
    brush = std::make_shared<GdiSolidBrush>(DrColor::White());
  } else {
    // The bits are read from the reader's position, so it must move there first. The record's own
    // colour table is passed over for fixed black and white.
    reader.Seek(dib.bitsAt);
    brush = std::make_shared<GdiMonochromePatternBrush>(Shared(DibRecordReader::BuildBmpFile(
        header, Palette(DrColor::Black(), DrColor::White()), reader, dib.cbBits, budget)));
  }
  brush->SetHandle(dib.handle);
  return brush;
}

GdiBrushPtr ReadWmfBrushIndirect(WmfRecordReader& reader) {
  const int32_t style = reader.I16();
  const DrColor color = reader.ReadColorRef();
  const int32_t hatch = reader.I16();
  return FromStyle(style, color, hatch);
}

GdiBrushPtr ReadWmfPatternBrush(WmfRecordReader& reader) {
  const auto rest = reader.Bytes(reader.Remaining());
  return std::make_shared<GdiPatternBrush>(Shared(std::vector<uint8_t>(rest.begin(), rest.end())));
}

GdiBrushPtr ReadWmfDibPatternBrush(WmfRecordReader& reader, int64_t parameterBytes, PixelBudget& budget) {
  const int32_t style = reader.I16();
  reader.Skip(2);  // colour usage
  int64_t remaining = parameterBytes - 4;
  const uint64_t headerStart = reader.Position();
  const imaging::BitmapInfoHeader header = DibRecordReader::PeekHeader(reader);
  // Only a table of two 4-byte colours qualifies; anything else goes on as an ordinary pattern.
  if (style == BrushStyle::Pattern && header.bitCount == 1 && header.ColorTableSize() == 8) {
    reader.Skip(header.headerSize);
    const auto first = reader.Bytes(4);
    const auto second = reader.Bytes(4);
    // Pixel bits index this table, so its order must follow the record's: sums of 0 and 765 put
    // black first, 765 and 0 put white first, and equal sums also put white first.
    std::vector<uint8_t> table = Brightness(second) > Brightness(first)
                                     ? Palette(DrColor::Black(), DrColor::White())
                                     : Palette(DrColor::White(), DrColor::Black());
    // Leaves the size of the bits alone: 60 parameter bytes less 4 for style and usage are 56, and
    // a 40-byte header with its table brings that to 8.
    remaining -= int64_t{header.headerSize} + 8;
    return std::make_shared<GdiMonochromePatternBrush>(
        Shared(DibRecordReader::BuildBmpFile(header, table, reader, remaining, budget)));
  }
  reader.Seek(headerStart);
  return std::make_shared<GdiPatternBrush>(Shared(DibRecordReader::ReadPackedDib(reader, remaining, budget)));
}

}  // namespace nelto::metafile::GdiBrushReader
