/*
 * Draws the metafile into a bitmap through the injected rasterise_ function, encodes it as PNG and
 * wraps it in a group whose transform lays the pixels back over the metafile's bounds. The
 * handlers report a warning and fall through to one shared tail, so the caller gets either a
 * complete group or null with the scope marked as failed.
 */
#include "metafile/raster_metafile_processor.h"

#include <cmath>
#include <new>
#include <string>

#include "drawing/nodes/image_node.h"
#include "foundation/dr_matrix.h"
#include "foundation/exception.h"
#include "gfx/codec/png_encoder.h"

namespace nelto::metafile {

namespace {

constexpr std::u16string_view kRasterFailed = u"GDI+ failed to process the metafile: {0}";

// Converts a length at 96 dpi to pixels at the given dpi: 200 at 144 dpi gives 300.
int32_t Scaled(int32_t pixels, float dpi) {
  const double scaled = std::round(static_cast<double>(pixels) * dpi / 96.0);
  // Written as a negated comparison so that NaN also ends up as 1, like zero and negative sizes; a
  // bitmap needs at least one pixel per side.
  if (!(scaled >= 1)) return 1;
  // Capped before the cast, because converting a double outside the int32_t range is undefined.
  return scaled > 1e9 ? 1000000000 : static_cast<int32_t>(scaled);
}

}  // namespace

std::shared_ptr<GroupNode> RasterMetafileProcessor::Process() {
  try {
    MetafileImage& metafile = Metafile();
    float dpiX = metafile.GetDpiX(), dpiY = metafile.GetDpiY();
    // A dpi of zero counts as unknown. A single unknown axis borrows the other's value, which
    // keeps the aspect ratio; left at zero, it would make Scaled return a single pixel.
    if (dpiX == 0 && dpiY == 0) dpiX = dpiY = 96;
    if (dpiX == 0) dpiX = dpiY;
    if (dpiY == 0) dpiY = dpiX;
    const Rectangle& bounds = metafile.Bounds();
    render::MetafileRenderSettings settings;
    settings.EmfPlusMode = 0;
    settings.VectorMode = 1;
    settings.PlayEmbeddedEmf = true;
    settings.RasterOperations = RasterOperations();
    bool downscaled = false;
    const std::shared_ptr<gfx::Bitmap> bitmap = rasterise_(
        metafile, imaging::ImageFileFormat::Emf, settings, Scaled(bounds.width, dpiX), Scaled(bounds.height, dpiY),
        downscaled);
    const auto png = std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*bitmap));
    const auto width = static_cast<float>(bitmap->Width()), height = static_cast<float>(bitmap->Height());
    auto group = std::make_shared<GroupNode>();
    group->AddChild(std::make_shared<imaging::ImageNode>(png, PointF{0, 0}, SizeF{width, height}));
    // Built from the bitmap's actual size, since the rasteriser may deliver fewer pixels than
    // requested. Bounds 100 wide at 192 dpi give 200 pixels and a scale of 0.5.
    group->transform =
        std::make_shared<DrMatrix>(DrMatrix::FromRectangles({0, 0, width, height}, RectangleF::From(bounds)));
    return group;
  } catch (const std::bad_alloc&) {
    GetWarningSink().ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback, kRasterFailed,
                                  u"Out of memory.");
  } catch (const Exception& e) {
    const std::string what = e.what();
    GetWarningSink().ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback, kRasterFailed,
                                  std::u16string(what.begin(), what.end()));
  }
  Scope().SetFailed(true);
  return nullptr;
}

}  // namespace nelto::metafile
