/*
 * Charges path points to the playback's budget, passes warnings to the scope and releases the
 * shared state at the end.
 */
#include "metafile/emfplus/emf_plus_playback_context.h"

namespace nelto::metafile {

// The state stack is handed units_ and objects_, so both must stay declared before it.
EmfPlusPlaybackContext::EmfPlusPlaybackContext(render::MetafileRenderScope& scope, const RectangleF& bounds)
    : scope_(scope), stateStack_(bounds, units_, objects_) {}

bool EmfPlusPlaybackContext::TryTakePathPoints(int64_t points) {
  // A negative count would raise the budget when subtracted, so it is refused too.
  if (points < 0 || points > pathPoints_) return false;
  pathPoints_ -= points;
  return true;
}

void EmfPlusPlaybackContext::Warn(std::u16string_view text) const {
  scope_.GetWarningSink().Report(render::kWarningLevel, render::kWarningCodeMetafilePlayback, text);
}

void EmfPlusPlaybackContext::Dispose() {
  stateStack_.Dispose();
  objects_.Clear();
}

}  // namespace nelto::metafile
