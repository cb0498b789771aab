// Draws a tree of drawing nodes onto a canvas: groups become transforms and
// clips, path nodes paths filled with their brush and stroked with their pen,
// text runs text (symbol fonts as outlines), image nodes pictures drawn into
// their rectangles, metafile pictures expanded and drawn as vectors.
//
// Each Draw, Render or DrawOnCanvas is one drawing pass: it leaves the
// canvas's matrix and save depth and the node's parent as it found them,
// whether it completes or fails, and it is bounded by a RenderBudget.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "drawing/nodes/drawing_node.h"
#include "drawing/nodes/node_visitor.h"
#include "drawing/walkers/path_converter.h"
#include "fonts/typeface_cache.h"
#include "gfx/canvas/canvas.h"
#include "render/graphics_quality_settings.h"
#include "render/metafile_image_expander.h"
#include "render/metafile_render_settings.h"
#include "render/render_budget.h"
#include "render/warning_sink.h"

namespace nelto::render {

class CanvasGraphics;
class GlyphRunBuilder;

class NodeRenderer : public imaging::DrawingNodeVisitor {
 public:
  // Node units are points: the pass scales them by 4/3 onto a 96-dpi canvas.
  static constexpr float kPointsToPixels = 1.3333334f;
  // Reported after drawing a run of a face with CFF outlines, which the
  // graphics layer draws with its own rasteriser rather than as glyph outlines.
  static constexpr int32_t kWarningCodeCffText = 7;

  // Without a sink, warnings go to the shared one that discards them. The
  // player defaults to the installed one.
  NodeRenderer(WarningSink* sink, const MetafileRenderSettings& settings,
               std::shared_ptr<MetafilePlayer> player = MetafilePlayback::Installed());
  ~NodeRenderer() override;
  NodeRenderer(const NodeRenderer&) = delete;
  NodeRenderer& operator=(const NodeRenderer&) = delete;

  // One pass on the graphics' canvas with its quality settings. A null node
  // fails naming "node", then a null graphics naming "graphics".
  void Draw(const imaging::DrawingNodePtr& node, CanvasGraphics* graphics);
  // One pass scaled so that a picture of the source size fits inside width x
  // height at (x, y); the result is the smaller of the fitted matrix's two
  // scales. Fails, before drawing, with "Node cannot be null", "Graphics
  // cannot be null", "width cannot be less or equal 0" and "height cannot be
  // less or equal 0", in that order (a NaN size passes).
  float Render(const imaging::DrawingNodePtr& node, gfx::Canvas* canvas, SizeF sourceSize, float x, float y,
               float width, float height);
  // One pass: the node inside a root group scaling by 4/3.
  void DrawOnCanvas(const imaging::DrawingNodePtr& node, gfx::Canvas& canvas);

  // Whether an image node that fails to draw is drawn again with the
  // fallback picture (else it is skipped).
  bool drawFallbackImage = true;
  // What one pass may spend.
  int64_t nodeBudget = RenderBudget::kDefaultNodes;
  int64_t pixelBudget = RenderBudget::kDefaultPixels;
  // The playback a renderer inside metafile playback serves, so that
  // pictures met in its tree nest under it.
  MetafileRenderScope* parentScope = nullptr;

  void EnterGroup(imaging::GroupNode& group) override;
  void LeaveGroup(imaging::GroupNode& group) override;
  void VisitText(imaging::TextRunNode& run) override;
  void EnterPath(imaging::PathNode& path) override;
  void LeavePath(imaging::PathNode& path) override;
  void EnterFigure(imaging::FigureNode& figure) override;
  void LeaveFigure(imaging::FigureNode& figure) override;
  void VisitPolyline(imaging::PolylineSegment& segment) override;
  void VisitBezier(imaging::BezierSegment& segment) override;
  void VisitImage(imaging::ImageNode& image) override;

  // During a pass.
  gfx::Canvas& Canvas() { return *canvas_; }
  RenderBudget& Budget() { return budget_; }
  WarningSink& Sink() { return *sink_; }
  MetafileImageExpander& Expander() { return expander_; }
  // Created on first use and kept, with its outline cache, for the renderer's life.
  GlyphRunBuilder& GlyphRuns();

 private:
  void Begin(const imaging::IClipTransformNode& node, bool applyTransform, bool applyClip);
  void End(bool applyTransform, bool applyClip);
  static bool HasTransform(const imaging::IClipTransformNode& node);
  static bool HasClip(const imaging::IClipTransformNode& node);
  void DrawTextRun(const gfx::Paint& paint, gfx::Font font, imaging::TextRunNode& run);
  void DrawImageNode(const std::shared_ptr<imaging::ImageNode>& node);

  WarningSink* sink_;
  MetafileRenderSettings settings_;
  MetafileImageExpander expander_;
  std::unique_ptr<GlyphRunBuilder> glyphRuns_;
  std::optional<GraphicsQualitySettings> quality_;
  gfx::Canvas* canvas_ = nullptr;
  imaging::PathConverter pathBuilder_;
  std::vector<DrMatrix> matrixStack_;
  std::optional<fonts::TypefaceCache> typefaces_;
  RenderBudget budget_;
};

}  // namespace nelto::render
