/*
 * Turns each EMF record into changes of the current device context or into calls on the device.
 * PlayRecord switches on the record type: short records are handled in place, longer ones go to a
 * Play method that reads the fields in stored order, since every read moves the shared reader on.
 * The blits except AlphaBlend meet in Blit, and the text records meet in DrawTextRun. What cannot
 * be played is reported as a warning; the graver cases also set the failure flag, which nothing
 * here clears again.
 */
#include "metafile/players/emf_player.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "drawing/regions/region_data_converter.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_color_matrix.h"
#include "drawing/values/dr_pen.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/image_loader.h"
#include "imaging/raster/image_attributes_applier.h"
#include "metafile/gdi/dib_record_reader.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_palette.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_region.h"
#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/gdi/gradient_fill.h"
#include "metafile/playback/metafile_record_names.h"
#include "metafile/players/player_helpers.h"

namespace nelto::metafile {

namespace {

using imaging::DrColor;

// The ETO_ options of the text records.
struct TextOption {
  // Single bits that a record may combine: 0x6 asks for an opaque background and clipping
  // together.
  static constexpr int32_t Opaque = 0x2, Clipped = 0x4, GlyphIndex = 0x10, RtlReading = 0x80, NoRect = 0x100,
                           SmallChars = 0x200, Pdy = 0x2000;
};

// The raster operations that Blit tells apart. A code that is not among them is reported and draws
// nothing.
struct RasterOp {
  static constexpr uint32_t SrcCopy = 0xCC0020, PatCopy = 0xF00021, PatInvert = 0x5A0049, DstInvertPat = 0xA000C9,
                            Destination = 0xAA0029;
  // True for the operations that mix the source with what is already drawn. Blit leaves the mixing
  // to the device when raster operations are enabled, and otherwise draws the source plainly and
  // reports the code.
  static bool CombinesInEmf(uint32_t op) {
    return op == 0x440328 || op == 0x660046 || op == 0x8800C6 || op == 0xEE0086;
  }
};

constexpr uint32_t kExtTextOutA = 83, kSmallTextOut = 108;
// The fixed part of an EMRTEXT.
constexpr uint64_t kEmrTextSize = 40;

// The first unit of a UTF-16 pair, which together stand for one code point above U+FFFF.
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// The text reversed by code points, surrogate pairs kept in order.
std::u16string ReverseByCodePoints(const std::u16string& text) {
  std::u16string reversed;
  reversed.reserve(text.size());
  size_t end = text.size();
  // Takes one code point per pass from the end, so the units A, high, low, B come out as B, high,
  // low, A.
  while (end > 0) {
    size_t start = end - 1;
    // A high surrogate is taken together with the unit after it, unless that unit is a high
    // surrogate too. The test for start > 0 keeps the look back inside the text.
    if (start > 0 && IsHighSurrogate(text[start - 1]) && !IsHighSurrogate(text[start])) --start;
    reversed.append(text, start, end - start);
    end = start;
  }
  return reversed;
}

// The image at SourceConstantAlpha / 255 of its opacity, as PNG.
ImageBytes WithConstantAlpha(const ImageBytes& image, uint8_t alpha) {
  // The image is dereferenced at once, so it must not be null; PlayAlphaBlend returns before this
  // call when it is.
  MemoryStream stream(*image);
  std::shared_ptr<gfx::Bitmap> bitmap = imaging::ImageLoader::LoadForDrawing(stream, imaging::ImageFileFormat::Png);
  // An image that does not load is drawn at the opacity it came with.
  if (bitmap == nullptr) return image;
  imaging::DrColorMatrix matrix = imaging::DrColorMatrix::Identity();
  // Only the factor from alpha to alpha leaves the identity: a constant alpha of 51 gives 51 / 255
  // = 0.2, and the colours stay as they are.
  matrix.Set(3, 3, static_cast<float>(alpha) / 255.0f);
  bitmap = imaging::ImageAttributesApplier::ApplyColorMatrix(&matrix, std::move(bitmap));
  return ToImageBytes(gfx::EncodePng(*bitmap));
}

// An origin and a size, as four 32-bit integers in that order.
RectangleF ReadOriginAndSize(EmfRecordReader& reader) {
  const float x = static_cast<float>(reader.I32()), y = static_cast<float>(reader.I32());
  const float width = static_cast<float>(reader.I32()), height = static_cast<float>(reader.I32());
  return {x, y, width, height};
}

// What BitBlt, StretchBlt and AlphaBlend hold after the source origin: the
// source's transform and background colour, then where its DIB lies.
struct BlitSource {
  DrMatrix transform;
  // Both sizes are in bytes. Blit takes a bitsSize of 0 to mean that the record carries no source
  // image.
  uint32_t headerSize;
  uint32_t bitsSize;
};

// Leaves the reader just after the size of the bits, where StretchBlt and AlphaBlend go on with
// the source's width and height. The background colour is read only to step over it.
BlitSource ReadBlitSource(EmfRecordReader& reader) {
  BlitSource source;
  source.transform = reader.ReadXForm();
  reader.ReadColorRef();
  reader.Skip(8);  // UsageSrc, offBmiSrc
  source.headerSize = reader.U32();
  reader.Skip(4);  // offBitsSrc
  source.bitsSize = reader.U32();
  return source;
}

}  // namespace

// A second call does nothing, as device_ is null by then. PlayRecord uses device_ without a test,
// so no record may be played after this.
void EmfPlayer::Dispose() {
  if (device_ != nullptr) device_->Dispose();
  device_ = nullptr;
}

// Warns with the record's name but leaves failed_ alone, so the playback does not count as failed
// because of it.
void EmfPlayer::Named(uint32_t type) {
  warnings_.ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                         u"The EMF record {0} is not played.",
                         MetafileRecordNames::EmfName(static_cast<int32_t>(type)));
}

// Unlike Named, this also sets failed_, which then stays set for the player's lifetime.
void EmfPlayer::FailedRecord(uint32_t type) {
  warnings_.ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                         u"The EMF record {0} cannot be reproduced.",
                         MetafileRecordNames::EmfName(static_cast<int32_t>(type)));
  failed_ = true;
}

// The type goes unused: the types without a case in PlayRecord share one fixed message.
void EmfPlayer::Ignored(uint32_t) {
  warnings_.Report(render::kWarningLevel, render::kWarningCodeMetafilePlayback, u"An EMF record is ignored.");
}

// Sets failed_ even where Blit has drawn a substitute first, because the result differs from what
// the record asks for.
void EmfPlayer::ReportRasterOperation(uint32_t operation) {
  const std::u16string name = MetafileRecordNames::RasterOpName(static_cast<int32_t>(operation));
  warnings_.ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                         u"The raster operation {0} is not supported.", name);
  failed_ = true;
}

void EmfPlayer::PlayRecord(uint32_t type, EmfRecordReader& reader) {
  DeviceContextState& dc = Dc();
  MapModeMapper& mapper = dc.Mapper();
  GdiObjectTable& objects = dc.Objects();
  switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 85: case 86: case 87: case 88: case 89: case 90: case 91:
      PlayPoly(type, reader);
      break;
    case 9: mapper.SetWindowExtent(reader.ReadSizeL()); break;
    case 10: mapper.SetWindowOrigin(reader.ReadPointL()); break;
    case 11: mapper.SetViewportExtent(reader.ReadSizeL()); break;
    case 12: mapper.SetViewportOrigin(reader.ReadPointL()); break;
    case 15: {
      // Read into a local first: the order in which a call's arguments are evaluated is
      // unspecified, and the point is stored before the colour.
      const PointF point = reader.ReadPointL();
      device_->SetPixel(point, reader.ReadColorRef());
      break;
    }
    case 17: mapper.SetMapMode(reader.I32()); break;
    case 18: dc.backgroundMode = reader.I32(); break;
    case 19: dc.polygonFillMode = reader.I32(); break;
    case 20: dc.SetForegroundMix(reader.I32()); break;
    case 22: dc.textAlign = reader.I32(); break;
    case 24: dc.textColor = reader.ReadColorRef(); break;
    case 25: dc.backgroundColor = reader.ReadColorRef(); break;
    case 26: {
      // The offset is stored like a size, two 32-bit values, so the width is the horizontal shift
      // and the height the vertical one.
      const SizeF offset = reader.ReadSizeL();
      dc.OffsetClip({offset.width, offset.height});
      break;
    }
    case 27: dc.currentPosition = reader.ReadPointL(); break;
    case 28: dc.Clip().SetMetaRgn(); break;
    case 29: dc.ExcludeClipRect(reader.ReadRectL()); break;
    case 30: dc.IntersectClipRect(reader.ReadRectL()); break;
    case 31: mapper.ScaleViewportExtent(reader.ReadScale()); break;
    case 32: mapper.ScaleWindowExtent(reader.ReadScale()); break;
    case 33: device_->Context().Save(); break;
    case 34: device_->Context().Restore(); break;
    case 35: mapper.SetWorldTransform(std::make_shared<DrMatrix>(reader.ReadXForm())); break;
    case 36: {
      // The matrix has its own statement because the mode follows it in the record and must be
      // read second.
      auto matrix = std::make_shared<DrMatrix>(reader.ReadXForm());
      mapper.ModifyWorldTransform(std::move(matrix), static_cast<int32_t>(reader.U32()));
      break;
    }
    case 37: dc.SelectObject(reader.I32()); break;
    case 38: {
      auto pen = std::make_shared<GdiPen>();
      pen->ReadEmf(reader);
      objects.Add(std::move(pen));
      break;
    }
    case 39: objects.Add(GdiBrushReader::ReadEmfBrushIndirect(reader)); break;
    case 40: objects.Delete(reader.I32()); break;
    case 42: device_->DrawEllipse(reader.ReadRectL()); break;
    case 43: device_->DrawRectangle(reader.ReadRectL()); break;
    case 44: {
      // The box comes before the corner size in the record, so it is read in a statement of its
      // own.
      const RectangleF box = reader.ReadRectL();
      device_->DrawRoundRect(box, reader.ReadSizeL());
      break;
    }
    case 45: case 46: case 47: case 55: {
      // The four types share one layout of box, start point and end point, and differ only in the
      // device call and, for 55, in moving the current position.
      const RectangleF box = reader.ReadRectL();
      const PointF start = reader.ReadPointL();
      const PointF end = reader.ReadPointL();
      if (type == 46) {
        device_->DrawChord(box, start, end);
      } else if (type == 47) {
        device_->DrawPie(box, start, end);
      } else {
        device_->DrawArc(box, start, end);
        if (type == 55) dc.currentPosition = end;
      }
      break;
    }
    case 49: {
      auto palette = std::make_shared<GdiPalette>();
      palette->ReadEmf(reader);
      objects.Add(std::move(palette));
      break;
    }
    case 54: {
      const PointF point = reader.ReadPointL();
      // The device is given only the end of the line, so the current position changes after the
      // call; moving it first would lose the point the line starts from.
      device_->LineTo(point);
      dc.currentPosition = point;
      break;
    }
    case 56: PlayPolyDraw(reader, false); break;
    case 92: PlayPolyDraw(reader, true); break;
    case 57: dc.arcDirection = reader.I32(); break;
    case 59: dc.PathBracket().BeginPath(); break;
    case 60: dc.PathBracket().EndPath(); break;
    case 61: dc.PathBracket().CloseFigure(); break;
    case 62: device_->FillPath(); break;
    case 63: device_->StrokeAndFillPath(); break;
    case 64: device_->StrokePath(); break;
    case 67: device_->SelectClipPath(reader.I32()); break;
    case 68: {
      PathBracketRecorder& bracket = dc.PathBracket();
      // A path still being recorded is ended first, so that it becomes the finished path; that one
      // is then taken and its result dropped, which discards the path.
      if (bracket.IsRecording()) bracket.EndPath();
      bracket.TakeFinishedPath();
      break;
    }
    case 71: case 72: case 73: case 74: PlayRegion(type, reader); break;
    case 75: PlayExtSelectClipRegion(reader); break;
    case 76: PlayBitBlt(reader, false); break;
    case 77: PlayBitBlt(reader, true); break;
    case 81: PlayStretchDibits(reader); break;
    case 82: {
      auto font = std::make_shared<GdiFont>(fontSource_);
      font->ReadEmf(reader);
      objects.Add(std::move(font));
      break;
    }
    case 83: case 84: PlayExtTextOut(type, reader); break;
    case 93: objects.Add(GdiBrushReader::ReadEmfMonoBrush(reader, device_->Context().Pixels())); break;
    case 94: objects.Add(GdiBrushReader::ReadEmfDibPatternBrush(reader, device_->Context().Pixels())); break;
    case 95: {
      auto pen = std::make_shared<GdiPen>();
      pen->ReadEmfExtended(reader, device_->Context().Pixels());
      objects.Add(std::move(pen));
      break;
    }
    case 96: case 97: PlayPolyTextOut(type, reader); break;
    case kSmallTextOut: PlaySmallTextOut(reader); break;
    case 114: PlayAlphaBlend(reader); break;
    case 118: PlayGradientFill(reader); break;
    // These types mark the playback as failed. The group after them only earns a warning that
    // names the record, and the default case one that does not.
    case 41: case 53: case 78: case 79: case 80: case 116:
      FailedRecord(type);
      break;
    case 13: case 21: case 58: case 65: case 66: case 70: case 98: case 99: case 104: case 109:
    case 120: case 121: case 122:
      Named(type);
      break;
    default:
      Ignored(type);
      break;
  }
}

// Plays the lines, polygons and Beziers of types 2 to 8 and their 16-bit forms 85 to 91. Taking 83
// from a short type gives the matching long one, 88 becoming 5, so that only the reading of the
// points differs between the two.
void EmfPlayer::PlayPoly(uint32_t type, EmfRecordReader& reader) {
  // The bounds are not used; reading them brings the reader to the counts.
  reader.ReadRectL();
  const bool shortPoints = type >= 85;
  const uint32_t kind = shortPoints ? type - 83 : type;  // the 32-bit record of the same shape
  // Kinds 7 and 8 hold several figures, and their readers take the counts themselves, so they must
  // branch off before the single count is read.
  if (kind == 7 || kind == 8) {
    const auto parts = shortPoints ? reader.ReadPolyPointsS() : reader.ReadPolyPointsL();
    if (kind == 7) {
      device_->DrawPolyPolyline(parts);
    } else {
      device_->DrawPolyPolygon(parts);
    }
    return;
  }
  const int32_t count = reader.I32();
  std::vector<PointF> points = shortPoints ? reader.ReadPointSArray(count) : reader.ReadPointLArray(count);
  DeviceContextState& dc = Dc();
  const bool fromCurrent = kind == 5 || kind == 6;
  // A Bezier without points draws nothing and leaves the current position alone. Kind 6 needs no
  // such test for back() below, since the current position has been inserted by then.
  if ((kind == 2 || kind == 5) && points.empty()) return;
  if (fromCurrent) {
    // Kinds 5 and 6 go on from the current position, so it becomes the first point. From (0, 0),
    // the stored points (10, 0) and (10, 10) give a line through three points and leave the
    // position at (10, 10).
    points.insert(points.begin(), dc.currentPosition);
    dc.currentPosition = points.back();
  }
  switch (kind) {
    case 2: case 5: device_->DrawPolyBezier(points); break;
    case 3: device_->DrawPolygon(points); break;
    default: device_->DrawPolyline(points); break;
  }
}

// Walks points and type bytes side by side, drawing each segment from the current position and
// moving the position to its end. An entry that is neither a move, a line nor a curve is passed
// over.
void EmfPlayer::PlayPolyDraw(EmfRecordReader& reader, bool shortPoints) {
  reader.ReadRectL();
  const int32_t count = reader.I32();
  // The points and their type bytes together must lie inside the record.
  const size_t n = reader.CheckedCount(count, (shortPoints ? 4 : 8) + 1);
  const std::vector<PointF> points = shortPoints ? reader.ReadPointSArray(count) : reader.ReadPointLArray(count);
  const std::vector<int32_t> types = reader.ReadPointTypes(count);
  DeviceContextState& dc = Dc();
  for (size_t i = 0; i < n; ++i) {
    const int32_t t = types[i];
    if ((t & 6) == 6) {
      dc.currentPosition = points[i];
    } else if ((t & 2) != 0) {
      device_->LineTo(points[i]);
      dc.currentPosition = points[i];
      if ((t & 1) != 0) dc.PathBracket().CloseFigure();
    } else if ((t & 4) != 0) {
      // A curve uses three entries, two control points and the end. With n = 5 the last one may
      // start at index 2; starting at 3 would read past the points.
      if (i + 2 >= n) throw IndexOutOfRangeException();
      const PointF curve[] = {dc.currentPosition, points[i], points[i + 1], points[i + 2]};
      device_->DrawPolyBezier(curve);
      // Now i names the curve's end point, whose type byte holds the closing bit. A curve starting
      // at 3 uses entries 3 to 5, and the loop's own step goes on to 6.
      i += 2;
      dc.currentPosition = points[i];
      if ((types[i] & 1) != 0) dc.PathBracket().CloseFigure();
    }
  }
}

// Chooses a pen or a brush by the type, then draws the region's rectangles with it; at most one of
// the two is set. The fields of each type stand before the region data, so they must be read or
// skipped in full before ReadEmf.
void EmfPlayer::PlayRegion(uint32_t type, EmfRecordReader& reader) {
  reader.ReadRectL();
  reader.Skip(4);  // region-data size
  DeviceContextState& dc = Dc();
  std::shared_ptr<imaging::DrPen> pen;
  std::shared_ptr<imaging::DrBrush> brush;
  if (type == 71) {
    brush = dc.GetBrush(reader.I32());
  } else if (type == 72) {
    std::shared_ptr<imaging::DrBrush> frame = dc.GetBrush(reader.I32());
    const int32_t width = reader.I32();
    reader.Skip(4);  // height
    // The pen has a single width, so the stored width serves for both directions. If the handle
    // yields no brush, pen and brush both stay null.
    if (frame != nullptr) pen = std::make_shared<imaging::DrPen>(frame, static_cast<float>(width));
  } else if (type == 73) {
    pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(DrColor::Black()), 1.0f);
  } else {
    brush = dc.SelectedDrawingBrush();
  }
  GdiRegion region;
  region.ReadEmf(reader);
  device_->DrawRectangles(region.rectangles, std::move(pen), std::move(brush));
}

void EmfPlayer::PlayExtSelectClipRegion(EmfRecordReader& reader) {
  const int32_t size = reader.I32();
  const int32_t mode = reader.I32();
  GdiClipState& clip = Dc().Clip();
  // Without region data there is nothing to combine: mode 5 then removes the clip, and the other
  // modes leave it as it is.
  if (size == 0) {
    if (mode == 5) clip.ResetClip();
    return;
  }
  const std::unique_ptr<ClipRegion> region = imaging::RegionDataConverter::ReadRegionData(reader);
  clip.Combine(*region, mode);
}

// Reads count characters from where the reader stands, so the caller seeks to the string first.
// The order of the tests matters: glyph indices come first, whatever the record type, then the
// 8-bit types 83 and 96, then the SmallChars option, and what is left is UTF-16.
std::u16string EmfPlayer::ReadText(uint32_t type, EmfRecordReader& reader, int32_t count, int32_t options) {
  if ((options & TextOption::GlyphIndex) != 0) return GlyphsToText(Dc(), reader.ReadInt16Array(count));
  // An 8-bit string is in the code page of the selected font, as gnuplot's
  // EXTTEXTOUTA records are.
  if (type == kExtTextOutA || type == 96) {
    const auto bytes = reader.Bytes(reader.CheckedCount(count, 1));
    return Dc().Font()->Decoder().DecodeText(bytes);
  }
  if ((options & TextOption::SmallChars) != 0) return reader.ReadAnsiString(count);
  return reader.ReadUnicodeString(count);
}

// Reads the part in front of the text; the record's one EMRTEXT follows at the reader's position.
void EmfPlayer::PlayExtTextOut(uint32_t type, EmfRecordReader& reader) {
  reader.ReadRectL();
  const int32_t graphicsMode = static_cast<int32_t>(reader.U32());
  const float xScale = reader.F32();
  const float yScale = reader.F32();
  PlayEmrText(type, reader, graphicsMode, xScale, yScale);
}

void EmfPlayer::PlayPolyTextOut(uint32_t type, EmfRecordReader& reader) {
  reader.ReadRectL();
  const int32_t graphicsMode = static_cast<int32_t>(reader.U32());
  const float xScale = reader.F32();
  const float yScale = reader.F32();
  const size_t count = reader.CheckedCount(reader.I32(), kEmrTextSize);
  // Strings may share one offset; their bytes together may not exceed the
  // record, or a small record would draw its one string a million times.
  const uint64_t entries = reader.Position();
  // Type 96 counts 8-bit characters, type 97 16-bit ones.
  const uint64_t unit = type == 96 ? 1 : 2;
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    // The character count lies 8 bytes into an EMRTEXT, after the reference point. It is fetched
    // by position, so that the sum is known before the first string is drawn.
    const int32_t chars = reader.I32At(entries + i * kEmrTextSize + 8);
    // A negative count would become a huge number in the unsigned sum.
    if (chars < 0) throw OverflowException();
    total += static_cast<uint64_t>(chars) * unit;
    // Tested at each entry: in a 200-byte record of type 97, strings of 60 and 50 characters add
    // up to 120 and then 220 bytes, and the second one fails.
    if (total > reader.Size()) reader.Fail("strings larger than the record");
  }
  for (size_t i = 0; i < count; ++i) {
    // Playing an entry moves the reader to its string and advances, so each pass seeks its own
    // entry; the third begins 80 bytes after the first.
    reader.Seek(entries + i * kEmrTextSize);
    PlayEmrText(type, reader, graphicsMode, xScale, yScale);
  }
}

void EmfPlayer::PlayEmrText(uint32_t type, EmfRecordReader& reader, int32_t graphicsMode, float xScale,
                            float yScale) {
  // The reads down to offDx cover the 40 bytes of an EMRTEXT: 8 for the point, 12 for count,
  // offset and options, 16 for the rectangle and 4 for the offset of the advances.
  const PointF reference = reader.ReadPointL();
  const int32_t chars = reader.I32();
  const int32_t offString = reader.I32();
  const int32_t options = reader.I32();
  const RectangleF rectangle = reader.ReadRectL();
  const int32_t offDx = reader.I32();
  // The lowest offset at which advances are accepted, so that they cannot overlap the fields just
  // read.
  const uint64_t textEnd = reader.Position();
  // Tested before the casts to unsigned, which would turn a negative offset into a huge one.
  if (chars < 0 || offString < 0) throw OverflowException();
  reader.Seek(static_cast<uint64_t>(offString));
  std::u16string text = ReadText(type, reader, chars, options);

  // Advances only where the whole dx array lies inside the record after the
  // EMRTEXT; an offset of 0 (gnuplot's) or a short array leaves the measuring
  // to the device.
  std::optional<std::vector<PointF>> advances;
  // With Pdy an entry holds a horizontal and a vertical advance, otherwise only the horizontal
  // one.
  const uint64_t entrySize = (options & TextOption::Pdy) != 0 ? 8 : 4;
  // Two entries for a code point above U+FFFF: one per UTF-16 unit.
  const auto entries = static_cast<int64_t>(text.size());
  // Worked out in 64 bits, so the sum cannot wrap. Five units at 4 bytes need 20: in a 100-byte
  // record an offset of 80 is accepted and 84 is not.
  if (offDx > 0 && static_cast<uint64_t>(offDx) >= textEnd &&
      static_cast<uint64_t>(offDx) + static_cast<uint64_t>(entries) * entrySize <= reader.Size()) {
    reader.Seek(static_cast<uint64_t>(offDx));
    std::vector<PointF> list;
    list.reserve(CodePointCount(text));
    for (size_t i = 0; i < text.size(); ++i) {
      // The two entries of a surrogate pair are added into one advance, so the list has one item
      // per code point: entries of 7 and 0 give 7.
      const int parts = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
      PointF advance;
      for (int p = 0; p < parts; ++p) {
        advance.x += static_cast<float>(reader.I32());
        if (entrySize == 8) advance.y += static_cast<float>(reader.I32());
      }
      // Steps over the second half of a pair, whose entry has been read already.
      i += static_cast<size_t>(parts - 1);
      list.push_back(advance);
    }
    advances = std::move(list);
  }
  DrawTextRun(std::move(text), std::move(advances), options, rectangle, graphicsMode, reference, xScale, yScale);
}

// Reads a text record that has no EMRTEXT and no offsets: its string follows the fixed fields
// directly.
void EmfPlayer::PlaySmallTextOut(EmfRecordReader& reader) {
  const int32_t x = reader.I32();
  const int32_t y = reader.I32();
  const int32_t chars = reader.I32();
  const int32_t options = reader.I32();
  const int32_t graphicsMode = reader.I32();
  const float xScale = reader.F32();
  const float yScale = reader.F32();
  RectangleF rectangle;
  // The rectangle is stored only when NoRect is clear. Reading it regardless would take the first
  // 16 bytes of the string for its edges.
  if ((options & TextOption::NoRect) == 0) rectangle = reader.ReadRectL();
  std::u16string text = ReadText(kSmallTextOut, reader, chars, options);
  // No advances are read for this record, so the device gets a null pointer for them.
  DrawTextRun(std::move(text), std::nullopt, options, rectangle, graphicsMode,
              {static_cast<float>(x), static_cast<float>(y)}, xScale, yScale);
}

void EmfPlayer::DrawTextRun(std::u16string text, std::optional<std::vector<PointF>> advances, int32_t options,
                            const RectangleF& rectangle, int32_t graphicsMode, PointF reference, float xScale,
                            float yScale) {
  if ((options & TextOption::RtlReading) != 0) {
    // Text and advances are reversed together. Both go by code points, which keeps each advance
    // with its own character.
    text = ReverseByCodePoints(text);
    if (advances) std::reverse(advances->begin(), advances->end());
  }
  // The background goes first, since filling it later would cover the text.
  if ((options & TextOption::Opaque) != 0) device_->FillBackgroundRectangle(rectangle);
  std::shared_ptr<imaging::PathNode> clip;
  if ((options & TextOption::Clipped) != 0) clip = imaging::PathNode::FromRectangle(rectangle);
  // The pointer leads into this method's own parameter, so it is good only for the length of the
  // call. Without the Clipped option the clip is null.
  device_->DrawText(text, advances ? &*advances : nullptr, graphicsMode, std::move(clip), reference, xScale, yScale);
}

// Decides by the raster operation whether the source image, a brush fill or nothing is drawn. The
// caller must have read all fixed fields, because the DIB is read from the same reader.
void EmfPlayer::Blit(uint32_t operation, const DrMatrix& transform, EmfRecordReader& reader, uint32_t headerSize,
                     uint32_t bitsSize, const RectangleF& source, const RectangleF& destination) {
  const bool hasBits = bitsSize > 0;
  // Called only in the branches that draw the source, so a pattern fill decodes no image and uses
  // none of the pixel budget.
  auto image = [&] {
    return ToImageBytes(DibRecordReader::ReadDib(reader, headerSize, bitsSize, device_->Context().Pixels()));
  };
  if (operation == RasterOp::SrcCopy) {
    if (hasBits) device_->DrawImageTransformed(transform, image(), source, destination);
  } else if (RasterOp::CombinesInEmf(operation)) {
    if (!hasBits) return;
    if (rasterOperations_) {
      device_->BlitWithRasterOperation(image(), static_cast<int32_t>(operation), source, destination);
      // Asked after the call, as the budget can run out during the combination itself; the
      // operation then counts as not supported.
      if (device_->Context().TakeRasterBudgetExceeded()) ReportRasterOperation(operation);
    } else {
      // With raster operations turned off the source is copied as it is, and the report marks the
      // result as failed.
      device_->DrawImageTransformed(transform, image(), source, destination);
      ReportRasterOperation(operation);
    }
  } else if (operation == RasterOp::PatCopy) {
    device_->FillRectangle(destination);
  } else if (operation == RasterOp::PatInvert || operation == RasterOp::DstInvertPat) {
    // A plain fill stands in for an operation that also depends on what is already drawn, hence
    // the report after it.
    device_->FillRectangle(destination);
    ReportRasterOperation(operation);
  } else if (operation != RasterOp::Destination) {
    ReportRasterOperation(operation);
  }
}

void EmfPlayer::PlayBitBlt(EmfRecordReader& reader, bool stretch) {
  reader.ReadRectL();
  const RectangleF destination = ReadOriginAndSize(reader);
  const uint32_t operation = reader.U32();
  const float xSrc = static_cast<float>(reader.I32()), ySrc = static_cast<float>(reader.I32());
  const BlitSource blit = ReadBlitSource(reader);
  // BitBlt stores no source size, so the destination's serves: a 200 x 100 target takes 200 x 100
  // from the source. StretchBlt stores its own size after the blit source, and it has to be read
  // before Blit reaches the DIB.
  RectangleF source{xSrc, ySrc, destination.width, destination.height};
  if (stretch) {
    source.width = static_cast<float>(reader.I32());
    source.height = static_cast<float>(reader.I32());
  }
  Blit(operation, blit.transform, reader, blit.headerSize, blit.bitsSize, source, destination);
}

void EmfPlayer::PlayStretchDibits(EmfRecordReader& reader) {
  reader.ReadRectL();
  // The destination is split in the record: its origin comes before the source rectangle, its size
  // only after the operation.
  const float xDest = static_cast<float>(reader.I32()), yDest = static_cast<float>(reader.I32());
  const RectangleF source = ReadOriginAndSize(reader);
  reader.Skip(4);  // offBmiSrc
  const uint32_t headerSize = reader.U32();
  reader.Skip(4);  // offBitsSrc
  const uint32_t bitsSize = reader.U32();
  reader.Skip(4);  // UsageSrc
  const uint32_t operation = reader.U32();
  const float cxDest = static_cast<float>(reader.I32()), cyDest = static_cast<float>(reader.I32());
  // This record holds no source transform, so a default matrix is passed.
  Blit(operation, DrMatrix(), reader, headerSize, bitsSize, source, {xDest, yDest, cxDest, cyDest});
}

void EmfPlayer::PlayAlphaBlend(EmfRecordReader& reader) {
  reader.ReadRectL();
  const RectangleF destination = ReadOriginAndSize(reader);
  reader.Skip(2);  // BlendOperation, BlendFlags
  const uint8_t constantAlpha = reader.U8();
  const uint8_t alphaFormat = reader.U8();
  const float xSrc = static_cast<float>(reader.I32()), ySrc = static_cast<float>(reader.I32());
  const BlitSource blit = ReadBlitSource(reader);
  // Read before the DIB, since these are the last fixed fields of the record.
  const float cxSrc = static_cast<float>(reader.I32()), cySrc = static_cast<float>(reader.I32());
  PixelBudget& budget = device_->Context().Pixels();
  // An alpha format of 1 means that the pixels carry their own alpha.
  ImageBytes image =
      ToImageBytes(DibRecordReader::ReadDib(reader, blit.headerSize, blit.bitsSize, budget, alphaFormat == 1));
  // Without an image there is nothing to blend, and WithConstantAlpha could not take the null.
  if (image == nullptr) return;
  // At 255 the factor would be 1, so decoding the image and encoding it again is spared.
  if (constantAlpha != 255) image = WithConstantAlpha(image, constantAlpha);
  device_->DrawImageTransformed(blit.transform, std::move(image), {xSrc, ySrc, cxSrc, cySrc}, destination);
}

void EmfPlayer::PlayGradientFill(EmfRecordReader& reader) {
  reader.ReadRectL();
  const int32_t vertexCount = reader.I32();
  const int32_t meshCount = reader.I32();
  const int32_t mode = reader.I32();
  // The vertices stand before the mesh in the record, so they must be read first; the mesh is read
  // from where they end.
  const GradientVertices vertices = GradientFill::ReadVertices(reader, vertexCount);
  const std::unique_ptr<GradientFill> fill = GradientFill::ForMode(mode);
  fill->ReadMesh(reader, meshCount);
  // The nodes need the mesh as well as the vertices' points and colours, so they are built once
  // both have been read.
  device_->AddNode(fill->BuildNodes(vertices.points, vertices.colors));
}

}  // namespace nelto::metafile
