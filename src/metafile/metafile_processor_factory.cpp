/*
 * Picks a factory by metafile kind and plays the metafile into a node tree. Play guards the
 * nesting depth and passes on to PlayWithFallback, which tries the kind's RunProcessor and then,
 * where the settings allow, the raster maker. Failure is read from the scope the runs share, not
 * from the returned node, so the flag's state between two runs matters. A WMF may instead hand its
 * playback to a second factory made for the EMF data it carries.
 */
#include "metafile/metafile_processor_factory.h"

#include "foundation/dr_matrix.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "metafile/playback/nesting_level.h"

namespace nelto::metafile {

namespace {

// Multiplies the scaling into the transform the node already has, so one set by the processor
// still counts; a new one is made only where there is none.
void FitInto(GroupNode& node, const Rectangle& from, const RectangleF& to) {
  if (node.transform == nullptr) node.transform = std::make_shared<DrMatrix>();
  node.transform->Multiply(DrMatrix::FromRectangles(RectangleF::From(from), to), 1);
}

}  // namespace

std::unique_ptr<MetafileProcessorFactory> MetafileProcessorFactory::Create(MetafileImage& metafile,
                                                                           render::MetafileRenderScope& scope,
                                                                           const MetafileProcessorMakers& makers) {
  switch (metafile.Kind()) {
    case MetafileKind::StandardWmf:
    case MetafileKind::PlaceableWmf:
      return std::make_unique<WmfProcessorFactory>(scope, metafile, makers);
    case MetafileKind::Emf:
      return std::make_unique<EmfProcessorFactory>(scope, metafile, makers);
    case MetafileKind::EmfPlusOnly:
      return std::make_unique<EmfPlusOnlyProcessorFactory>(scope, metafile, makers);
    case MetafileKind::EmfPlusDual:
      return std::make_unique<EmfPlusDualProcessorFactory>(scope, metafile, makers);
    default:
      throw InvalidOperationException("Unknown metafile type.");
  }
}

std::shared_ptr<GroupNode> MetafileProcessorFactory::Play(const render::MetafileRenderSettings& settings) {
  // A named local holds the level until the playback below returns, so inner Play calls made
  // meanwhile count on top of it.
  const NestingLevel level;
  if (level.TooDeep()) {
    ReportCannotProcess(scope_, u"Metafiles are nested more than 8 levels deep.");
    return nullptr;
  }
  return PlayWithFallback(settings);
}

std::shared_ptr<GroupNode> MetafileProcessorFactory::PlayWithFallback(const render::MetafileRenderSettings& settings) {
  if (settings.UsesVectorPlayback()) {
    std::shared_ptr<GroupNode> node = RunProcessor(settings);
    // With a VectorMode other than 0 the node is returned even after a failure, so the caller has
    // to look at the scope.
    if (!scope_.Failed() || settings.VectorMode != 0) return node;
    scope_.GetWarningSink().Report(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                                   u"Vector playback failed; the metafile is drawn as an image.");
  }
  return RunMade(makers_.raster, false, settings.RasterOperations);
}

std::shared_ptr<GroupNode> MetafileProcessorFactory::RunMade(const MetafileProcessorMakers::Maker& maker,
                                                             bool stopOnError, bool rasterOperations) {
  return maker(scope_, metafile_)->Run(stopOnError, rasterOperations);
}

void MetafileProcessorFactory::FitToSize(GroupNode& node, SizeF size) const {
  FitInto(node, metafile_.Bounds(), {0, 0, size.width, size.height});
}

std::shared_ptr<GroupNode> EmfProcessorFactory::RunProcessor(const render::MetafileRenderSettings& settings) {
  return RunMade(Makers().emf, settings.VectorMode == 0, settings.RasterOperations);
}

std::shared_ptr<GroupNode> EmfPlusOnlyProcessorFactory::RunProcessor(const render::MetafileRenderSettings& settings) {
  return RunMade(Makers().emfPlusOnly, settings.VectorMode == 0, settings.RasterOperations);
}

std::shared_ptr<GroupNode> EmfPlusDualProcessorFactory::RunProcessor(const render::MetafileRenderSettings& settings) {
  const bool stopOnError = settings.VectorMode == 0;
  if (settings.UsesEmfPlusRecords()) {
    // Under either mode 0 a failed tree is replaced by another playback, so finishing it would be
    // wasted work. With another EmfPlusMode and VectorMode 0, the failed node is returned at once
    // and PlayWithFallback goes to raster without trying the EMF records.
    const bool stop = settings.EmfPlusMode == 0 || stopOnError;
    std::shared_ptr<GroupNode> node = RunMade(Makers().emfPlus, stop, settings.RasterOperations);
    if (!Scope().Failed() || settings.EmfPlusMode != 0) return node;
    Scope().GetWarningSink().Report(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                                    u"The EMF+ records failed; the EMF records are played instead.");
  }
  // Without this reset a good EMF run would still look failed after the EMF+ run, and
  // PlayWithFallback would draw the raster image in its place.
  Scope().SetFailed(false);
  return RunMade(Makers().emf, stopOnError, settings.RasterOperations);
}

std::shared_ptr<GroupNode> WmfProcessorFactory::PlayWithFallback(const render::MetafileRenderSettings& settings) {
  if (settings.PlayEmbeddedEmf) {
    if (std::optional<std::vector<uint8_t>> bytes = Makers().embeddedEmf(Metafile(), Scope())) {
      MemoryStream stream(std::move(*bytes));
      MetafileImage inner(stream);
      // The inner factory refers to inner, which must live until Play returns. Going through Play
      // counts the EMF as one more nesting level, and the shared scope shows its failure to the
      // outer caller.
      std::shared_ptr<GroupNode> node = Create(inner, Scope(), Makers())->Play(settings);
      if (node != nullptr) FitInto(*node, inner.Bounds(), RectangleF::From(Metafile().Bounds()));
      return node;
    }
  }
  return MetafileProcessorFactory::PlayWithFallback(settings);
}

std::shared_ptr<GroupNode> WmfProcessorFactory::RunProcessor(const render::MetafileRenderSettings& settings) {
  return RunMade(Makers().wmf, settings.VectorMode == 0, settings.RasterOperations);
}

}  // namespace nelto::metafile
