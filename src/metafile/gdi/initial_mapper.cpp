/*
 * Picks the starting mapper by metafile kind: EMF kinds build it from their header, WMF kinds from
 * bounds, default size and a scale.
 */
#include "metafile/gdi/initial_mapper.h"

#include "foundation/exception.h"
#include "metafile/gdi/emf_map_mode_mapper.h"
#include "metafile/gdi/wmf_map_mode_mapper.h"

namespace nelto::metafile {

std::unique_ptr<MapModeMapper> CreateCoordinateMapper(const MetafileImage& image) {
  const Rectangle& bounds = image.Bounds();
  const SizeF extent{static_cast<float>(bounds.width), static_cast<float>(bounds.height)};
  const SizeF deviceSize = ToSizeF(image.DefaultSize());
  switch (image.Kind()) {
    case MetafileKind::Emf:
    case MetafileKind::EmfPlusOnly:
    case MetafileKind::EmfPlusDual:
      // The header is dereferenced here, so an image of these kinds must have one.
      return std::make_unique<EmfMapModeMapper>(*image.GetEmfHeader());
    case MetafileKind::StandardWmf:
      return std::make_unique<WmfMapModeMapper>(PointF{}, extent, deviceSize, SizeF{1, 1});
    case MetafileKind::PlaceableWmf:
      // The scale is relative to 96 dpi: an image at 144 dpi gets 1.5.
      return std::make_unique<WmfMapModeMapper>(
          PointF{static_cast<float>(bounds.x), static_cast<float>(bounds.y)}, extent, deviceSize,
          SizeF{image.GetDpiX() / 96, image.GetDpiY() / 96});
    default:
      throw InvalidOperationException("Unknown metafile type.");
  }
}

}  // namespace nelto::metafile
