/*
 * Plays the EMF+ records inside metafile comments, adding nodes to the current layer and changing
 * the graphics state. PlayComment walks the records of one comment and passes each to PlayRecord,
 * which reads the data in field order and acts on the shared context. Fill records first load
 * their brush into the drawing context, while outline records name a pen by id; FillOrDraw applies
 * one or the other to simple shapes. Drawing records look up objects that earlier Object records
 * stored, and these last, like the graphics state, from one comment to the next.
 */
#include "metafile/emfplus/emf_plus_player.h"

#include <algorithm>
#include <string>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"
#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/sized_font.h"
#include "foundation/exception.h"
#include "foundation/unicode/utf32.h"
#include "metafile/emfplus/emf_plus_drawing_helper.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/emfplus/emf_plus_path.h"
#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/gdi/gdi_shape_builder.h"
#include "metafile/playback/metafile_record_names.h"

namespace nelto::metafile {

using imaging::PathNode;

namespace {

// Record types.
struct PlusRecord {
  static constexpr int32_t Header = 0x4001, EndOfFile = 0x4002, Comment = 0x4003, GetDC = 0x4004,
                           MultiFormatEnd = 0x4007, Object = 0x4008, Clear = 0x4009, FillRects = 0x400A,
                           DrawRects = 0x400B, FillPolygon = 0x400C, DrawLines = 0x400D, FillEllipse = 0x400E,
                           DrawEllipse = 0x400F, FillPie = 0x4010, DrawPie = 0x4011, DrawArc = 0x4012,
                           FillRegion = 0x4013, FillPath = 0x4014, DrawPath = 0x4015, FillClosedCurve = 0x4016,
                           DrawClosedCurve = 0x4017, DrawCurve = 0x4018, DrawBeziers = 0x4019, DrawImage = 0x401A,
                           DrawImagePoints = 0x401B, DrawString = 0x401C, SetRenderingOrigin = 0x401D,
                           SetCompositingQuality = 0x4024, Save = 0x4025, Restore = 0x4026,
                           BeginContainer = 0x4027, BeginContainerNoParams = 0x4028, EndContainer = 0x4029,
                           SetWorldTransform = 0x402A, ResetWorldTransform = 0x402B,
                           MultiplyWorldTransform = 0x402C, TranslateWorldTransform = 0x402D,
                           ScaleWorldTransform = 0x402E, RotateWorldTransform = 0x402F, SetPageTransform = 0x4030,
                           ResetClip = 0x4031, SetClipRect = 0x4032, SetClipPath = 0x4033,
                           SetClipRegion = 0x4034, OffsetClip = 0x4035, DrawDriverString = 0x4036,
                           SerializableObject = 0x4038, SetTSClip = 0x403A;
};

// Bit 0x2000 has two names because its meaning depends on the record: closed in DrawLines, winding
// in FillClosedCurve, append in the world transform records.
constexpr uint16_t kCompressed = 0x4000, kClosedOrWinding = 0x2000, kAppend = 0x2000;
// Every rectangle of a FillRects record is two words at least.
constexpr uint64_t kSmallestRect = 8;

}  // namespace

EmfPlusPlayer::EmfPlusPlayer(EmfPlusPlaybackContext& context)
    : context_(context), drawingContext_(context.Objects()), helper_(context), objectTable_(context) {}

// Plays one comment. Nothing here catches an error thrown by a record, so such an error also
// leaves the rest of the comment unplayed.
void EmfPlusPlayer::PlayComment(EmfRecordReader& comment, bool stopOnError, bool rasterOperations) {
  if (comment.Remaining() < 4) return;
  const int32_t dataSize = comment.I32();
  // Comments with another identifier belong to someone else and are left without a warning. The
  // size must cover at least the identifier, which also keeps the subtraction below from wrapping.
  if (dataSize < 4 || comment.Remaining() < 4 || comment.U32() != kEmfPlusIdentifier) return;
  // The comment's size counts the four identifier bytes already read: a size of 40 leaves 36 bytes
  // of records. A size larger than the data is cut to the end of the reader.
  const uint64_t commentEnd =
      std::min<uint64_t>(comment.Position() + static_cast<uint64_t>(dataSize) - 4, comment.Size());
  getDcSeen_ = false;
  rasterOperations_ = rasterOperations;
  while (comment.Position() < commentEnd) {
    // The failed flag stays with the scope, so once it is set later comments stop here too, before
    // their first record.
    if (stopOnError && context_.Scope().Failed()) break;
    // The header is twelve bytes; fewer left in the comment end it.
    if (commentEnd - comment.Position() < EmfPlusRecord::kHeaderSize) break;
    record_.Read(comment, commentEnd);
    // Type, flags and size alone take eight bytes, so a smaller size gives no usable place for the
    // next record and the rest of the comment is dropped.
    if (record_.Size < 8) break;
    if (!PlayRecord()) break;
    if (record_.End >= commentEnd) break;
    // The next record is found from this record's end, not from where reading stopped, so a
    // handler may return early or leave fields unread.
    comment.Seek(record_.End);
  }
}

// The compressed form is four 16-bit integers, 8 bytes against 16 for floats. The declarators are
// evaluated from left to right, which keeps the reads in field order.
RectangleF EmfPlusPlayer::ReadRect() {
  EmfRecordReader& r = record_.Reader;
  if ((record_.Flags & kCompressed) != 0) {
    const float x = r.I16(), y = r.I16(), w = r.I16(), h = r.I16();
    return {x, y, w, h};
  }
  return r.ReadRectF();
}

// Takes the point form from the record's flags, so it suits only records whose flags use the bits
// of EmfPlusPointFlags.
std::vector<PointF> EmfPlusPlayer::ReadPoints(int64_t count) {
  EmfPlusPath path(record_.Reader, context_.Scope());
  return path.ReadPoints(count, record_.Flags);
}

// Finishes a shape and adds it to the layer, with the brush in the drawing context or with the pen
// the record's flags name, never both. Callers ask for lineEnds for polygons, lines, Béziers and
// open curves, but not for ellipses, pies, arcs or closed curves. A null node adds nothing.
void EmfPlusPlayer::FillOrDraw(std::shared_ptr<PathNode> node, bool fill, bool lineEnds) {
  if (node == nullptr) return;
  EmfPlusDrawingHelper& helper = helper_;
  if (fill) {
    // The brush must have been read into the drawing context by the caller before this point.
    helper.SetBrush(*node, &drawingContext_);
    helper.SetPen(*node, EmfPlusDrawingHelper::kNoPen);
  } else {
    node->brush = nullptr;
    helper.SetPen(*node, record_.ObjectId());
  }
  context_.StateStack().Layer().AddNode(lineEnds ? helper.ApplyLineEnds(std::move(node)) : std::move(node));
}

// Returns false only for EndOfFile, which ends the current comment; a later comment is still
// played.
bool EmfPlusPlayer::PlayRecord() {
  // ReadRect and ReadPoints use this same reader, so calls to them and to r can be mixed as long
  // as they follow the field order.
  EmfRecordReader& r = record_.Reader;
  EmfPlusStateStack& state = context_.StateStack();
  EmfPlusDrawingHelper& helper = helper_;
  const uint16_t flags = record_.Flags;
  const int32_t id = record_.ObjectId();
  switch (record_.Type) {
    case PlusRecord::Header:
      r.U32();  // version
      r.U32();  // flags
      context_.Units().DpiX = r.U32();
      context_.Units().DpiY = r.U32();
      return true;
    case PlusRecord::EndOfFile: return false;
    case PlusRecord::GetDC: getDcSeen_ = true; return true;
    // The table keeps its pending bytes between calls, so the pieces of one object may lie in
    // different comments.
    case PlusRecord::Object: objectTable_.PlayObject(flags, record_.DataSize, r); return true;
    case PlusRecord::Clear: state.Layer().Reset(r.ReadArgb()); return true;
    case PlusRecord::FillRects:
    case PlusRecord::DrawRects: {
      const bool fill = record_.Type == PlusRecord::FillRects;
      // The brush field is the first in the data, so it has to be read before the count.
      if (fill) drawingContext_.ReadBrushField(r, flags);
      // The check uses the compressed size for both forms: 80 bytes left let a count of 10 pass,
      // though only 5 float rectangles fit, and the sixth then fails in ReadRect.
      std::vector<RectangleF> rects(r.CheckedCount(r.U32(), kSmallestRect));
      for (RectangleF& rect : rects) rect = ReadRect();
      // A fill takes its brush from the drawing context and has no pen; an outline uses the id in
      // the flags as its pen.
      state.Layer().AddNode(fill ? helper.RectanglesNode(rects, EmfPlusDrawingHelper::kNoPen, &drawingContext_)
                                 : helper.RectanglesNode(rects, id, nullptr));
      return true;
    }
    case PlusRecord::FillPolygon: {
      drawingContext_.ReadBrushField(r, flags);
      const std::vector<PointF> points = ReadPoints(r.U32());
      auto node = GdiShapeBuilder::Polygon(points, true);
      FillOrDraw(std::move(node), true, true);
      return true;
    }
    case PlusRecord::DrawLines: {
      const std::vector<PointF> points = ReadPoints(r.U32());
      FillOrDraw(GdiShapeBuilder::Polygon(points, (flags & kClosedOrWinding) != 0), false, true);
      return true;
    }
    case PlusRecord::FillEllipse:
      drawingContext_.ReadBrushField(r, flags);
      FillOrDraw(GdiShapeBuilder::Ellipse(ReadRect()), true, false);
      return true;
    case PlusRecord::DrawEllipse: FillOrDraw(GdiShapeBuilder::Ellipse(ReadRect()), false, false); return true;
    case PlusRecord::FillPie:
    case PlusRecord::DrawPie:
    case PlusRecord::DrawArc: {
      // Only FillPie carries a brush field; the pie and arc outlines start directly with the
      // angles.
      const bool fill = record_.Type == PlusRecord::FillPie;
      if (fill) drawingContext_.ReadBrushField(r, flags);
      const float start = r.F32();
      const float sweep = r.F32();
      const RectangleF rect = ReadRect();
      FillOrDraw(record_.Type == PlusRecord::DrawArc ? GdiShapeBuilder::ArcByAngles(rect, start, sweep)
                                                     : GdiShapeBuilder::PieByAngles(rect, start, sweep),
                 fill, false);
      return true;
    }
    case PlusRecord::FillRegion:
      drawingContext_.ReadBrushField(r, flags);
      // Here the id in the flags names the region to fill, while the brush comes from the data.
      state.Layer().AddNode(helper.RegionNode(static_cast<uint32_t>(id), &drawingContext_));
      return true;
    case PlusRecord::FillPath: PlayObjectPath(true); return true;
    case PlusRecord::DrawPath: PlayObjectPath(false); return true;
    case PlusRecord::FillClosedCurve: PlayClosedCurve(true); return true;
    case PlusRecord::DrawClosedCurve: PlayClosedCurve(false); return true;
    case PlusRecord::DrawCurve: PlayCurve(); return true;
    case PlusRecord::DrawBeziers: {
      const std::vector<PointF> points = ReadPoints(r.U32());
      FillOrDraw(GdiShapeBuilder::PolyBezier(points), false, true);
      return true;
    }
    case PlusRecord::DrawImage: PlayImage(false); return true;
    case PlusRecord::DrawImagePoints: PlayImage(true); return true;
    case PlusRecord::DrawString: PlayString(); return true;
    case PlusRecord::Save:
    case PlusRecord::BeginContainerNoParams: state.Push(r.I32()); return true;
    case PlusRecord::BeginContainer:
      // Two rectangles of four floats each stand before the index that Push needs; a container is
      // otherwise opened just as Save does it.
      r.Skip(32);  // destination and source rectangles
      state.Push(r.I32());
      return true;
    case PlusRecord::Restore: state.Restore(r.I32()); return true;
    case PlusRecord::EndContainer: state.EndContainer(r.I32()); return true;
    case PlusRecord::SetWorldTransform:
      state.Transform().Modify(WorldTransformMode::Set, r.ReadXForm());
      return true;
    case PlusRecord::ResetWorldTransform:
      state.Transform().Modify(WorldTransformMode::Identity, DrMatrix());
      return true;
    case PlusRecord::MultiplyWorldTransform: PlayWorldTransformChange(r.ReadXForm()); return true;
    case PlusRecord::TranslateWorldTransform: {
      DrMatrix m;
      // The first value is read in its own statement because the order in which function arguments
      // are evaluated is unspecified: two reads in one call could swap x and y. Scaling and
      // OffsetClip do the same.
      const float dx = r.F32();
      m.TranslatePrepend(dx, r.F32());
      PlayWorldTransformChange(m);
      return true;
    }
    case PlusRecord::ScaleWorldTransform: {
      DrMatrix m;
      const float sx = r.F32();
      m.ScalePrepend(sx, r.F32());
      PlayWorldTransformChange(m);
      return true;
    }
    case PlusRecord::RotateWorldTransform: {
      DrMatrix m;
      m.RotatePrepend(r.F32());
      PlayWorldTransformChange(m);
      return true;
    }
    case PlusRecord::SetPageTransform: state.Transform().SetPageTransform(flags, r.F32()); return true;
    case PlusRecord::ResetClip: state.ResetClip(); return true;
    // The combine mode is in bits 8 to 11 and the object id in the low byte, so flags 0x0105 on
    // SetClipPath mean mode 1 with object 5. For a rectangle the mask also keeps the compressed
    // bit out of the mode.
    case PlusRecord::SetClipRect: state.SetClipRect(ReadRect(), (flags >> 8) & 0x0F); return true;
    case PlusRecord::SetClipPath: state.SetClipPath(id, (flags >> 8) & 0x0F); return true;
    case PlusRecord::SetClipRegion: state.SetClipRegion(id, (flags >> 8) & 0x0F); return true;
    case PlusRecord::OffsetClip: {
      const float dx = r.F32();
      state.OffsetClip(dx, r.F32());
      return true;
    }
    case PlusRecord::DrawDriverString: PlayDriverString(); return true;
    default:
      // Comments, multi-format sections, the rendering settings and the
      // terminal-server records draw nothing; StrokeFillPath and every type
      // outside the table are reported.
      if ((record_.Type >= PlusRecord::Comment && record_.Type <= PlusRecord::MultiFormatEnd) ||
          (record_.Type >= PlusRecord::SetRenderingOrigin && record_.Type <= PlusRecord::SetCompositingQuality) ||
          (record_.Type >= PlusRecord::SerializableObject && record_.Type <= PlusRecord::SetTSClip)) {
        return true;
      }
      // An unknown type costs only a warning: returning true lets PlayComment go on to the next
      // record.
      ReportUnsupported();
      return true;
  }
}

// Multiplies the matrix onto the world transform, on the right when the append flag is set and on
// the left otherwise. In the row vectors of GDI+, a scale by 2 combined with a shift by 10 takes x
// = 1 to 12 when the shift is appended and to 22 when it is prepended.
void EmfPlusPlayer::PlayWorldTransformChange(const DrMatrix& matrix) {
  context_.StateStack().Transform().Modify(
      (record_.Flags & kAppend) != 0 ? WorldTransformMode::RightMultiply : WorldTransformMode::LeftMultiply, matrix);
}

// Draws a stored path. The flags name the path here, so the pen id of an outline comes from the
// data, which is why FillOrDraw, with its pen from the flags, is not used.
void EmfPlusPlayer::PlayObjectPath(bool fill) {
  EmfRecordReader& r = record_.Reader;
  int32_t penId = 0;
  if (fill) {
    drawingContext_.ReadBrushField(r, record_.Flags);
  } else {
    penId = static_cast<int32_t>(r.U32());
  }
  // The lookup is strict: an id without an object skips the record, while an object of another
  // kind throws.
  const auto path = context_.Objects().FindAs<std::shared_ptr<const EmfPlusPathObject>>(record_.ObjectId(), true);
  if (path == nullptr) return;
  // Each use draws the object's points again: a file of short records naming
  // one large path stops drawing at the budget.
  if (!context_.TryTakePathPoints(path->PointCount)) {
    context_.Warn(u"EMF+ path drawing exceeds the playback's point budget.");
    return;
  }
  // The figures are shared, never changed: the node is new, its figures not.
  auto node = std::make_shared<PathNode>();
  for (int32_t i = 0; i < path->Figures->ChildCount(); ++i) node->AddFigure(path->Figures->FigureAt(i));
  // The fill mode belongs to the path node, not to its figures, so it has to be copied separately.
  node->fillMode = path->Figures->fillMode;
  EmfPlusDrawingHelper& helper = helper_;
  if (fill) {
    helper.SetBrush(*node, &drawingContext_);
  } else {
    helper.SetPen(*node, penId);
  }
  context_.StateStack().Layer().AddNode(helper.ApplyLineEnds(std::move(node)));
}

void EmfPlusPlayer::PlayCurve() {
  EmfRecordReader& r = record_.Reader;
  const float tension = r.F32();
  const uint32_t offset = r.U32();
  const uint32_t segments = r.U32();
  // Segments join neighbouring points, so offset + segments is the last index needed: with 4
  // points and offset 1, 2 segments end at point 3 and pass, while 3 segments would need a fifth
  // point and draw nothing.
  const uint32_t count = r.U32();
  // In 64 bits: an offset of 0xFFFFFFFF is no point before the array, and
  // no sum wraps.
  if (uint64_t{offset} + segments + 1 > count) return;
  EmfPlusPath reader(r, context_.Scope());
  // Only the compressed and the float form are chosen between; unlike in ReadPoints, the relative
  // flag plays no part.
  const std::vector<PointF> points =
      (record_.Flags & kCompressed) != 0 ? reader.ReadPointsCompressed(count) : reader.ReadPointsF(count);
  // The casts keep their values: both numbers are below count, which the read above has checked
  // against the bytes left.
  FillOrDraw(GdiShapeBuilder::Curve(points, static_cast<int32_t>(offset), static_cast<int32_t>(segments), tension),
             false, true);
}

void EmfPlusPlayer::PlayClosedCurve(bool fill) {
  EmfRecordReader& r = record_.Reader;
  if (fill) drawingContext_.ReadBrushField(r, record_.Flags);
  const float tension = r.F32();
  const std::vector<PointF> points = ReadPoints(r.U32());
  // The closing curve needs a second point: fewer draw nothing.
  if (points.size() < 2) return;
  // The builder may give no node, and the fill mode below is set through the pointer, so null has
  // to be caught before FillOrDraw would do it.
  auto node = GdiShapeBuilder::ClosedCurve(points, tension);
  if (node == nullptr) return;
  // Without the flag the mode is 0. An outline record leaves the node's mode as the builder set
  // it.
  if (fill) node->fillMode = (record_.Flags & kClosedOrWinding) != 0 ? 1 : 0;
  FillOrDraw(std::move(node), fill, false);
}

// Draws a stored image into a rectangle, or onto corner points when points is true. Both forms
// share the fields up to the source rectangle, which is read as floats even when the destination
// is compressed.
void EmfPlusPlayer::PlayImage(bool points) {
  EmfRecordReader& r = record_.Reader;
  const auto image = context_.Objects().FindAs<std::shared_ptr<EmfPlusImageObject>>(record_.ObjectId(), true);
  if (image == nullptr) return;
  r.U32();  // image attributes id
  const int32_t srcUnit = r.I32();
  const RectangleF srcRect = r.ReadRectF();
  std::shared_ptr<imaging::GroupNode> node;
  if (points) {
    const std::vector<PointF> corners = ReadPoints(r.U32());
    // The check comes before the helper is given the corners; further points are passed along with
    // the first three.
    if (corners.size() < 3) throw ArgumentException("DrawImagePoints needs three points.");
    node = helper_.DrawImagePoints(*image, srcUnit, corners, srcRect);
  } else {
    node = helper_.DrawImage(*image, srcUnit, srcRect, ReadRect());
  }
  context_.StateStack().Layer().AddNode(std::move(node));
}

// Three objects meet here: the brush from the brush field, the format by an id in the data, and
// the font by the id in the flags.
void EmfPlusPlayer::PlayString() {
  EmfRecordReader& r = record_.Reader;
  drawingContext_.ReadBrushField(r, record_.Flags);
  const uint32_t formatId = r.U32();
  const uint32_t length = r.U32();
  const RectangleF layout = r.ReadRectF();
  // The length counts 16-bit units, so it is checked at two bytes each before the string is read;
  // 10 bytes left allow at most 5.
  const std::u16string text = r.ReadUnicodeString(static_cast<int32_t>(r.CheckedCount(length, 2)));
  context_.StateStack().Layer().AddNode(helper_.DrawString(
      text, formatId, drawingContext_, static_cast<uint32_t>(record_.ObjectId()), layout));
}

// Draws glyphs at given positions. The font is resolved first, since without a sized font there is
// nothing to draw and the rest of the data can stay unread.
void EmfPlusPlayer::PlayDriverString() {
  EmfRecordReader& r = record_.Reader;
  const auto font = context_.Objects().FindAs<std::shared_ptr<EmfPlusFont>>(record_.ObjectId(), true);
  if (font == nullptr) return;
  const std::shared_ptr<fonts::SizedFont> sized = font->GetSizedFont(context_);
  if (sized == nullptr) return;
  drawingContext_.ReadBrushField(r, record_.Flags);
  const uint32_t options = r.U32();
  const int32_t matrixPresent = r.I32();
  const uint32_t glyphCount = r.U32();
  // Two bytes of text or glyph index and eight of position per glyph.
  const auto count = static_cast<int32_t>(r.CheckedCount(glyphCount, 10));
  std::u16string text;
  // With this option the 16-bit values are already text. Without it they are glyph indexes, turned
  // back into characters through the face's map because the helper takes text in both cases.
  if ((options & EmfPlusDrawingHelper::kCmapLookup) != 0) {
    text = r.ReadUnicodeString(count);
  } else {
    const fonts::CharacterMap& map = sized->Face()->CharacterMap();
    for (int32_t index : r.ReadInt16Array(count)) {
      // An index the map does not know becomes the default glyph, so each index still adds a
      // character and the later ones keep their place in the text.
      const fonts::GlyphInfo* glyph = map.GetGlyphByIndex(index);
      text += Utf32::ConvertFromUtf32((glyph != nullptr ? *glyph : map.GetDefaultGlyph()).GetFirstCode());
    }
  }
  std::vector<PointF> positions = r.ReadPointFArray(count);
  // The matrix is the last field and can be read only after the positions; a present value of zero
  // or below means there is none.
  const DrMatrix matrix = matrixPresent > 0 ? r.ReadXForm() : DrMatrix();
  context_.StateStack().Layer().AddNode(helper_.DrawDriverString(
      text, sized, std::move(positions), drawingContext_, options, matrix));
}

// Names the record type in the warning and leaves the scope's failed flag alone, so playback goes
// on even when it stops on errors.
void EmfPlusPlayer::ReportUnsupported() {
  std::u16string text = u"EMF+ record ";
  text += MetafileRecordNames::EmfPlusName(record_.Type);
  text += u" is not played.";
  context_.Warn(text);
}

}  // namespace nelto::metafile
