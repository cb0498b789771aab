// How a metafile is played: the factory of its kind runs the kind's processor
// under the caller's settings and scope, and falls back to raster playback
// when vector playback failed and the settings ask for it.
//
// Metafiles nest (EMF data in a WMF, images inside EMF+ records and inside
// node trees), and each nested playback starts from a scope of its own, so the
// depth is counted per thread around Play: past kMaxNesting levels a playback
// is refused with "Metafile cannot be processed: {0}" and a failed scope.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "foundation/geometry.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/playback/metafile_processor.h"
#include "metafile/playback/nesting_level.h"
#include "render/metafile_render_scope.h"
#include "render/metafile_render_settings.h"

namespace nelto::metafile {

// Which processor plays each road. The library's own by default; tests put
// processors of their own in their place. A road not built yet has a
// processor that fails, so such metafiles come back as a failed playback.
struct MetafileProcessorMakers {
  using Maker = std::function<std::unique_ptr<MetafileProcessor>(render::MetafileRenderScope&, MetafileImage&)>;
  // The EMF data a WMF carries in its escapes, or nothing.
  using EmbeddedEmf =
      std::function<std::optional<std::vector<uint8_t>>(MetafileImage&, render::MetafileRenderScope&)>;

  Maker emf;          // GDI records of an EMF (and of a dual file without its EMF+ records)
  Maker emfPlusOnly;  // EMF+ records only
  Maker emfPlus;      // the EMF+ records of a dual file
  Maker wmf;
  Maker raster;       // the metafile decoded as an image
  EmbeddedEmf embeddedEmf;

  static const MetafileProcessorMakers& Library();
};

class MetafileProcessorFactory {
 public:
  static constexpr int32_t kMaxNesting = NestingLevel::kMaxNesting;

  virtual ~MetafileProcessorFactory() = default;
  MetafileProcessorFactory(const MetafileProcessorFactory&) = delete;
  MetafileProcessorFactory& operator=(const MetafileProcessorFactory&) = delete;

  // By metafile kind; fails with "Unknown metafile type." for any other.
  // The makers must outlive the factory.
  static std::unique_ptr<MetafileProcessorFactory> Create(
      MetafileImage& metafile, render::MetafileRenderScope& scope,
      const MetafileProcessorMakers& makers = MetafileProcessorMakers::Library());

  // The played node, or null.
  std::shared_ptr<GroupNode> Play(const render::MetafileRenderSettings& settings);
  // Scales the node from the metafile's bounds to (0, 0, size).
  void FitToSize(GroupNode& node, SizeF size) const;

  render::MetafileRenderScope& Scope() const { return scope_; }
  MetafileImage& Metafile() const { return metafile_; }

  MetafileProcessorFactory(render::MetafileRenderScope& scope, MetafileImage& metafile,
                           const MetafileProcessorMakers& makers)
      : scope_(scope), metafile_(metafile), makers_(makers) {}

 protected:

  // Vector playback, then raster playback when it failed under VectorMode 0.
  virtual std::shared_ptr<GroupNode> PlayWithFallback(const render::MetafileRenderSettings& settings);
  virtual std::shared_ptr<GroupNode> RunProcessor(const render::MetafileRenderSettings& settings) = 0;

  std::shared_ptr<GroupNode> RunMade(const MetafileProcessorMakers::Maker& maker, bool stopOnError,
                                     bool rasterOperations);
  const MetafileProcessorMakers& Makers() const { return makers_; }

 private:
  render::MetafileRenderScope& scope_;
  MetafileImage& metafile_;
  const MetafileProcessorMakers& makers_;
};

class EmfProcessorFactory final : public MetafileProcessorFactory {
 public:
  using MetafileProcessorFactory::MetafileProcessorFactory;

 protected:
  std::shared_ptr<GroupNode> RunProcessor(const render::MetafileRenderSettings& settings) override;
};

class EmfPlusOnlyProcessorFactory final : public MetafileProcessorFactory {
 public:
  using MetafileProcessorFactory::MetafileProcessorFactory;

 protected:
  std::shared_ptr<GroupNode> RunProcessor(const render::MetafileRenderSettings& settings) override;
};

// EMF+ records first, the file's EMF records when they failed under EmfPlusMode 0.
class EmfPlusDualProcessorFactory final : public MetafileProcessorFactory {
 public:
  using MetafileProcessorFactory::MetafileProcessorFactory;

 protected:
  std::shared_ptr<GroupNode> RunProcessor(const render::MetafileRenderSettings& settings) override;
};

// Plays the EMF data a WMF carries, when the settings ask for it and there is
// any, fitted into the WMF's bounds.
class WmfProcessorFactory final : public MetafileProcessorFactory {
 public:
  using MetafileProcessorFactory::MetafileProcessorFactory;

 protected:
  std::shared_ptr<GroupNode> PlayWithFallback(const render::MetafileRenderSettings& settings) override;
  std::shared_ptr<GroupNode> RunProcessor(const render::MetafileRenderSettings& settings) override;
};

}  // namespace nelto::metafile
