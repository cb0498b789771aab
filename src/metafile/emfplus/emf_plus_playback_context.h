// The state one EMF+ playback shares between its player, object table,
// readers and drawing code: the scope, the unit converter the Header record
// sets, the objects by id, the graphics state, and the budgets that bound
// what a small file may make the playback build.
#pragma once

#include <cstdint>

#include "fonts/text/emf_plus_string_format.h"
#include "foundation/geometry.h"
#include "metafile/emfplus/emf_plus_object_store.h"
#include "metafile/emfplus/emf_plus_state_stack.h"
#include "metafile/gdi/pixel_budget.h"
#include "render/metafile_render_scope.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext {
 public:
  // Path points one playback may draw and clip with. A path object is read
  // once but drawn by every DrawPath and FillPath that names it, so a record
  // of 16 bytes may cost a path's points again: the budget keeps the sum of
  // those uses bounded (2^26 points, 512 MB of float pairs).
  static constexpr int64_t kDefaultPathPoints = int64_t{1} << 26;

  // The scope must outlive the context; bounds are the metafile's.
  EmfPlusPlaybackContext(render::MetafileRenderScope& scope, const RectangleF& bounds);
  EmfPlusPlaybackContext(const EmfPlusPlaybackContext&) = delete;
  EmfPlusPlaybackContext& operator=(const EmfPlusPlaybackContext&) = delete;

  render::MetafileRenderScope& Scope() const { return scope_; }
  fonts::text::EmfPlusUnitConverter& Units() { return units_; }
  const fonts::text::EmfPlusUnitConverter& Units() const { return units_; }
  EmfPlusObjectStore& Objects() { return objects_; }
  EmfPlusStateStack& StateStack() { return stateStack_; }
  float PageScale() const { return stateStack_.TransformConst().PageScale(); }

  // False, taking nothing, when fewer remain.
  bool TryTakePathPoints(int64_t points);
  // The bitmaps the playback decodes share the budget GDI playback has.
  bool TryTakePixels(int64_t width, int64_t height) { return pixels_.TryTake(width, height); }
  void SetBudgetsForTesting(int64_t pathPoints, int64_t pixels) {
    pathPoints_ = pathPoints;
    pixels_ = PixelBudget(pixels);
  }

  // Reports text to the scope's warning sink; nothing else changes.
  void Warn(std::u16string_view text) const;

  // Drops the clip, the saved states and every object.
  void Dispose();

 private:
  render::MetafileRenderScope& scope_;
  fonts::text::EmfPlusUnitConverter units_;
  EmfPlusObjectStore objects_;
  EmfPlusStateStack stateStack_;
  int64_t pathPoints_ = kDefaultPathPoints;
  PixelBudget pixels_;
};

}  // namespace nelto::metafile
