/*
 * Reads WMF records one after another and turns each into a change of the device context, a new
 * table object or a drawing call. Process picks the device, PlayAll walks the records and
 * PlayRecord dispatches on the function number, with text and bitmap records handled by methods of
 * their own. The handlers share device_, which is set only while Process runs, so none of them may
 * be called outside it. MeasureBounds takes the same path with a scanner in place of the scene
 * device and brings its result back in extent_.
 */
#include "metafile/players/wmf_player.h"

#include <array>
#include <cmath>

#include "drawing/regions/clip_region.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "foundation/exception.h"
#include "metafile/gdi/dib_record_reader.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_region.h"
#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/players/wmf_size_scanner.h"
#include "metafile/playback/metafile_record_names.h"
#include "metafile/players/player_helpers.h"

namespace nelto::metafile {

namespace {

using imaging::DrColor;

struct TextOption {
  static constexpr int32_t Opaque = 0x2, Clipped = 0x4, GlyphIndex = 0x10, Pdy = 0x2000;
};

constexpr int32_t kSrcCopy = 0x00CC0020, kPatCopy = 0x00F00021, kPatInvert = 0x005A0049, kDstInvertPat = 0x00A000C9,
                  kDestination = 0x00AA0029;

// These records are skipped with a warning that names them; other records without a case are
// skipped silently.
bool IsNamedSkip(int32_t function) {
  switch (function) {
    case 0x0035: case 0x0037: case 0x0105: case 0x0107: case 0x0139: case 0x0149: case 0x020A: case 0x0231:
    case 0x0234: case 0x0419: case 0x0436: case 0x0548: case 0x0D33:
      return true;
    default:
      return false;
  }
}

// An unweighted sum from 0 to 765, good only for comparing two entries; the byte order does not
// matter.
int32_t Brightness(std::span<const uint8_t> bgr) { return bgr[0] + bgr[1] + bgr[2]; }

// The playback context over the device given and its disposal on every road.
class DevicePlayback {
 public:
  // Initialize runs here, so the device is ready before the first record plays.
  explicit DevicePlayback(std::unique_ptr<GdiDevice> device) : device_(std::move(device)) { device_->Initialize(); }
  ~DevicePlayback() { device_->Dispose(); }
  DevicePlayback(const DevicePlayback&) = delete;
  DevicePlayback& operator=(const DevicePlayback&) = delete;
  GdiDevice& Device() const { return *device_; }

 private:
  std::unique_ptr<GdiDevice> device_;
};

}  // namespace

std::shared_ptr<GroupNode> WmfPlayer::Process() {
  std::unique_ptr<PlaybackContext> context =
      std::make_unique<PlaybackContext>(Metafile(), false, Scope().FontSource());
  if (measuring_) {
    auto scanner = std::make_unique<WmfSizeScanner>(std::move(context));
    // The typed reference is taken before ownership moves to playback, which keeps the device
    // alive to the end of the block; Extent and RootGroup are reached through it.
    WmfSizeScanner& device = *scanner;
    const DevicePlayback playback(std::move(scanner));
    device_ = &device;
    // What was measured before a failure still counts.
    struct Keep {
      WmfPlayer& player;
      WmfSizeScanner& device;
      // keep is declared after playback and so destroyed before it: the extent is read before the
      // scanner is disposed, also when an exception leaves PlayAll.
      ~Keep() {
        player.extent_ = device.Extent();
        player.device_ = nullptr;
      }
    } keep{*this, device};
    PlayAll();
    // Measuring yields no tree; MeasureBounds reads extent_ instead.
    return nullptr;
  }
  auto scene = std::make_unique<GdiSceneDevice>(std::move(context));
  GdiSceneDevice& device = *scene;
  const DevicePlayback playback(std::move(scene));
  device_ = &device;
  PlayAll();
  device_ = nullptr;
  // The returned pointer is made before playback goes out of scope, so the root group is fetched
  // from a device not yet disposed.
  return device.RootGroup();
}

// The flag sends Process to the size scanner for this one run and is cleared again, so that a
// later run builds a scene.
RectangleF WmfPlayer::MeasureBounds() {
  measuring_ = true;
  // Ordinary playback records the window extent too, so a value from an earlier run must not carry
  // over.
  firstWindowExtent_ = {};
  Run(false, false);
  measuring_ = false;
  if (firstWindowExtent_.width != 0 || firstWindowExtent_.height != 0) {
    // A window extent of (-800, 600) gives (0, 0, 800, 600): the sign only tells the direction of
    // the axis. One side other than zero is enough to prefer it to the measured extent.
    return {0, 0, std::abs(firstWindowExtent_.width), std::abs(firstWindowExtent_.height)};
  }
  return extent_;
}

// The loop ends quietly at the end of the data, at a record that does not fit, when PlayRecord
// returns false, or after a failure if the scope's user wants to stop on errors.
void WmfPlayer::PlayAll() {
  WmfRecordReader metafile{BoundedReader(Metafile().Data())};
  metafile.Seek(static_cast<uint64_t>(Metafile().HeaderEnd()));
  WmfRecordHeader header(metafile);
  while (!metafile.AtEnd()) {
    if (Scope().Failed() && StopOnError()) return;
    // A record starts with 6 bytes, its size and its function; a shorter tail cannot hold another
    // one.
    if (metafile.Remaining() < 6) return;
    header.Read();
    const int64_t parameters = header.SizeBytes() - 6;
    // A declared size of 10 bytes leaves 4 for parameters. A size below 6 comes out negative and
    // ends the loop, as does one that reaches past the data; otherwise the seek below could stand
    // still or go back.
    if (parameters < 0 || static_cast<uint64_t>(parameters) > metafile.Remaining()) return;
    WmfRecordReader record = header.RecordReader();
    if (!PlayRecord(header, record)) return;
    // The position comes from the record's size, not from what was read, so a case in PlayRecord
    // may leave parameters unread.
    metafile.Seek(static_cast<uint64_t>(header.RecordEnd()));
  }
}

// Throws when the handle's object is not a region, so the callers can use the result unchecked.
// The table owns the region; the reference must not outlive its entry there.
GdiRegion& WmfPlayer::RegionAt(int32_t handle) const {
  auto* region = dynamic_cast<GdiRegion*>(Dc().Objects().Get(handle));
  if (region == nullptr) throw InvalidCastException();
  return *region;
}

void WmfPlayer::ReportNotSupported(int32_t operation) {
  GetWarningSink().ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                                u"The raster operation {0} is not supported.",
                                MetafileRecordNames::RasterOpName(operation));
}

// Each case reads its parameters in the order they are stored, so swapping two reads changes their
// meaning. Only function 0 ends playback; any other record returns true, whether or not it had an
// effect.
bool WmfPlayer::PlayRecord(const WmfRecordHeader& header, WmfRecordReader& reader) {
  DeviceContextState& dc = Dc();
  MapModeMapper& mapper = dc.Mapper();
  GdiObjectTable& objects = dc.Objects();
  GdiDevice& device = *device_;
  const int32_t function = header.Function();
  switch (function) {
    case 0x0000: return false;
    case 0x001E: device.Context().Save(); break;
    case 0x0127: device.Context().Restore(); break;
    // WMF objects get their handles in order of creation. This default pen fills an entry, so that
    // the objects created after it keep the handles the file expects.
    case 0x00F7: objects.Add(std::make_shared<GdiPen>()); break;
    case 0x0102: dc.backgroundMode = reader.I16(); break;
    case 0x0103: mapper.SetMapMode(reader.I16()); break;
    case 0x0104: dc.SetForegroundMix(reader.U16()); break;
    case 0x0106: dc.polygonFillMode = reader.U16(); break;
    case 0x0108: dc.characterExtra = reader.I16(); break;
    case 0x012A: {
      // The outline is always black and 1 wide, whatever pen is selected.
      auto pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(DrColor::Black()), 1.0f);
      device.DrawRectangles(RegionAt(reader.U16()).rectangles, std::move(pen), nullptr);
      break;
    }
    case 0x012B: device.DrawRectangles(RegionAt(reader.U16()).rectangles, nullptr, dc.SelectedDrawingBrush()); break;
    case 0x012C: {
      // Unlike RegionAt, this leaves the clip alone when the object is not a region. The union
      // starts from an empty clip, so a region without rectangles is combined as an empty one.
      auto* region = dynamic_cast<GdiRegion*>(objects.Get(reader.U16()));
      if (region == nullptr) break;
      ClipRegion clip;
      clip.MakeEmpty();
      for (const RectangleF& r : region->rectangles) clip.UnionRect(r);
      dc.Clip().Combine(clip, 5);
      break;
    }
    case 0x012D: dc.SelectObject(reader.U16()); break;
    case 0x012E: dc.textAlign = reader.U16(); break;
    case 0x0142:
      // The reader gets the size of the parameters alone: a record of 46 bytes passes 40.
      objects.Add(GdiBrushReader::ReadWmfDibPatternBrush(reader, header.SizeBytes() - 6, device.Context().Pixels()));
      break;
    case 0x01F0: objects.Delete(reader.U16()); break;
    case 0x01F9: objects.Add(GdiBrushReader::ReadWmfPatternBrush(reader)); break;
    case 0x0201: dc.backgroundColor = reader.ReadColorRef(); break;
    case 0x0209: dc.textColor = reader.ReadColorRef(); break;
    case 0x020B: mapper.SetWindowOrigin(reader.ReadPoint()); break;
    case 0x020C: {
      const SizeF size = reader.ReadSize();
      mapper.SetWindowExtent(size);
      // Only the first extent that is not (0, 0) is kept, for MeasureBounds; the mapper takes
      // every one.
      if (firstWindowExtent_.width == 0 && firstWindowExtent_.height == 0) firstWindowExtent_ = size;
      break;
    }
    case 0x020D: mapper.SetViewportOrigin(reader.ReadPoint()); break;
    case 0x020E: mapper.SetViewportExtent(reader.ReadSize()); break;
    case 0x020F: mapper.OffsetWindowOrigin(reader.ReadSize()); break;
    case 0x0211: mapper.OffsetViewportOrigin(reader.ReadSize()); break;
    case 0x0213: {
      const PointF point = reader.ReadPoint();
      // The line is drawn before the position moves, because the device takes its start from
      // currentPosition; the size scanner reads it there.
      device.LineTo(point);
      dc.currentPosition = point;
      break;
    }
    case 0x0214: dc.currentPosition = reader.ReadPoint(); break;
    case 0x0220: {
      const SizeF offset = reader.ReadSize();
      dc.OffsetClip({offset.width, offset.height});
      break;
    }
    case 0x0228: {
      GdiRegion& region = RegionAt(reader.U16());
      device.DrawRectangles(region.rectangles, nullptr, dc.GetBrush(reader.U16()));
      break;
    }
    case 0x0429: {
      GdiRegion& region = RegionAt(reader.U16());
      // The region is outlined with a pen made from the brush, the record's height serving as the
      // pen's width. A null brush gives no pen.
      std::shared_ptr<imaging::DrBrush> brush = dc.GetBrush(reader.U16());
      const int16_t height = reader.I16();
      std::shared_ptr<imaging::DrPen> pen;
      if (brush != nullptr) pen = std::make_shared<imaging::DrPen>(std::move(brush), static_cast<float>(height));
      device.DrawRectangles(region.rectangles, std::move(pen), nullptr);
      break;
    }
    case 0x02FA: {
      auto pen = std::make_shared<GdiPen>();
      pen->ReadWmf(reader);
      objects.Add(std::move(pen));
      break;
    }
    case 0x02FB: {
      auto font = std::make_shared<GdiFont>(Scope().FontSource());
      font->ReadWmf(reader);
      objects.Add(std::move(font));
      break;
    }
    case 0x02FC: objects.Add(GdiBrushReader::ReadWmfBrushIndirect(reader)); break;
    case 0x06FF: {
      auto region = std::make_shared<GdiRegion>();
      region->ReadWmf(reader);
      objects.Add(std::move(region));
      break;
    }
    // The argument is read before ReadPoints runs, so the count is taken first and the points
    // after it.
    case 0x0324: device.DrawPolygon(reader.ReadPoints(reader.U16())); break;
    case 0x0325: device.DrawPolyline(reader.ReadPoints(reader.U16())); break;
    case 0x0538: device.DrawPolyPolygon(reader.ReadPolyPolygon()); break;
    case 0x0410: mapper.ScaleWindowExtent(reader.ReadScale()); break;
    case 0x0412: mapper.ScaleViewportExtent(reader.ReadScale()); break;
    case 0x0415: dc.ExcludeClipRect(reader.ReadRect()); break;
    case 0x0416: dc.IntersectClipRect(reader.ReadRect()); break;
    case 0x0418: device.DrawEllipse(reader.ReadRect()); break;
    case 0x041B: device.DrawRectangle(reader.ReadRect()); break;
    case 0x041F: {
      // The colour is stored before the point. It is read in a statement of its own because C++
      // does not fix the order in which a call's arguments are evaluated.
      const DrColor color = reader.ReadColorRef();
      device.SetPixel(reader.ReadPoint(), color);
      break;
    }
    case 0x061C: {
      // The corner size comes before the rectangle, hence the separate read.
      const SizeF corner = reader.ReadSize();
      device.DrawRoundRect(reader.ReadRect(), corner);
      break;
    }
    case 0x0817: case 0x081A: case 0x0830: {
      // The record stores the end point first, while the device calls take the start first.
      // Exchanging the two would draw the other part of the ellipse.
      const PointF end = reader.ReadPoint();
      const PointF start = reader.ReadPoint();
      const RectangleF box = reader.ReadRect();
      if (function == 0x0817) {
        device.DrawArc(box, start, end);
      } else if (function == 0x081A) {
        device.DrawPie(box, start, end);
      } else {
        device.DrawChord(box, start, end);
      }
      break;
    }
    case 0x0521: PlayTextOut(reader); break;
    case 0x0A32: PlayExtTextOut(reader); break;
    case 0x061D: {
      reader.Skip(4);  // the raster operation
      // The values are stored in reverse, height first and x last.
      const float height = reader.I16();
      const float width = reader.I16();
      const float y = reader.I16();
      const float x = reader.I16();
      device.FillRectangle({x, y, width, height});
      break;
    }
    case 0x0940: case 0x0B41: case 0x0F43: PlayBitBlt(header, reader); break;
    case 0x0626:
      reader.Skip(4);  // escape function and byte count
      break;
    default:
      if (IsNamedSkip(function)) {
        GetWarningSink().ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                                      u"The WMF record {0} is not played.", MetafileRecordNames::WmfName(function));
      }
      break;
  }
  return true;
}

// The string comes before its position here, and is padded to an even length: 5 characters take up
// 6 bytes. Without the skip the position would be read one byte off.
void WmfPlayer::PlayTextOut(WmfRecordReader& reader) {
  const uint16_t length = reader.U16();
  const auto bytes = reader.Bytes(length);
  if ((length & 1) != 0) reader.Skip(1);
  const PointF reference = reader.ReadPoint();
  DeviceContextState& dc = Dc();
  const std::u16string text = dc.Font()->Decoder().DecodeText(bytes);
  device_->DrawText(text, nullptr, 1, nullptr, reference, dc.XSign(), dc.YSign());
}

// Position, length and options come first, then an optional rectangle, the string and optional
// advances. Drawing waits until everything is read.
void WmfPlayer::PlayExtTextOut(WmfRecordReader& reader) {
  DeviceContextState& dc = Dc();
  const PointF reference = reader.ReadPoint();
  const int16_t length = reader.I16();
  const uint16_t options = reader.U16();
  RectangleF rectangle;
  // The rectangle is in the record only when one of these options is set; otherwise the string
  // follows the options directly.
  if ((options & (TextOption::Opaque | TextOption::Clipped)) != 0) rectangle = reader.ReadRectLtrb();
  std::u16string text;
  if ((options & TextOption::GlyphIndex) != 0) {
    // Here the length counts 16-bit glyph indices; in the other branch it counts bytes.
    text = GlyphsToText(dc, reader.ReadInt16Array(length));
  } else {
    const auto bytes = reader.Bytes(reader.CheckedCount(length, 1));
    // The padding byte may be absent when the string ends the record.
    if ((length & 1) != 0 && reader.Remaining() > 0) reader.Skip(1);
    text = dc.Font()->Decoder().DecodeText(bytes);
  }
  // One dx (or dx, dy) per code point, read only when the record holds all of them.
  const size_t codePoints = CodePointCount(text);
  const uint64_t entrySize = (options & TextOption::Pdy) != 0 ? 4 : 2;
  std::optional<std::vector<PointF>> advances;
  // Five code points need 10 bytes, or 20 with Pdy. If the record holds fewer, DrawText gets no
  // advances at all rather than a partial list.
  if (reader.Remaining() > 0 && reader.HasElements(codePoints, entrySize)) {
    std::vector<PointF> list(codePoints);
    for (PointF& advance : list) {
      advance.x = reader.I16();
      if (entrySize == 4) advance.y = reader.I16();
    }
    advances = std::move(list);
  }
  // The background goes down before the text, or it would cover it.
  if ((options & TextOption::Opaque) != 0) device_->FillBackgroundRectangle(rectangle);
  std::shared_ptr<imaging::PathNode> clip;
  if ((options & TextOption::Clipped) != 0) clip = imaging::PathNode::FromRectangle(rectangle);
  device_->DrawText(text, advances ? &*advances : nullptr, 1, std::move(clip), reference, dc.XSign(), dc.YSign());
}

// A two-colour bitmap gets a new colour table from the device context and is built as a BMP file;
// any other is read as it stands. In both cases the rest of the record counts as bitmap data, so
// the reader must stand on the bitmap's header.
ImageBytes WmfPlayer::ReadBitmap(WmfRecordReader& reader) {
  PixelBudget& budget = device_->Context().Pixels();
  const imaging::BitmapInfoHeader header = DibRecordReader::PeekHeader(reader);
  // Zero colours used means the full table, which is 2 entries for 1 bit. For other depths the 0
  // stays, as only the monochrome test below uses the value.
  const uint32_t colors = header.colorsUsed == 0 ? (header.bitCount == 1 ? 2u : 0u) : header.colorsUsed;
  // The 8 bytes are two table entries of 4 bytes each: a header of 40 bytes needs 48 in the
  // record.
  if (header.bitCount == 1 && colors == 2 && header.headerSize >= 12 &&
      reader.Has(uint64_t{header.headerSize} + 8)) {
    // A monochrome bitmap takes the text and background colours, the
    // brighter one where its own table has the brighter entry.
    const uint64_t tableAt = reader.Position() + header.headerSize;
    const auto table = reader.Slice(tableAt, 8);
    // A table of black, then white compares 765 with 0, so the first entry takes the text colour
    // and the second the background colour. With equal entries the first takes the background
    // colour.
    const bool secondBrighter = Brightness(table.subspan(4, 3)) > Brightness(table.subspan(0, 3));
    const DeviceContextState& dc = Dc();
    const DrColor first = secondBrighter ? dc.textColor : dc.backgroundColor;
    const DrColor second = secondBrighter ? dc.backgroundColor : dc.textColor;
    // Shifts of 0, 8 and 16 give blue, green and red, the order of a DIB colour table: 0xFF102030
    // is written as 30 20 10 00.
    auto byte = [](DrColor c, int shift) { return static_cast<uint8_t>(static_cast<uint32_t>(c.Argb()) >> shift); };
    const std::array<uint8_t, 8> colorTable = {byte(first, 0),  byte(first, 8),  byte(first, 16),  0,
                                               byte(second, 0), byte(second, 8), byte(second, 16), 0};
    // Skips the table just replaced, so that what remains is the pixel data.
    reader.Seek(tableAt + 8);
    const auto bits = static_cast<int64_t>(reader.Remaining());
    return ToImageBytes(DibRecordReader::BuildBmpFile(header, colorTable, reader, bits, budget));
  }
  return ToImageBytes(DibRecordReader::ReadPackedDib(reader, static_cast<int64_t>(reader.Remaining()), budget));
}

// Three record layouts are brought to one source and one destination rectangle, and the raster
// operation then decides what is drawn. The bitmap comes last in the record, so ReadBitmap may run
// only after both rectangles are read.
void WmfPlayer::PlayBitBlt(const WmfRecordHeader& header, WmfRecordReader& reader) {
  const int32_t function = header.Function();
  const int64_t words = header.SizeBytes() / 2;
  const int32_t operation = static_cast<int32_t>(reader.U32());
  RectangleF source;
  bool hasBitmap = true;
  if (function == 0x0F43) {
    reader.Skip(2);  // ColorUsage
    source.height = reader.I16();
    source.width = reader.I16();
    source.y = reader.I16();
    source.x = reader.I16();
  } else if (function == 0x0940) {
    // Without a bitmap the record is exactly 12 words: 3 of header, 2 of operation, 2 of source
    // position, 1 skipped and 4 of destination.
    hasBitmap = words != 12;
    source.y = reader.I16();
    source.x = reader.I16();
    if (!hasBitmap) reader.Skip(2);
  } else {
    // For 0x0B41 this is 11 + 3 = 14 words, the two more being the source's height and width.
    hasBitmap = words != ((function >> 8) + 3);
    source.height = reader.I16();
    source.width = reader.I16();
    source.y = reader.I16();
    source.x = reader.I16();
    if (!hasBitmap) reader.Skip(2);
  }
  RectangleF destination;
  destination.height = reader.I16();
  destination.width = reader.I16();
  destination.y = reader.I16();
  destination.x = reader.I16();
  if (function == 0x0940) {
    // This layout stores no source size; the bitmap is copied at the destination's size, unscaled.
    source.width = destination.width;
    source.height = destination.height;
  }
  switch (operation) {
    case kSrcCopy:
      if (hasBitmap) {
        device_->DrawImage(ReadBitmap(reader), source, destination);
      } else {
        ReportNotSupported(operation);
      }
      return;
    case kPatCopy:
      device_->FillRectangle(destination);
      return;
    case kPatInvert:
    case kDstInvertPat:
      // The plain fill stands in for the operation, and the warning says that it was not carried
      // out.
      device_->FillRectangle(destination);
      ReportNotSupported(operation);
      return;
    case kDestination:
      return;
    default:
      break;
  }
  if (!RasterOperation::IsCombining(operation)) {
    ReportNotSupported(operation);
    return;
  }
  if (RasterOperations()) {
    if (hasBitmap) {
      device_->BlitWithRasterOperation(ReadBitmap(reader), operation, source, destination);
      // A blit that exceeds the raster budget marks the whole scope as failed, and PlayAll checks
      // that before the next record.
      if (device_->Context().TakeRasterBudgetExceeded()) {
        ReportNotSupported(operation);
        Scope().SetFailed(true);
      }
    } else {
      ReportNotSupported(operation);
    }
    return;
  }
  // With raster operations turned off the bitmap is drawn as a plain copy, and the warning tells
  // that the result is approximate.
  if (hasBitmap) device_->DrawImage(ReadBitmap(reader), source, destination);
  ReportNotSupported(operation);
}

}  // namespace nelto::metafile
