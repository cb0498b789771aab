/*
 * Holds what the records select and set, and derives pens, fonts, measures and matrices from it on
 * request. penCache_ and sizedFont_ are built lazily: null means that the next request builds them
 * from pen_ or font_, so a newly selected pen or font must clear its cache. Rectangles for the
 * clip pass through the mapper's current matrix first, because clip_ works in device units. Text
 * placement is split in two: CharTransform shapes and places a glyph, TextTransform aligns, maps
 * and turns the text.
 */
#include "metafile/gdi/device_context_state.h"

#include <cmath>

#include "drawing/regions/clip_region.h"
#include "drawing/walkers/path_converter.h"
#include "foundation/exception.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "metafile/gdi/initial_mapper.h"

namespace nelto::metafile {

namespace {

using imaging::DrColor;

// Zero gives 0, not 1, so a scale by this sign collapses an axis whose value is 0.
float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// Serves as the pen until a pen is selected or the foreground mix changes; after that EffectivePen
// builds one from pen_.
std::shared_ptr<imaging::DrPen> InitialPenCache(DrColor textColor) {
  auto pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(textColor), 1.0f);
  pen->startCap = imaging::LineCapType::Round;
  pen->endCap = imaging::LineCapType::Round;
  pen->lineJoin = imaging::LineJoinType::Round;
  return pen;
}

}  // namespace

// Members are initialised in the order the class declares them, which matters twice: mapper_ must
// exist before pathBracket_ is built on it, and textColor must have its default black before
// InitialPenCache reads it.
DeviceContextState::DeviceContextState(GdiObjectTable& objects, const MetafileImage& metafile, bool isEmf,
                                       fonts::IFontSource* fontSource)
    : objects_(objects),
      metafile_(metafile),
      fontSource_(fontSource),
      clip_(RectangleF::From(metafile.Bounds())),
      mapper_(CreateCoordinateMapper(metafile)),
      pathBracket_(*mapper_),
      isEmf_(isEmf),
      brush_(std::make_shared<GdiSolidBrush>(DrColor::White())),
      font_(std::make_shared<GdiFont>(fontSource)),
      pen_(std::make_shared<GdiPen>()),
      penCache_(InitialPenCache(textColor)) {}

SavedDeviceContext DeviceContextState::Save() const {
  SavedDeviceContext saved;
  saved.clip_ = clip_.Save();
  saved.mapper_ = mapper_->Save();
  saved.pathBracket_ = pathBracket_.Save();
  saved.backgroundColor_ = backgroundColor;
  saved.textColor_ = textColor;
  saved.brush_ = brush_;
  saved.font_ = font_;
  saved.sizedFont_ = sizedFont_;
  saved.pen_ = pen_;
  saved.penCache_ = penCache_;
  saved.backgroundMode_ = backgroundMode;
  saved.foregroundMix_ = foregroundMix;
  saved.characterExtra_ = characterExtra;
  saved.textAlign_ = textAlign;
  saved.polygonFillMode_ = polygonFillMode;
  saved.currentPosition_ = currentPosition;
  return saved;
}

void DeviceContextState::Restore(const SavedDeviceContext& saved) {
  clip_.Restore(saved.clip_);
  // The mapper tells its listeners during this call, when the colours, modes and selected objects
  // below still have their old values.
  mapper_->Restore(saved.mapper_);
  pathBracket_.Restore(saved.pathBracket_);
  backgroundColor = saved.backgroundColor_;
  textColor = saved.textColor_;
  brush_ = saved.brush_;
  font_ = saved.font_;
  // Each cache comes back together with the object it was built from, so the pair still matches. A
  // cache that was null when saved is null again and gets rebuilt on demand.
  sizedFont_ = saved.sizedFont_;
  pen_ = saved.pen_;
  penCache_ = saved.penCache_;
  backgroundMode = saved.backgroundMode_;
  foregroundMix = saved.foregroundMix_;
  characterExtra = saved.characterExtra_;
  textAlign = saved.textAlign_;
  polygonFillMode = saved.polygonFillMode_;
  currentPosition = saved.currentPosition_;
}

void DeviceContextState::Dispose() { clip_.Dispose(); }

void DeviceContextState::SelectObject(int32_t handle) {
  const GdiObjectPtr object = objects_.GetShared(handle);
  if (object == nullptr) return;
  // Kind() and the object's class must agree, since the result of the cast becomes the selection.
  switch (object->Kind()) {
    case GdiObjectKind::Brush:
      brush_ = std::dynamic_pointer_cast<GdiBrush>(object);
      break;
    case GdiObjectKind::Pen:
      pen_ = std::dynamic_pointer_cast<GdiPen>(object);
      // Without this, EffectivePen would go on returning the pen built from the previous
      // selection.
      penCache_ = nullptr;
      break;
    case GdiObjectKind::Font:
      font_ = std::dynamic_pointer_cast<GdiFont>(object);
      sizedFont_ = nullptr;
      break;
    case GdiObjectKind::Region:
    case GdiObjectKind::Palette:
    // These kinds are accepted but change nothing, so a record that selects one does not stop the
    // playback.
    case GdiObjectKind::DcColor:
      break;
    default:
      throw InvalidOperationException("Unknown GDI object type.");
  }
}

std::shared_ptr<imaging::DrBrush> DeviceContextState::GetBrush(int32_t handle) const {
  // A null pointer stays null through dynamic_cast, so an absent object and one that is not a
  // brush end the same way. The selection is left alone; the brush gets this state as the context
  // for its colours and matrix.
  const auto* brush = dynamic_cast<const GdiBrush*>(objects_.Get(handle));
  return brush == nullptr ? nullptr : brush->ToDrBrush(*this);
}

const std::shared_ptr<fonts::SizedFont>& DeviceContextState::GetSizedFont() {
  if (sizedFont_ == nullptr) sizedFont_ = font_->CreateSizedFont();
  return sizedFont_;
}

std::shared_ptr<imaging::DrPen> DeviceContextState::EffectivePen() {
  // Tested before the cache, so a cached pen is not returned under this mix.
  if (foregroundMix == ForegroundMix::NoOperation) return nullptr;
  // A null result of ToDrPen is not remembered as such: the next call asks the pen again.
  if (penCache_ == nullptr) penCache_ = pen_->ToDrPen(EffectiveBackgroundColor());
  return penCache_;
}

DrColor DeviceContextState::EffectiveBackgroundColor() const {
  if (backgroundMode == BackgroundMode::Transparent) {
    // Clears only the alpha byte: opaque white 0xFFFFFFFF becomes 0x00FFFFFF, and the colour
    // itself is kept.
    return DrColor(static_cast<int32_t>(static_cast<uint32_t>(backgroundColor.Argb()) & 0x00FFFFFFu));
  }
  return backgroundColor;
}

int32_t DeviceContextState::ArcDirectionCode() const {
  if (!isEmf_) return 2;
  return arcDirection == ArcDirection::Clockwise ? 0 : 1;
}

SizeF DeviceContextState::MeasureString(std::u16string_view text) {
  const std::shared_ptr<fonts::SizedFont>& font = GetSizedFont();
  bool kerned = false;
  const float advance = font->Face()->MeasureText(text, false, -1, false, kerned, font->EmSize());
  // Counted in code points, not UTF-16 units: with an extra of 2, two letters and one surrogate
  // pair add 6, not 8. Empty text adds nothing, but the size still has the cell height.
  const float extra = static_cast<float>(characterExtra) * static_cast<float>(CodePointEnumerator::Count(text));
  return {advance + extra, font->GetLineMetrics().CellHeight()};
}

PointF DeviceContextState::AlignmentOffset(float width) {
  PointF offset;
  // Center (6) contains the bit of Right (2), so the masked value is compared whole and not bit by
  // bit. For a width of 80 the offset is -80 for right, -40 for center and 0 for left.
  switch (textAlign & TextAlign::HorizontalMask) {
    case TextAlign::Right: offset.x = -width; break;
    case TextAlign::Center: offset.x = -width * 0.5f; break;
    default: break;
  }
  // Moves from the reference point to the baseline. With ascent 12 and descent 3, top alignment
  // (0) gives 12, bottom gives -3, and baseline needs no offset.
  switch (textAlign & TextAlign::VerticalMask) {
    case 0: offset.y = GetSizedFont()->GetLineMetrics().Ascent(); break;
    case TextAlign::Bottom: offset.y = -GetSizedFont()->GetLineMetrics().Descent(); break;
    default: break;
  }
  return offset;
}

DrMatrix DeviceContextState::TextTransform(int32_t graphicsMode, PointF reference, SizeF extent, float, float) {
  const PointF offset = AlignmentOffset(extent.width);
  DrMatrix m;
  // Alignment and reference are in logical units, so they must be applied before the mapper's
  // matrix.
  m.Translate(1, offset.x, offset.y);
  m.Translate(1, reference.x, reference.y);
  const DrMatrix world = mapper_->CurrentMatrix();
  m.Multiply(world, 1);
  // The reference point in device units is the pivot: it is moved to the origin, the text is
  // turned and perhaps mirrored, and it is moved back. The text thus turns about its reference
  // point and not about a corner. Escapement is in tenths of a degree, so 900 gives Rotate -90.
  const PointF p = world.TransformPoint(reference);
  m.Translate(1, -p.x, -p.y);
  m.Rotate(1, -static_cast<float>(font_->escapement) / 10);
  // Mirrors again on each axis the mapping mirrors, so that glyphs stay readable: a scaleY of -0.5
  // times its sign -1 is 0.5.
  if (graphicsMode == GraphicsMode::Compatible && MapperFlips()) m.Scale(1, Sign(world.scaleX), Sign(world.scaleY));
  m.Translate(1, p.x, p.y);
  return m;
}

DrMatrix DeviceContextState::CharTransform(PointF penPosition, int32_t graphicsMode, float xScale, float yScale) {
  DrMatrix m;
  m.ScalePrepend(font_->GetWidthScale(*GetSizedFont()), 1);
  if (graphicsMode == GraphicsMode::Compatible) {
    // Evens out unequal scales: for xScale 2 and yScale 1, k is 0.5, and scaling by those two
    // afterwards gives 1 on both axes.
    const float k = std::abs(yScale / xScale);
    const bool flips = MapperFlips();
    // When the mapper flips, TextTransform already applies the signs, and applying them here too
    // would mirror the glyphs back.
    m.Scale(1, flips ? k : Sign(xScale) * k, flips ? 1.0f : Sign(yScale));
  }
  // Comes last, so the pen position is not scaled by the steps above.
  m.Translate(1, penPosition.x, penPosition.y);
  return m;
}

bool DeviceContextState::MapperFlips() const {
  const DrMatrix m = mapper_->CurrentMatrix();
  // Looks at the two diagonal entries only, so a half turn counts as a flip as well, while a zero
  // entry does not.
  return m.scaleX < 0 || m.scaleY < 0;
}

float DeviceContextState::XSign() const { return Sign(mapper_->CurrentMatrix().scaleX); }
float DeviceContextState::YSign() const { return Sign(mapper_->CurrentMatrix().scaleY); }

DrMatrix DeviceContextState::DeviceToLogicalScaled() const {
  DrMatrix m = mapper_->CurrentMatrix().CreateInverse();
  // Prepended, so a point is scaled by the resolution first and goes through the inverse after
  // that. The factor is 1 at 96 dpi and 2 at 192.
  m.ScalePrepend(metafile_.GetDpiX() / 96, metafile_.GetDpiY() / 96);
  return m;
}

void DeviceContextState::IntersectClipRect(const RectangleF& rectangle) {
  // Mapped as a region, because a rotating world transform does not leave the rectangle parallel
  // to the axes.
  imaging::ClipRegion region(rectangle);
  region.Transform(mapper_->CurrentMatrix());
  clip_.Combine(region, RegionMode::And);
}

void DeviceContextState::ExcludeClipRect(const RectangleF& rectangle) {
  imaging::ClipRegion region(rectangle);
  region.Transform(mapper_->CurrentMatrix());
  clip_.Combine(region, RegionMode::Diff);
}

void DeviceContextState::OffsetClip(PointF offset) {
  const PointF device = mapper_->CurrentMatrix().TransformPoint(offset);
  clip_.Offset(device.x, device.y);
}

void DeviceContextState::SelectClipPath(imaging::PathNode& path, int32_t mode) {
  imaging::ClipRegion region(imaging::PathConverter::ToPath(path));
  // The mapper's matrix is left out here: the points are in device units already and would be
  // mapped twice.
  if (path.transform != nullptr) region.Transform(*path.transform);
  clip_.Combine(region, mode);
}

}  // namespace nelto::metafile
