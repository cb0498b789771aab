/*
 * Draws a node tree onto a canvas by visiting it. Draw and Render check their arguments and end in
 * DrawOnCanvas, which starts a new budget, wraps the node in a temporary root group and walks it.
 * Enter methods for groups and paths push transforms and clips, and the matching Leave methods pop
 * them. Geometry gathers in pathBuilder_ and is painted in LeavePath, while text and images are
 * drawn when visited. Metafile images send their expanded nodes back through the same visitor, so
 * these share the canvas, matrix stack and budget.
 */
#include "render/node_renderer.h"

#include <algorithm>
#include <cmath>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "fonts/glyph_outline_builder.h"
#include "fonts/sized_font.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/raster/raster_image.h"
#include "foundation/utf.h"
#include "render/brush_paint_factory.h"
#include "render/canvas_graphics.h"
#include "render/glyph_run_builder.h"
#include "render/image_node_preparation.h"
#include "render/pen_paint_factory.h"

namespace nelto::render {

namespace {

constexpr int32_t kItalic = 2;
// Points of the path builder's storage kept from one path node to the next.
constexpr int32_t kKeptPathPoints = 4096;

// Puts the node's parent link back when the pass ends, however it ends: the
// root group it pointed to meanwhile dies with the pass.
class ParentRestore {
 public:
  ParentRestore(imaging::DrawingNode& node, std::weak_ptr<imaging::DrawingNode> parent)
      : node_(node), parent_(std::move(parent)) {}
  ~ParentRestore() { node_.parent = parent_; }
  ParentRestore(const ParentRestore&) = delete;
  ParentRestore& operator=(const ParentRestore&) = delete;

 private:
  imaging::DrawingNode& node_;
  std::weak_ptr<imaging::DrawingNode> parent_;
};

// Leaves the canvas's matrix and save depth, and the renderer's own pass
// state, as they were, also when the pass fails.
class PassState {
 public:
  PassState(gfx::Canvas& canvas, std::vector<DrMatrix>& stack, std::optional<fonts::TypefaceCache>& typefaces)
      : canvas_(canvas), count_(canvas.GetSaveCount()), matrix_(canvas.GetTotalMatrix()), stack_(stack),
        depth_(stack.size()), typefaces_(typefaces) {
    // The typeface cache lasts for one pass: it is made here, used by VisitText and dropped in the
    // destructor.
    typefaces_.emplace();
  }
  ~PassState() {
    typefaces_.reset();
    // This comes before SetMatrix because restoring a save also brings back that save's matrix and
    // would overwrite the one set next.
    canvas_.RestoreToCount(count_);
    canvas_.SetMatrix(matrix_);
    // After a failed pass this drops the matrices whose End did not run; the minimum keeps resize
    // from adding entries.
    stack_.resize(std::min(stack_.size(), depth_));
  }
  PassState(const PassState&) = delete;
  PassState& operator=(const PassState&) = delete;

 private:
  gfx::Canvas& canvas_;
  int32_t count_;
  DrMatrix matrix_;
  std::vector<DrMatrix>& stack_;
  size_t depth_;
  std::optional<fonts::TypefaceCache>& typefaces_;
};

}  // namespace

// A null sink becomes the shared discarding one, so VisitText can report without a check.
NodeRenderer::NodeRenderer(WarningSink* sink, const MetafileRenderSettings& settings,
                           std::shared_ptr<MetafilePlayer> player)
    : sink_(sink ? sink : &NullWarningSink::Instance()),
      settings_(settings),
      expander_(settings, false, 0, std::move(player)) {}

NodeRenderer::~NodeRenderer() = default;

GlyphRunBuilder& NodeRenderer::GlyphRuns() {
  if (!glyphRuns_) glyphRuns_ = std::make_unique<GlyphRunBuilder>();
  return *glyphRuns_;
}

void NodeRenderer::Draw(const imaging::DrawingNodePtr& node, CanvasGraphics* graphics) {
  if (!node) throw ArgumentNullException("node");
  if (graphics == nullptr) throw ArgumentNullException("graphics");
  if (graphics->Canvas() == nullptr) throw ObjectDisposedException("Cannot access a disposed object. Object name: 'graphics'.");
  quality_ = graphics->quality;
  DrawOnCanvas(node, *graphics->Canvas());
}

float NodeRenderer::Render(const imaging::DrawingNodePtr& node, gfx::Canvas* canvas, SizeF sourceSize, float x,
                           float y, float width, float height) {
  if (!node) throw ArgumentException("Node cannot be null");
  if (canvas == nullptr) throw ArgumentException("Graphics cannot be null");
  if (width <= 0) throw ArgumentException("width cannot be less or equal 0");
  if (height <= 0) throw ArgumentException("height cannot be less or equal 0");
  // The smaller ratio keeps the whole source inside the box undistorted: a 200 x 100 source in a
  // 400 x 400 box gives min(2, 4) = 2.
  const float s = std::min(width / sourceSize.width, height / sourceSize.height);
  const DrMatrix saved = canvas->GetTotalMatrix();
  canvas->Translate(x, y);
  canvas->Scale(s, s);
  canvas->Scale(0.75f, 0.75f);
  // Read before the pass, so the returned scale includes the 0.75 and the canvas's earlier matrix
  // but not the root group's kPointsToPixels. On an unscaled canvas with s = 2 the result is 1.5.
  const DrMatrix m = canvas->GetTotalMatrix();
  struct Reset {
    gfx::Canvas& canvas;
    DrMatrix matrix;
    // Puts the caller's matrix back also when DrawOnCanvas throws.
    ~Reset() { canvas.SetMatrix(matrix); }
  } reset{*canvas, saved};
  DrawOnCanvas(node, *canvas);
  return std::min(m.scaleX, m.scaleY);
}

void NodeRenderer::DrawOnCanvas(const imaging::DrawingNodePtr& node, gfx::Canvas& canvas) {
  if (!node) throw ArgumentNullException("node");
  canvas_ = &canvas;
  // Spending starts afresh with each drawing; nested metafile pictures draw on this same budget.
  budget_ = RenderBudget(nodeBudget, pixelBudget);
  auto root = std::make_shared<imaging::GroupNode>();
  root->transform = std::make_shared<DrMatrix>(kPointsToPixels, 0, 0, kPointsToPixels, 0, 0);
  // The old link must be taken before AddChild changes it. Locals end in reverse order, so the
  // canvas state is put back first, then the link, and the root group dies last.
  const ParentRestore restore(*node, node->parent);
  root->AddChild(node);
  const PassState state(canvas, matrixStack_, typefaces_);
  EnterGroup(*root);
  root->AcceptChildren(*this);
  LeaveGroup(*root);
}

bool NodeRenderer::HasTransform(const imaging::IClipTransformNode& node) {
  const auto t = node.Transform();
  return t && !t->IsIdentity();
}

// A clip path without children counts as no clip, so the node is drawn unclipped instead of
// vanishing.
bool NodeRenderer::HasClip(const imaging::IClipTransformNode& node) {
  const auto c = node.Clip();
  return c && c->ChildCount() > 0;
}

void NodeRenderer::Begin(const imaging::IClipTransformNode& node, bool applyTransform, bool applyClip) {
  if (applyTransform) {
    // The whole matrix from before the node is kept, so End can set it back without inverting the
    // transform.
    matrixStack_.push_back(canvas_->GetTotalMatrix());
    const auto t = node.Transform();
    canvas_->Concat(t ? *t : DrMatrix());
  }
  if (applyClip) {
    // Saved after the transform is applied, so Restore returns to the transformed matrix, and End
    // must restore before it sets the older matrix back.
    canvas_->Save();
    // The transform is applied first, so the clip is in the node's own coordinates.
    const auto clip = node.Clip();
    pathBuilder_.EnterPath(*clip);
    clip->AcceptChildren(pathBuilder_);
    canvas_->ClipPath(pathBuilder_.TakePath(), false);
  }
}

void NodeRenderer::End(bool applyTransform, bool applyClip) {
  if (applyClip) canvas_->Restore();
  if (applyTransform && !matrixStack_.empty()) {
    canvas_->SetMatrix(matrixStack_.back());
    matrixStack_.pop_back();
  }
}

void NodeRenderer::EnterGroup(imaging::GroupNode& group) {
  // Spent before Begin, so a budget that runs out stops the walk before this group changes the
  // canvas.
  budget_.SpendNodes(1);
  // Blend modes are not applied: every draw blends source-over.
  Begin(group, HasTransform(group), HasClip(group));
}

// The tests are made again here, not remembered from EnterGroup. A transform or clip added or
// removed during the walk would leave Begin and End unpaired.
void NodeRenderer::LeaveGroup(imaging::GroupNode& group) { End(HasTransform(group), HasClip(group)); }

void NodeRenderer::EnterPath(imaging::PathNode& path) {
  budget_.SpendNodes(1);
  // Begin has to come first: it builds the node's clip in the same pathBuilder_ that then collects
  // the path's own figures.
  Begin(path, HasTransform(path), HasClip(path));
  pathBuilder_.EnterPath(path);
}

void NodeRenderer::EnterFigure(imaging::FigureNode& figure) {
  budget_.SpendNodes(1);
  pathBuilder_.EnterFigure(figure);
}

void NodeRenderer::LeaveFigure(imaging::FigureNode& figure) { pathBuilder_.LeaveFigure(figure); }

void NodeRenderer::VisitPolyline(imaging::PolylineSegment& segment) {
  budget_.SpendNodes(1);
  pathBuilder_.VisitPolyline(segment);
}

void NodeRenderer::VisitBezier(imaging::BezierSegment& segment) {
  budget_.SpendNodes(1);
  pathBuilder_.VisitBezier(segment);
}

void NodeRenderer::LeavePath(imaging::PathNode& path) {
  // Drawn where it was built: the builder's storage serves the next node.
  const gfx::Path& built = pathBuilder_.Path();
  // The fill is drawn before the stroke.
  if (path.brush && path.brush->kind == imaging::DrBrush::kSolid) {
    canvas_->DrawPath(built, BrushPaintFactory::GetSolidPaint(*path.brush).GetPaint());
  } else if (path.brush) {
    // A brush may yield no paint; the fill is then skipped and the pen below still draws.
    if (const auto paint = BrushPaintFactory::GetPaint(path.brush.get(), &budget_))
      canvas_->DrawPath(built, paint->GetPaint());
  }
  if (path.pen) canvas_->DrawPath(built, PenPaintFactory::CreatePaint(path.pen.get(), 1.0f, &budget_));
  // A large path's storage is not kept for the rest of the drawing.
  if (built.CountPoints() > kKeptPathPoints) pathBuilder_.TakePath();
  End(HasTransform(path), HasClip(path));
}

void NodeRenderer::VisitText(imaging::TextRunNode& run) {
  budget_.SpendNodes(1);
  const bool clipped = HasClip(run);
  // The transform flag is true even for a run without a transform, so the matrix is on the stack
  // and End also takes off the italic slant added below.
  Begin(run, true, clipped);
  auto* font = dynamic_cast<fonts::SizedFont*>(run.font.get());
  const bool cff = font && font->Face()->hasCffOutlines;
  if (font) {
    // The slant is added only when italic is asked for and the face itself is not italic; an
    // italic face would otherwise lean twice.
    if ((font->Style() & kItalic) != 0 && (font->Face()->style & kItalic) == 0)
      canvas_->Concat(run.SyntheticItalicMatrix());
    fonts::TextPaint drawWith = fonts::GlyphOutlineBuilder::CreatePaint(*font, *typefaces_);
    // The whole value is tested, not just alpha: 0 skips the fill, while 0x00FFFFFF still goes to
    // DrawTextRun. The outline follows the same rule and is drawn over the fill.
    if (run.fillColor.Argb() != 0) {
      drawWith.paint.style = gfx::Paint::Style::Fill;
      drawWith.paint.color = static_cast<uint32_t>(run.fillColor.Argb());
      DrawTextRun(drawWith.paint, drawWith.font, run);
    }
    if (run.outlineColor.Argb() != 0) {
      drawWith.paint.style = gfx::Paint::Style::Stroke;
      drawWith.paint.strokeWidth = 1.0f;
      drawWith.paint.color = static_cast<uint32_t>(run.outlineColor.Argb());
      DrawTextRun(drawWith.paint, drawWith.font, run);
    }
  }
  End(true, clipped);
  if (cff)
    sink_->Report(kWarningLevel, kWarningCodeCffText,
                  u"Text of a font with CFF outlines is drawn by the graphics layer's own rasteriser.");
}

void NodeRenderer::DrawTextRun(const gfx::Paint& paint, gfx::Font font, imaging::TextRunNode& run) {
  const std::u16string& text = run.GetFaceText();
  if (text.empty()) return;
  // The unchecked cast relies on VisitText, which calls this only after its dynamic_cast to
  // SizedFont has succeeded.
  const auto& sized = static_cast<const fonts::SizedFont&>(*run.font);
  const fonts::FontFace& face = *sized.Face();
  bool covered = false;
  if (font.typeface) {
    const auto glyphs = font.typeface->CharsToGlyphs(text);
    // Glyph 0 stands for a missing character, so a single one is enough to look for another
    // typeface for the whole run.
    covered = std::none_of(glyphs.begin(), glyphs.end(), [](uint16_t g) { return g == 0; });
  }
  if (!covered) {
    CodePointEnumerator codes(text);
    // Only the first code point chooses the substitute. If no typeface matches, the run keeps the
    // font it came with.
    const char32_t first = codes.MoveNext() ? static_cast<char32_t>(codes.CurrentCodePoint()) : U' ';
    if (auto other = gfx::Typeface::MatchFamilyStyleCharacter(ToUtf8(face.familyName), {}, first))
      font.typeface = std::move(other);
  }
  if (face.isSymbol && !face.hasCffOutlines) {
    GlyphRuns().Draw(run, *canvas_, budget_);
    return;
  }
  // A copy: saving the canvas below moves the state the reference would point into.
  const DrMatrix m = canvas_->GetTotalMatrix();
  const float sx = std::fabs(m.scaleX), sy = std::fabs(m.scaleY);
  // One axis between 0.1 and 3 is enough: scales 0.5 and 8 draw directly, 8 and 8 do not. Zero and
  // tiny scales also go this way, which keeps them out of the division below.
  const bool direct = sx == 0 || sy == 0 || (sx > 0.1f && sx <= 3) || (sy > 0.1f && sy <= 3) || sx <= 0.00001f ||
                      sy <= 0.00001f;
  if (direct) {
    canvas_->DrawText(text, run.origin.x, run.origin.y, font, paint);
    return;
  }
  // Far from 1 on both axes: laid out at the size actually seen, under a
  // compensating scale, so that glyphs are not placed at a size far off it.
  float s = std::max(m.scaleX, m.scaleY);
  if (s == 0) s = 1;
  // At a scale of 4 on both axes, a size 10 font at (5, 6) is laid out at size 40 and (20, 24),
  // and k = 0.25 brings it back to the same place.
  const float k = 1 / std::fabs(s);
  const gfx::AutoCanvasRestore restore(*canvas_);
  canvas_->Save();
  if (k != 1) canvas_->Scale(k, k);
  gfx::Font scaled = font;
  scaled.size = std::fabs(font.size * s);
  float x = s * run.origin.x, y = s * run.origin.y;
  if (m.scaleX < 0) x = -x;
  if (m.scaleY < 0) y = -y;
  canvas_->DrawText(text, x, y, scaled, paint);
}

void NodeRenderer::VisitImage(imaging::ImageNode& image) {
  budget_.SpendNodes(1);
  // DrawImageNode needs a shared pointer. A node that no shared pointer owns gives an empty lock
  // here, and a copy stands in for it.
  std::shared_ptr<imaging::ImageNode> node = std::static_pointer_cast<imaging::ImageNode>(image.weak_from_this().lock());
  if (!node) node = std::make_shared<imaging::ImageNode>(image);
  try {
    DrawImageNode(node);
  } catch (const RenderBudgetExceeded&) {
    // Passed on ahead of the general handler, which would take a spent budget for a bad image and
    // let the pass continue.
    throw;
  } catch (const std::exception&) {
    // An image that cannot be drawn never stops the pass.
    if (drawFallbackImage) DrawImageNode(ImageNodePreparation::WithFallbackImage(*node));
  }
}

void NodeRenderer::DrawImageNode(const std::shared_ptr<imaging::ImageNode>& node) {
  if (!node->imageData) throw ArgumentNullException("buffer");
  const imaging::ImageFileFormat kind = imaging::ImageFormatSniffer::DetectBytes(*node->imageData);
  if ((kind == imaging::ImageFileFormat::Emf || kind == imaging::ImageFileFormat::Wmf) &&
      settings_.UsesVectorPlayback() && settings_.FontSource != nullptr) {
    // The renderer itself is the visitor, so the picture is already drawn on return and the null
    // result can be dropped. With vector playback off or no font source, a metafile is instead
    // decoded as a raster image below.
    ImageNodePreparation::Prepare(node, *this, expander_, parentScope, &budget_);
    return;
  }
  MemoryStream stream{std::vector<uint8_t>(*node->imageData)};
  const auto image = imaging::RasterImage::FromStream(stream, true);
  const auto& bitmap = image->Bitmap();
  // A missing bitmap is not an exception, so the fallback picture is not drawn for it.
  if (!bitmap) return;
  // The charge follows the decoded bitmap, not the area it covers: a 2000 x 1000 image costs
  // 2,000,000 pixels even in a 10 x 10 rectangle.
  budget_.SpendPixels(static_cast<int64_t>(bitmap->PixelCount()));
  // The rectangle is given by its edges: location (10, 20) and size 30 x 40 become (10, 20, 40,
  // 60).
  const gfx::Rect destination{node->location.x, node->location.y, node->location.x + node->size.width,
                              node->location.y + node->size.height};
  gfx::Paint paint;
  if (quality_) {
    paint.antiAlias = quality_->antialias;
    paint.filterQuality = quality_->filterQuality;
  }
  canvas_->DrawBitmapRect(*bitmap, destination, &paint);
}

}  // namespace nelto::render
