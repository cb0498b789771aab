/*
 * Decodes the bytes of one EMF+ object into a brush, pen, path, region, image, font or string
 * format. ReadObject picks the reader by type and turns a thrown Exception into an empty result,
 * so the helpers throw on bad data. They share one read position with the image and path readers:
 * fields must be taken in stored order, and unused ones still have to be read to keep the next in
 * place. After a gradient's boundary path or a custom cap, SeekInside sets the position from the
 * stored size.
 */
#include "metafile/emfplus/emf_plus_object_reader.h"

#include <vector>

#include "drawing/values/dr_line_end.h"
#include "drawing/walkers/path_converter.h"
#include "foundation/exception.h"
#include "foundation/unicode/utf32.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/playback/emf_plus_line_cap_mapper.h"

namespace nelto::metafile {

using imaging::ClipRegion;
using imaging::DrBrushPtr;
using imaging::DrPen;

namespace {

struct BrushType {
  static constexpr uint32_t Solid = 0, Hatch = 1, Texture = 2, PathGradient = 3, LinearGradient = 4;
};
// One set of bits serves the texture, linear gradient and path gradient brushes; each reader tests
// the bits that concern it.
struct BrushDataFlags {
  static constexpr uint32_t Path = 0x01, Transform = 0x02, PresetColors = 0x04, BlendFactorsH = 0x08,
                            BlendFactorsV = 0x10, FocusScales = 0x40;
};
// The bits rise in the order the optional fields are stored, which is the order ReadPenData tests
// them in. A clear bit means the field takes no bytes, so moving a test would misread everything
// after it.
struct PenDataFlags {
  static constexpr uint32_t Transform = 0x0001, StartCap = 0x0002, EndCap = 0x0004, Join = 0x0008,
                            MiterLimit = 0x0010, LineStyle = 0x0020, DashedLineCap = 0x0040,
                            DashedLineOffset = 0x0080, DashedLine = 0x0100, Alignment = 0x0200,
                            CompoundLine = 0x0400, CustomStartCap = 0x0800, CustomEndCap = 0x1000;
};
// The infinite node (0x10000003) and every unknown type read as the infinite
// region.
struct RegionNodeType {
  // The first five types are followed by two child nodes, left then right; the others are leaves.
  static constexpr uint32_t And = 1, Union = 2, Xor = 3, Exclude = 4, Complement = 5, Rect = 0x10000000,
                            Path = 0x10000001, Empty = 0x10000002;
};
// A default cap is decoded; an adjustable arrow is recognised but stepped over.
constexpr int32_t kCustomCapDefault = 0, kCustomCapAdjustableArrow = 1;
constexpr uint32_t kCapFillPath = 0x01, kCapLinePath = 0x02;

// Moves the values into an immutable shared array, the form in which brushes and pens hold their
// float lists.
imaging::FloatArray SharedFloats(std::vector<float> values) {
  return std::make_shared<const std::vector<float>>(std::move(values));
}

}  // namespace

// The image reader keeps a reference to reader_, so reader_ has to be constructed first and stay
// where it is for as long as the image reader is used.
EmfPlusObjectReader::EmfPlusObjectReader(std::span<const uint8_t> data, EmfPlusPlaybackContext& context)
    : reader_(BoundedReader(data)),
      imageReader_(reader_, context),
      pathReader_(reader_, context.Scope()),
      context_(context) {}

std::optional<EmfPlusObject> EmfPlusObjectReader::ReadObject(int32_t type, uint64_t length) {
  // The end is clamped to the data, so a length that overstates the object cannot let SeekInside
  // move past the last byte.
  const uint64_t end = std::min<uint64_t>(reader_.Position() + length, reader_.Size());
  try {
    switch (type) {
      case EmfPlusObjectType::Brush: {
        imaging::DrBrushPtr brush = ReadBrush(end);
        // A path gradient without drawable bounds comes back as null and counts as no object.
        if (brush == nullptr) return std::nullopt;
        return brush;
      }
      case EmfPlusObjectType::Pen: return ReadPen(end);
      case EmfPlusObjectType::Path: {
        auto path = std::make_shared<EmfPlusPathObject>();
        // The path reader fills in the point count along with the figures.
        path->Figures = pathReader_.ReadPath(&path->PointCount);
        return std::shared_ptr<const EmfPlusPathObject>(std::move(path));
      }
      case EmfPlusObjectType::Region: return std::shared_ptr<const ClipRegion>(ReadRegion());
      case EmfPlusObjectType::Image: {
        auto image = imageReader_.ReadImage(end);
        if (image == nullptr) return std::nullopt;
        return image;
      }
      case EmfPlusObjectType::Font: return ReadFont();
      case EmfPlusObjectType::StringFormat:
        return std::make_shared<const fonts::text::EmfPlusStringFormat>(
            fonts::text::EmfPlusStringFormat::Read(reader_));
      default: return std::nullopt;
    }
  } catch (const Exception&) {
    // Whatever was partly built is dropped; the caller gets the same empty result as for an
    // unknown type.
    return std::nullopt;
  }
}

// Used for brush objects and for the brush that ends a pen, which carries a version and type of
// its own.
DrBrushPtr EmfPlusObjectReader::ReadBrush(uint64_t end) {
  reader_.U32();  // version
  switch (reader_.U32()) {
    case BrushType::Solid: return std::make_shared<imaging::DrSolidBrush>(reader_.ReadArgb());
    case BrushType::Hatch: {
      auto brush = std::make_shared<imaging::DrHatchBrush>();
      brush->mode = static_cast<int32_t>(reader_.U32());
      brush->SetForeColor(reader_.ReadArgb());
      brush->SetBackColor(reader_.ReadArgb());
      return brush;
    }
    case BrushType::Texture: {
      const uint32_t flags = reader_.U32();
      const int32_t wrapMode = reader_.I32();
      std::shared_ptr<DrMatrix> transform;
      if ((flags & BrushDataFlags::Transform) != 0) transform = std::make_shared<DrMatrix>(reader_.ReadXForm());
      // The image is stored last, and a compressed bitmap takes all bytes up to end, so the
      // transform must be read before it.
      const std::shared_ptr<EmfPlusImageObject> image = imageReader_.ReadImage(end);
      // An image of type 0 reads as null, and Bytes below needs an object.
      if (image == nullptr) throw InvalidOperationException("Texture brush without an image.");
      auto brush = std::make_shared<imaging::DrTextureBrush>(image->Bytes(), wrapMode);
      brush->transform = std::move(transform);
      return brush;
    }
    case BrushType::PathGradient: return ReadPathGradient(end);
    case BrushType::LinearGradient: {
      const uint32_t flags = reader_.U32();
      const int32_t wrapMode = reader_.I32();
      const RectangleF rect = reader_.ReadRectF();
      const imaging::DrColor start = reader_.ReadArgb();
      const imaging::DrColor finish = reader_.ReadArgb();
      // Both words sit between the colours and the optional data and must be consumed before the
      // latter is read.
      reader_.U32();  // reserved
      reader_.U32();  // reserved
      auto brush = std::make_shared<imaging::DrLinearGradientBrush>(rect, start, finish);
      ReadGradientOptionalData(*brush, flags);
      brush->mode = wrapMode;
      return brush;
    }
    default: throw ArgumentOutOfRangeException("type");
  }
}

// Reads the tail both gradient kinds share: the transform, then either preset colours or blend
// factors.
void EmfPlusObjectReader::ReadGradientOptionalData(imaging::DrGradientBrush& brush, uint32_t flags) {
  if ((flags & BrushDataFlags::Transform) != 0) brush.transform = std::make_shared<DrMatrix>(reader_.ReadXForm());
  if ((flags & BrushDataFlags::PresetColors) != 0) {
    const uint32_t count = reader_.U32();
    // A position and a colour per stop.
    std::vector<imaging::DrPresetColor> stops(reader_.CheckedCount(count, 8));
    // All positions are stored before all colours, hence two loops: 3 stops are 12 bytes of
    // positions followed by 12 bytes of colours.
    for (auto& stop : stops) stop.position = reader_.F32();
    for (auto& stop : stops) stop.color = reader_.ReadArgb();
    brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(std::move(stops));
    // Preset colours take precedence: with them, the blend factor bits are not looked at.
    return;
  }
  if ((flags & (BrushDataFlags::BlendFactorsH | BrushDataFlags::BlendFactorsV)) != 0) {
    const uint32_t count = reader_.U32();
    // Called for its check alone, before the count is narrowed to a signed value; 8 bytes cover
    // one position and one factor.
    reader_.CheckedCount(count, 8);
    brush.blendPositions = SharedFloats(reader_.ReadFloatArray(static_cast<int32_t>(count)));
    brush.blendFactors = SharedFloats(reader_.ReadFloatArray(static_cast<int32_t>(count)));
  }
}

// Reads a gradient whose outline is either a full path or a plain list of points. Gives null when
// the outline has no drawable bounds, which ReadObject reports as no object and ReadPen as a
// failure.
DrBrushPtr EmfPlusObjectReader::ReadPathGradient(uint64_t end) {
  const uint32_t flags = reader_.U32();
  const int32_t wrapMode = reader_.I32();
  auto brush = std::make_shared<imaging::DrPathGradientBrush>();
  brush->centerColor = reader_.ReadArgb();
  brush->centerPoint = reader_.ReadPointF();
  const uint32_t colorCount = reader_.U32();
  brush->surroundColors.resize(reader_.CheckedCount(colorCount, 4));
  for (auto& color : brush->surroundColors) color = reader_.ReadArgb();
  if ((flags & BrushDataFlags::Path) != 0) {
    const int32_t size = reader_.I32();
    const uint64_t start = reader_.Position();
    brush->boundary = pathReader_.ReadPath();
    // The stored size, not the amount ReadPath consumed, decides where the optional data starts: a
    // path at 100 with size 40 continues at 140.
    SeekInside(start, size, end);
  } else {
    brush->boundary = pathReader_.ReadBoundaryPoints();
  }
  ReadGradientOptionalData(*brush, flags);
  if ((flags & BrushDataFlags::FocusScales) != 0) {
    // The focus scales are read past and have no effect on the brush.
    reader_.U32();
    reader_.F32();
    reader_.F32();
  }
  brush->mode = wrapMode;
  if (!brush->HasDrawableBounds()) return nullptr;
  return brush;
}

// Reads the pen data first and the brush after it. The brush's position depends on every optional
// field having been consumed exactly.
std::shared_ptr<EmfPlusPen> EmfPlusObjectReader::ReadPen(uint64_t end) {
  reader_.U32();  // version
  reader_.U32();  // type
  auto pen = std::make_shared<DrPen>();
  auto result = std::make_shared<EmfPlusPen>();
  ReadPenData(*pen, result->HasUndrawnCustomCap, end);
  pen->brush = ReadBrush(end);
  // Reached for a path gradient that cannot be drawn; the whole pen is then given up.
  if (pen->brush == nullptr) throw InvalidOperationException("Pen without a brush.");
  result->Pen = std::move(pen);
  return result;
}

void EmfPlusObjectReader::ReadPenData(DrPen& pen, bool& hasUndrawnCustomCap, uint64_t end) {
  const uint32_t flags = reader_.U32();
  const int32_t unit = reader_.I32();
  const float width = reader_.F32();
  // The pen's width is converted from its unit to pixels, while the line ends below receive the
  // width as stored.
  pen.width = static_cast<float>(context_.Units().ToPixels(unit, width));
  // The pen transform is read past and not applied.
  if ((flags & PenDataFlags::Transform) != 0) reader_.ReadXForm();
  if ((flags & PenDataFlags::StartCap) != 0) {
    pen.lineEnds->width = width;
    EmfPlusLineCapMapper::Apply(pen, reader_.I32(), true);
  }
  if ((flags & PenDataFlags::EndCap) != 0) {
    pen.lineEnds->width = width;
    EmfPlusLineCapMapper::Apply(pen, reader_.I32(), false);
  }
  if ((flags & PenDataFlags::Join) != 0) pen.lineJoin = reader_.I32();
  if ((flags & PenDataFlags::MiterLimit) != 0) pen.miterLimit = reader_.F32();
  if ((flags & PenDataFlags::LineStyle) != 0) pen.SetDashStyle(static_cast<int32_t>(reader_.U32()));
  if ((flags & PenDataFlags::DashedLineCap) != 0) pen.dashCap = reader_.I32();
  if ((flags & PenDataFlags::DashedLineOffset) != 0) pen.dashOffset = reader_.F32();
  if ((flags & PenDataFlags::DashedLine) != 0) {
    const uint32_t count = reader_.U32();
    // The count is checked at 4 bytes a float before it is cast to a signed value for
    // ReadFloatArray.
    reader_.CheckedCount(count, 4);
    pen.SetDashPattern(SharedFloats(reader_.ReadFloatArray(static_cast<int32_t>(count))));
  }
  if ((flags & PenDataFlags::Alignment) != 0) pen.alignment = reader_.I32();
  if ((flags & PenDataFlags::CompoundLine) != 0) {
    const uint32_t count = reader_.U32();
    reader_.CheckedCount(count, 4);
    pen.SetCompoundArray(SharedFloats(reader_.ReadFloatArray(static_cast<int32_t>(count))));
  }
  hasUndrawnCustomCap = false;
  // The line ends may be shared with other pens: the caps go into a copy.
  if ((flags & (PenDataFlags::CustomStartCap | PenDataFlags::CustomEndCap)) != 0) {
    pen.lineEnds = pen.lineEnds->Clone();
  }
  if ((flags & PenDataFlags::CustomStartCap) != 0) hasUndrawnCustomCap = !ReadCustomCap(pen.lineEnds->start, end);
  if ((flags & PenDataFlags::CustomEndCap) != 0) hasUndrawnCustomCap = !ReadCustomCap(pen.lineEnds->end, end);
}

// Reads one custom cap into the line end and tells whether it was decoded. An adjustable arrow
// gives false and leaves the line end untouched; any other unknown type throws, which fails the
// pen.
bool EmfPlusObjectReader::ReadCustomCap(imaging::DrLineEnd& lineEnd, uint64_t end) {
  const int32_t size = reader_.I32();
  // The size counts from here, so it covers the version and type as well as the cap's data.
  const uint64_t start = reader_.Position();
  reader_.U32();  // version
  const int32_t type = reader_.I32();
  bool read = false;
  if (type == kCustomCapDefault) {
    ReadCustomCapData(lineEnd);
    read = true;
  } else if (type != kCustomCapAdjustableArrow) {
    throw InvalidOperationException("Unexpected line cap type.");
  }
  // Needed on both routes: an arrow's data has not been read at all, and a default cap may hold
  // more than was used.
  SeekInside(start, size, end);
  return read;
}

// Keeps the inset, the width scale and one path of the cap; the stroke settings and hot spots are
// only read past.
void EmfPlusObjectReader::ReadCustomCapData(imaging::DrLineEnd& lineEnd) {
  const uint32_t flags = reader_.U32();
  reader_.U32();  // base cap
  const float baseInset = reader_.F32();
  reader_.U32();  // stroke start cap
  reader_.U32();  // stroke end cap
  reader_.U32();  // stroke join
  reader_.F32();  // stroke miter limit
  const float widthScale = reader_.F32();
  reader_.Skip(16);  // fill and stroke hot spots
  std::shared_ptr<imaging::PathNode> fillPath, linePath;
  if ((flags & kCapFillPath) != 0) {
    // The path's size is not needed, since ReadCustomCap sets the position after the whole cap.
    reader_.I32();
    fillPath = pathReader_.ReadPath();
  }
  if ((flags & kCapLinePath) != 0) {
    reader_.I32();
    linePath = pathReader_.ReadPath();
  }
  auto cap = std::make_shared<imaging::PathLineCap>();
  cap->widthScale = widthScale;
  cap->baseInset = baseInset;
  // The line path wins when both are present, and the cap is then stroked. It is filled only when
  // the fill path stands alone; with neither, the path stays null.
  cap->path = linePath != nullptr ? linePath : fillPath;
  cap->isFill = linePath == nullptr && fillPath != nullptr;
  lineEnd.customCap = std::move(cap);
}

std::shared_ptr<ClipRegion> EmfPlusObjectReader::ReadRegion() {
  reader_.U32();  // version
  reader_.U32();  // node count: the nodes themselves decide
  return ReadRegionNode(1);
}

// Reads a node and, for the five combining types, its two subtrees by recursion. The root has
// depth 1, and the limit keeps deeply nested data from exhausting the stack.
std::unique_ptr<ClipRegion> EmfPlusObjectReader::ReadRegionNode(int32_t depth) {
  if (depth > kMaxRegionDepth) throw InvalidOperationException("Region nodes nested too deep.");
  const uint32_t type = reader_.U32();
  switch (type) {
    case RegionNodeType::And:
    case RegionNodeType::Union:
    case RegionNodeType::Xor:
    case RegionNodeType::Exclude:
    case RegionNodeType::Complement: {
      // Separate statements fix the order: the left subtree is stored first and must be read in
      // full before the right one.
      std::unique_ptr<ClipRegion> left = ReadRegionNode(depth + 1);
      std::unique_ptr<ClipRegion> right = ReadRegionNode(depth + 1);
      switch (type) {
        // The result is built in the right region. Take left as 0 to 10 and right as 5 to 15 along
        // x: And gives 5 to 10, Union 0 to 15, Exclude 0 to 5 and Complement 10 to 15.
        case RegionNodeType::And: right->Intersect(*left); break;
        case RegionNodeType::Union: right->Union(*left); break;
        case RegionNodeType::Xor: right->Xor(*left); break;
        // Left minus right, held in the right region.
        case RegionNodeType::Exclude: right->Complement(*left); break;
        default: right->Exclude(*left); break;
      }
      return right;
    }
    case RegionNodeType::Rect: return std::make_unique<ClipRegion>(reader_.ReadRectF());
    case RegionNodeType::Path: {
      reader_.I32();  // size
      std::shared_ptr<imaging::PathNode> path = pathReader_.ReadPath();
      return std::make_unique<ClipRegion>(imaging::PathConverter::ToPath(*path));
    }
    // An explicit zero rectangle, because a default-constructed region is the infinite one.
    case RegionNodeType::Empty: return std::make_unique<ClipRegion>(RectangleF{0, 0, 0, 0});
    default: return std::make_unique<ClipRegion>();
  }
}

std::shared_ptr<EmfPlusFont> EmfPlusObjectReader::ReadFont() {
  reader_.U32();  // version
  auto font = std::make_shared<EmfPlusFont>();
  font->EmSize = reader_.F32();
  font->SizeUnit = static_cast<int32_t>(reader_.U32());
  const int32_t style = reader_.I32();
  reader_.U32();  // reserved
  const uint32_t length = reader_.U32();
  // The length counts UTF-16 units, so 2 bytes each must be present before the string is read.
  reader_.CheckedCount(length, 2);
  // Characters from the first null on are dropped, so padding does not become part of the name
  // used to find the face.
  font->FamilyName = Utf32::TruncateAtNull(reader_.ReadUnicodeString(static_cast<int32_t>(length)));
  // A style of 5, bold and underline, is stored as Style 1 with Underline true; the face is looked
  // up by the style without the underline bit.
  font->Style = style & ~EmfPlusFont::kUnderline;
  font->Underline = (style & EmfPlusFont::kUnderline) != 0;
  return font;
}

// Moves to start plus offset, or throws when that lies before the data or beyond end. Landing
// exactly on end is allowed: from 100 with end 140, an offset of 40 passes and 41 throws.
void EmfPlusObjectReader::SeekInside(uint64_t start, int64_t offset, uint64_t end) {
  // Signed arithmetic lets a target below zero show up as negative instead of wrapping to a huge
  // position.
  const int64_t target = static_cast<int64_t>(start) + offset;
  if (target < 0 || static_cast<uint64_t>(target) > end) {
    throw ArgumentOutOfRangeException("offset", "The position lies outside the object.");
  }
  reader_.Seek(static_cast<uint64_t>(target));
}

}  // namespace nelto::metafile
