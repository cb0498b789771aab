/*
 * Connects metafile playback to image loading and to the renderer, and draws metafiles into
 * bitmaps. InstallMetafilePlayback registers the callbacks. To draw, a metafile is loaded, a
 * processor factory plays it into a node tree, the tree is fitted to a size, and RenderMetafileAt
 * renders it onto a new bitmap. The nested and fitted players stop at the tree and hand it to
 * their caller. A factory works under a render scope, which carries the fonts.
 */
#include "metafile/metafile_playback.h"

#include <cmath>
#include <string>

#include "fonts/font_source.h"
#include "foundation/exception.h"
#include "gfx/canvas/canvas.h"
#include "imaging/image_loader.h"
#include "imaging/format/metafile_road.h"
#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/emfplus/emf_plus_only_processor.h"
#include "metafile/emfplus/emf_plus_processor.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/players/emf_processor.h"
#include "metafile/players/wmf_embedded_emf_extractor.h"
#include "metafile/players/wmf_player.h"
#include "metafile/playback/metafile_headers.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/playback/nesting_level.h"
#include "metafile/raster_metafile_processor.h"
#include "render/metafile_player.h"
#include "render/node_renderer.h"

namespace nelto::metafile {

namespace {

RectangleF MeasureWmf(MetafileImage& image, render::MetafileRenderScope& scope) {
  return WmfPlayer(scope, image).MeasureBounds();
}

// Takes size and resolution from the loaded image; no scope, factory or bitmap is made here.
imaging::ImageInfo ReadInfo(Stream& stream) {
  const MetafileImage image(stream);
  const Rectangle& b = image.Bounds();
  // The far edges of saturated bounds lie past int32: held there.
  const int32_t right = SaturateToInt32(int64_t{b.x} + b.width);
  // Summed in 64 bits: y 2147483000 and height 1000 make 2147484000, which is held at 2147483647.
  const int32_t bottom = SaturateToInt32(int64_t{b.y} + b.height);
  return imaging::ImageInfo::FromEdges(b.x, b.y, right, bottom, image.GetDpiX(), image.GetDpiY());
}

std::shared_ptr<gfx::Bitmap> Render(Stream& stream, imaging::ImageFileFormat format, bool applyRasterOperations,
                                    bool& downscaled) {
  MetafileImage image(stream);
  return RenderMetafile(image, format, applyRasterOperations, downscaled);
}

// A metafile image inside an EMF+ playback: played under a scope of its own
// with the same fonts, through the factories (so its depth counts), and
// placed at its bounds.
std::shared_ptr<GroupNode> PlayNestedMetafile(const std::vector<uint8_t>& bytes, render::MetafileRenderScope& scope,
                                              bool rasterOperations) {
  MemoryStream stream(bytes);
  MetafileImage inner(stream);
  render::MetafileRenderSettings settings;
  settings.FontSource = scope.FontSource();
  settings.EmfPlusMode = 1;
  settings.VectorMode = 1;
  settings.PlayEmbeddedEmf = true;
  settings.RasterOperations = rasterOperations;
  const auto factory = MetafileProcessorFactory::Create(inner, scope);
  std::shared_ptr<GroupNode> node = factory->Play(settings);
  // Nothing was played, so there is no tree to fit or move; the caller receives the null.
  if (node == nullptr) return nullptr;
  const Rectangle& bounds = inner.Bounds();
  // Sized first, then moved to the corner of the bounds, so that the nested picture lands at its
  // own position and not at the origin.
  factory->FitToSize(*node, {static_cast<float>(bounds.width), static_cast<float>(bounds.height)});
  node->transform->Translate(1, static_cast<float>(bounds.x), static_cast<float>(bounds.y));
  return node;
}

// The expander's playback: the bytes loaded, played and fitted to the size.
class LibraryMetafilePlayer final : public render::MetafilePlayer {
 public:
  std::shared_ptr<imaging::GroupNode> PlayFitted(const std::vector<uint8_t>& bytes, render::MetafileRenderScope& scope,
                                                 const render::MetafileRenderSettings& settings,
                                                 SizeF size) override {
    MemoryStream stream(bytes);
    MetafileImage image(stream);
    // The factory is given the image and scope by reference. Being declared last, it is destroyed
    // before the image and the stream.
    const std::unique_ptr<MetafileProcessorFactory> factory = MetafileProcessorFactory::Create(image, scope);
    std::shared_ptr<GroupNode> node = factory->Play(settings);
    // The size is the caller's, unlike in PlayNestedMetafile, which takes it from the metafile's
    // bounds. A null tree is passed back as it is.
    if (node != nullptr) factory->FitToSize(*node, size);
    return node;
  }
};

}  // namespace

// Renders at the size of the metafile's own bounds. FontSource is left at its default in these
// settings; the scope made in RenderMetafileAt supplies the default font chain.
std::shared_ptr<gfx::Bitmap> RenderMetafile(MetafileImage& metafile, imaging::ImageFileFormat format,
                                            bool applyRasterOperations, bool& downscaled) {
  render::MetafileRenderSettings settings;
  settings.EmfPlusMode = 0;
  settings.VectorMode = 1;
  settings.PlayEmbeddedEmf = true;
  settings.RasterOperations = applyRasterOperations;
  return RenderMetafileAt(metafile, format, settings, metafile.Bounds().width, metafile.Bounds().height, downscaled);
}

// The settings given here steer only the playback that builds the tree; the rendering of that tree
// uses a second set made below. The width and height are the size wanted, and downscaled tells the
// caller that the width cap replaced them.
std::shared_ptr<gfx::Bitmap> RenderMetafileAt(MetafileImage& metafile, imaging::ImageFileFormat format,
                                              const render::MetafileRenderSettings& settings, int32_t width,
                                              int32_t height, bool& downscaled) {
  // Set before anything can throw, so a value from an earlier call does not survive.
  downscaled = false;
  // Declared before the factory, which refers to it, and used again below for the fonts of the
  // rendering pass.
  render::MetafileRenderScope scope(&fonts::FontSourceChain::Default());
  const std::unique_ptr<MetafileProcessorFactory> factory = MetafileProcessorFactory::Create(metafile, scope);
  // Only the width is capped; a narrow tall picture keeps its height.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // The aspect is taken before width is overwritten. A picture twice the cap wide and 1000 high
  // comes out at the cap and 500 high.
  if (width > kMaxRenderWidth) {
    width = kMaxRenderWidth;
    const float h = static_cast<float>(kMaxRenderWidth) / aspect;
    // The test keeps the cast to int32 defined; a height outside its range becomes 0. A height of
    // 0 makes the aspect infinite, and h is then 0 as well.
    height = std::isfinite(h) && std::abs(h) < 2147483520.0f ? static_cast<int32_t>(h) : 0;
    downscaled = true;
  }
  const std::shared_ptr<GroupNode> node = factory->Play(settings);
  // Here a missing tree is an error, while the nested and fitted players return null.
  if (node == nullptr) {
    throw ArgumentException("The image format is not supported. FileFormat=" +
                            imaging::ImageLoader::FormatName(format));
  }
  // Uses the size after capping, so that the tree fills exactly the bitmap created next.
  factory->FitToSize(*node, {static_cast<float>(width), static_cast<float>(height)});
  // A tall metafile may ask for more than a bitmap may hold: Create refuses
  // it with "Unable to allocate pixels for the bitmap." before allocating.
  std::shared_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::Create(width, height);
  gfx::Canvas canvas(bitmap);
  // Pixels that no node covers stay at 0, fully transparent.
  canvas.Clear(0);
  render::MetafileRenderSettings drawing;
  drawing.FontSource = scope.FontSource();
  drawing.EmfPlusMode = 0;
  drawing.VectorMode = 1;
  drawing.PlayEmbeddedEmf = true;
  // On even when the caller's settings turn raster operations off: that choice governs the
  // playback above, this one the metafile images met while rendering.
  drawing.RasterOperations = true;
  render::NodeRenderer renderer(nullptr, drawing);
  renderer.drawFallbackImage = false;
  // Metafile images in the tree play again while it renders: past the depth
  // the picture stays as far as it was drawn, transparent.
  const NestingLevel level;
  if (level.TooDeep()) return bitmap;
  renderer.Render(node, &canvas, {static_cast<float>(width), static_cast<float>(height)}, 0, 0,
                  static_cast<float>(width), static_cast<float>(height));
  return bitmap;
}

// The table of processor makers, built on the first call and shared afterwards. The nested player
// is installed before the table is returned, so an EMF+ processor made from it finds the player in
// place. Both are function-local statics, which C++ initializes once even when several threads
// call at the same time.
const MetafileProcessorMakers& MetafileProcessorMakers::Library() {
  static const bool nestedPlayerInstalled = [] {
    EmfPlusMetafileImage::SetNestedPlayer(PlayNestedMetafile);
    return true;
  }();
  (void)nestedPlayerInstalled;
  // The entries are matched by position. The lambdas share one signature, so swapping two of them
  // would still compile and would pick the wrong processor.
  static const MetafileProcessorMakers makers{
      [](render::MetafileRenderScope& scope, MetafileImage& metafile) -> std::unique_ptr<MetafileProcessor> {
        return std::make_unique<EmfProcessor>(scope, metafile);
      },
      [](render::MetafileRenderScope& scope, MetafileImage& metafile) -> std::unique_ptr<MetafileProcessor> {
        return std::make_unique<EmfPlusOnlyProcessor>(scope, metafile);
      },
      [](render::MetafileRenderScope& scope, MetafileImage& metafile) -> std::unique_ptr<MetafileProcessor> {
        return std::make_unique<EmfPlusProcessor>(scope, metafile);
      },
      [](render::MetafileRenderScope& scope, MetafileImage& metafile) -> std::unique_ptr<MetafileProcessor> {
        return std::make_unique<WmfPlayer>(scope, metafile);
      },
      [](render::MetafileRenderScope& scope, MetafileImage& metafile) -> std::unique_ptr<MetafileProcessor> {
        // Receives RenderMetafileAt as a function pointer, so this processor can have a metafile
        // drawn to a bitmap at a size it chooses.
        return std::make_unique<RasterMetafileProcessor>(scope, metafile, &RenderMetafileAt);
      },
      &WmfEmbeddedEmfExtractor::TryExtract,
  };
  return makers;
}

// May be called again: the scanner and the road are then set to the same functions.
void InstallMetafilePlayback() {
  MetafileImage::SetWmfBoundsScanner(&MeasureWmf);
  imaging::MetafileRoad road;
  road.render = &Render;
  road.readInfo = &ReadInfo;
  imaging::MetafileRoads::Install(road);
  // One player for the life of the program. Since later calls hold the same pointer, the
  // comparison below skips the install while it is still in place, and puts it back if another
  // player has replaced it.
  static const std::shared_ptr<render::MetafilePlayer> player = std::make_shared<LibraryMetafilePlayer>();
  if (render::MetafilePlayback::Installed() != player) render::MetafilePlayback::Install(player);
}

}  // namespace nelto::metafile
