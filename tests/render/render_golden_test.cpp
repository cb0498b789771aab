// Golden pictures of the renderer: one per node and brush kind, and text in
// installed faces; solid fills, strokes, gradients and text also against the
// same drawing sent to Cairo directly (the benchmark's scene).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../bench/node_scene.h"
#include "foundation/utf.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "gfx/canvas/golden_image.h"
#include "gfx/codec/png_encoder.h"
#include "render/canvas_graphics.h"
#include "render/glyph_run_builder.h"
#include "render/node_renderer.h"
#include "render/render_test_support.h"

namespace nelto::render {
namespace {

using namespace testing;
using gfx::testing::MatchesGolden;

constexpr const char* kGoldens = "tests/render/golden";
// 64 pixels hold 48 node units, at four pixels to three units. Shapes in the scenes below are
// placed within 48; what lies beyond is cut off by the bitmap.
constexpr int32_t kSize = 64;

// Each call builds its own renderer, so nothing cached by one drawing reaches the next. With no
// sink given, warnings go nowhere; a test that wants them passes one in.
std::shared_ptr<gfx::Bitmap> Draw(const imaging::DrawingNodePtr& node, int32_t w = kSize, int32_t h = kSize,
                                  WarningSink* sink = nullptr) {
  auto bitmap = WhiteBitmap(w, h);
  CanvasGraphics graphics(bitmap);
  NodeRenderer renderer(sink, MetafileRenderSettings{});
  renderer.Draw(node, &graphics);
  return bitmap;
}

std::shared_ptr<imaging::DrPen> PenOf(uint32_t argb, float width) {
  return std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(Colour(argb)), width);
}

// The path comes back with neither brush nor pen; the caller sets what is to be drawn, or uses it
// as a bare outline for a gradient boundary.
std::shared_ptr<imaging::PathNode> Polyline(std::vector<PointF> points, bool closed = false) {
  return PolylinePath(std::move(points), closed);
}

std::shared_ptr<imaging::GroupNode> Group(std::vector<imaging::DrawingNodePtr> children) {
  auto g = std::make_shared<imaging::GroupNode>();
  for (auto& c : children) g->AddChild(c);
  return g;
}

TEST(RenderGoldenTest, FillsStrokesHairlinesAndJoins) {
  auto filled = FilledRect({3, 3, 18, 18}, 0xFF2060C0u);
  filled->pen = PenOf(0xFFE04010u, 3);
  // Closed, so all three corners get a miter join. The bevelled line below stays open and shows a
  // single join between two free ends.
  auto triangle = Polyline({{27, 21}, {36, 4}, {45, 21}}, true);
  triangle->pen = PenOf(0xFF108030u, 4);
  triangle->pen->lineJoin = imaging::LineJoinType::Miter;
  auto bevel = Polyline({{3, 45}, {12, 28}, {21, 45}});
  bevel->pen = PenOf(0xFF101010u, 4);
  bevel->pen->lineJoin = imaging::LineJoinType::Bevel;
  auto hairline = Polyline({{27, 28}, {45, 44}});
  hairline->pen = PenOf(0xFF000000u, 0.5f);  // below one unit: one device pixel
  EXPECT_TRUE(MatchesGolden(*Draw(Group({filled, triangle, bevel, hairline})), "fills_strokes", 24, 4, kGoldens));
}

TEST(RenderGoldenTest, DashesAndCaps) {
  std::vector<imaging::DrawingNodePtr> lines;
  const struct {
    int32_t style, dashCap, startCap;
  } pens[] = {{imaging::LineStyle::Dash, imaging::DashedLineCapType::Flat, imaging::LineCapType::Flat},
              {imaging::LineStyle::Dot, imaging::DashedLineCapType::Round, imaging::LineCapType::Flat},
              {imaging::LineStyle::DashDot, imaging::DashedLineCapType::Triangle, imaging::LineCapType::Flat},
              {imaging::LineStyle::Solid, imaging::DashedLineCapType::Flat, imaging::LineCapType::Square},
              {imaging::LineStyle::Solid, imaging::DashedLineCapType::Flat, imaging::LineCapType::Round}};
  float y = 5;
  for (const auto& p : pens) {
    auto line = Polyline({{5, y}, {40, y}});
    line->pen = PenOf(0xFF203040u, 3);
    line->pen->SetDashStyle(p.style);
    line->pen->dashCap = p.dashCap;
    line->pen->startCap = p.startCap;
    lines.push_back(line);
    // The lines lie at 5, 14, 23, 32 and 41 units. With pens 3 wide that leaves 6 units of white
    // between neighbours, enough to keep caps from touching.
    y += 9;
  }
  EXPECT_TRUE(MatchesGolden(*Draw(Group(lines)), "dashes_caps", 24, 4, kGoldens));
}

TEST(RenderGoldenTest, ClipsAndTransforms) {
  // A rotated group clipped to an ellipse made of Bézier segments.
  auto clip = std::make_shared<imaging::PathNode>();
  auto figure = std::make_shared<imaging::FigureNode>();
  figure->closed = true;
  // The usual factor for drawing a quarter circle as one cubic curve, times the radius 18, about
  // 9.94. The four segments run from (42, 24) round the centre (24, 24) and back; each starts
  // where the one before it ended, so their order matters.
  const float k = 0.5522847f * 18;
  figure->AddSegment(std::make_shared<imaging::BezierSegment>(PointF{42, 24}, PointF{42, 24 + k}, PointF{24 + k, 42},
                                                              PointF{24, 42}));
  figure->AddSegment(std::make_shared<imaging::BezierSegment>(PointF{24, 42}, PointF{24 - k, 42}, PointF{6, 24 + k},
                                                              PointF{6, 24}));
  figure->AddSegment(std::make_shared<imaging::BezierSegment>(PointF{6, 24}, PointF{6, 24 - k}, PointF{24 - k, 6},
                                                              PointF{24, 6}));
  figure->AddSegment(std::make_shared<imaging::BezierSegment>(PointF{24, 6}, PointF{24 + k, 6}, PointF{42, 24 - k},
                                                              PointF{42, 24}));
  clip->AddFigure(figure);
  auto stripes = Group({FilledRect({0, 0, 48, 12}, 0xFFD02020u), FilledRect({0, 24, 48, 12}, 0xFF2020D0u)});
  stripes->clip = clip;
  stripes->transform = std::make_shared<DrMatrix>();
  // The clip is in the group's own units and turns with it. As it is a circle about this same
  // pivot, its outline stays where it was and only the stripes are seen to tilt.
  stripes->transform->RotateAt(20, {24, 24});
  EXPECT_TRUE(MatchesGolden(*Draw(stripes), "clip_transform", 24, 4, kGoldens));
}

TEST(RenderGoldenTest, HatchesTexturesAndLinearGradients) {
  std::vector<imaging::DrawingNodePtr> nodes;
  for (int i = 0; i < 3; ++i) {
    auto hatch = std::make_shared<imaging::DrHatchBrush>();
    hatch->mode = i * 9;
    hatch->SetForeColor(Colour(0xFF000080u));
    hatch->SetBackColor(Colour(0xFFFFFFC0u));
    auto cell = imaging::PathNode::FromRectangle({1.0f + 15 * i, 1, 14, 14});
    cell->brush = hatch;
    nodes.push_back(cell);
  }
  // A 4 x 4 picture, half red and half blue, tiled three ways.
  auto picture = gfx::Bitmap::Create(4, 4);
  // The two halves differ from left to right, so a mirrored tile can be told from a repeated one:
  // red, blue, blue, red against red, blue, red, blue.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, x < 2 ? 0xFFFF0000u : 0xFF0000FFu);
  const auto png = std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*picture));
  const int32_t wraps[3] = {imaging::DrWrapMode::Tile, imaging::DrWrapMode::TileFlipX, imaging::DrWrapMode::Clamp};
  for (int i = 0; i < 3; ++i) {
    auto brush = std::make_shared<imaging::DrTextureBrush>(png, wraps[i]);
    // The offset equals the corner of the cell, so the pattern starts at the same place in each
    // one. Without it the three tilings would be anchored at the origin and cut at different
    // phases.
    brush->transform = std::make_shared<DrMatrix>(1.5f, 0, 0, 1.5f, 1.0f + 15 * i, 16);
    auto cell = imaging::PathNode::FromRectangle({1.0f + 15 * i, 16, 14, 14});
    cell->brush = brush;
    nodes.push_back(cell);
  }
  auto presets = std::make_shared<imaging::DrLinearGradientBrush>(RectangleF{1, 31, 44, 7}, Colour(0xFF000000u),
                                                                  Colour(0xFFFFFFFFu));
  // The presets stop short of both ends, at 0.2 and 0.7, so the picture also fixes what is drawn
  // before the first and after the last. The black and white given to the constructor would show
  // if the presets were passed over.
  presets->presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{Colour(0xFFFF0000u), 0.2f}, {Colour(0xFF0000FFu), 0.7f}});
  auto first = imaging::PathNode::FromRectangle({1, 31, 44, 7});
  first->brush = presets;
  nodes.push_back(first);
  auto blend = std::make_shared<imaging::DrLinearGradientBrush>(RectangleF{1, 39, 22, 7}, Colour(0xFF000000u),
                                                                Colour(0xFFFFFFFFu));
  blend->blendPositions = std::make_shared<const std::vector<float>>(std::vector<float>{0, 0.5f, 1});
  // Factors pair with the positions above by index, so both lists need the same length. Halfway
  // along, the colour is already 0.8 of the way from black to white, a grey of about 204.
  blend->blendFactors = std::make_shared<const std::vector<float>>(std::vector<float>{0, 0.8f, 1});
  blend->mode = imaging::DrWrapMode::TileFlipX;
  // Twice as wide as the brush rectangle: 1 to 23 holds the gradient itself and 23 to 45 its
  // mirror image.
  auto second = imaging::PathNode::FromRectangle({1, 39, 44, 7});  // past the rectangle: mirrored
  second->brush = blend;
  nodes.push_back(second);
  EXPECT_TRUE(MatchesGolden(*Draw(Group(nodes)), "hatch_texture_linear", 24, 4, kGoldens));
}

TEST(RenderGoldenTest, PathGradientsByBothRasterisers) {
  auto boundary = Polyline({{2, 2}, {44, 2}, {44, 22}, {2, 22}}, true);
  auto preset = std::make_shared<imaging::DrPathGradientBrush>();
  preset->boundary = boundary;
  preset->centerPoint = {23, 12};
  preset->presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{Colour(0xFF0040A0u), 0}, {Colour(0xFFFFFFFFu), 1}});
  auto top = imaging::PathNode::FromRectangle({2, 2, 42, 20});
  top->brush = preset;
  auto surround = std::make_shared<imaging::DrPathGradientBrush>();
  surround->boundary = Polyline({{2, 25}, {44, 25}, {23, 46}}, true);
  // The centroid of the triangle, (25 + 25 + 46) / 3 = 32, so the white centre lies evenly between
  // the three corners.
  surround->centerPoint = {23, 32};
  surround->centerColor = Colour(0xFFFFFFFFu);
  // One colour for each boundary point, in the order in which the points are listed.
  surround->surroundColors = {Colour(0xFFFF0000u), Colour(0xFF00A000u), Colour(0xFF0000FFu)};
  auto bottom = Polyline({{2, 25}, {44, 25}, {23, 46}}, true);
  bottom->brush = surround;
  EXPECT_TRUE(MatchesGolden(*Draw(Group({top, bottom})), "path_gradients", 24, 8, kGoldens));
}

TEST(RenderGoldenTest, ImageNodes) {
  auto picture = gfx::Bitmap::Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, ((x + y) % 2) ? 0xFF000000u : 0xFFFFD000u);
  // 24 x 18 units are 32 x 24 pixels, so each source pixel becomes a block 4 wide and 3 high, and
  // the checkerboard shows uneven scaling as well as position.
  auto image = std::make_shared<imaging::ImageNode>(
      std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*picture)), PointF{3, 3}, SizeF{24, 18});
  // Two bytes no decoder can take for a picture. The renderer's fallback flag is left as it was,
  // so the golden picture includes what is drawn in place of an unreadable image.
  auto junk = std::make_shared<imaging::ImageNode>(
      std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{'x', 'y'}), PointF{24, 24}, SizeF{24, 24});
  EXPECT_TRUE(MatchesGolden(*Draw(Group({image, junk})), "image_nodes", 24, 4, kGoldens));
}

// A recording sink, to see what a pass reports.
class RecordingSink final : public WarningSink {
 public:
  std::vector<int32_t> codes;
  // Both ways of reporting fill the one list in order of arrival, so a test can count warnings
  // without knowing which way the renderer took. The texts are dropped.
  void Report(int32_t, int32_t code, std::u16string_view) override { codes.push_back(code); }
  void ReportFormat(int32_t, int32_t code, std::u16string_view, std::u16string_view) override {
    codes.push_back(code);
  }
};

// The font file object is gone on return and the shared face lives on by itself. The index picks a
// member of a collection. The tests need their fonts installed at the paths they name.
std::shared_ptr<const fonts::FontFace> Face(const std::string& path, int32_t index = 0) {
  fonts::TrueTypeFontFile file;
  return file.OpenMember(fonts::FontFileAccess::ForPath(Utf8ToUtf16(path)), index);
}

// The run gets a dark fill, no outline and a size of zero. Tests that need another fill, an
// outline or a width set them on the node afterwards.
std::shared_ptr<imaging::TextRunNode> Text(const std::shared_ptr<const fonts::FontFace>& face, int32_t style,
                                           float em, std::u16string text, PointF origin, bool rtl = false) {
  auto font = std::make_shared<fonts::SizedFont>(style, face, false, true, em);
  return std::make_shared<imaging::TextRunNode>(font, Colour(0xFF101010u), imaging::DrColor::Empty(), text, rtl,
                                                origin, SizeF{}, 0.0f, nullptr, false);
}

TEST(RenderGoldenTest, TextInDejaVuSansAndSerif) {
  const auto sans = Face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const auto serif = Face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  auto plain = Text(sans, 0, 11, u"Ag", {2, 12});
  auto italic = Text(sans, 2, 11, u"Ag", {26, 12});  // sheared: the face is upright
  auto struck = Text(serif, 8, 11, u"Ab", {2, 28});
  // The struck and underlined runs get their measured width by hand, because Text leaves the size
  // at zero. The text measured has to be the text of the run, or the line would not match the
  // letters.
  struck->size = {struck->font->MeasureRun(u"Ab"), 0};
  auto single = Text(serif, 0, 11, u"Ab", {2, 44});
  single->size = {single->font->MeasureRun(u"Ab"), 0};
  single->underlineKind = 1;
  auto twice = Text(serif, 0, 11, u"Ab", {26, 44});
  twice->size = {twice->font->MeasureRun(u"Ab"), 0};
  twice->underlineKind = 2;
  auto outlined = Text(sans, 1, 11, u"W", {30, 28});
  // The helper always sets a fill, so it has to be emptied here for the red outline to stand
  // alone.
  outlined->fillColor = imaging::DrColor::Empty();
  outlined->outlineColor = Colour(0xFFC00000u);
  EXPECT_TRUE(MatchesGolden(*Draw(Group({plain, italic, struck, single, twice, outlined})), "text_dejavu", 32, 12,
                            kGoldens));
}

TEST(RenderGoldenTest, RightToLeftTextIsReorderedAndDecomposed) {
  const auto sans = Face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The letters are stored in reading order, alef first. Drawn from right to left, alef has to end
  // up rightmost in the picture.
  auto hebrew = Text(sans, 0, 14, u"\u05D0\u05D1\u05D2", {4, 18}, true);
  // Presentation forms with a combining mark: decomposed for drawing.
  auto arabic = Text(sans, 0, 14, u"\uFE91\u064E\uFEE0", {4, 42}, true);
  // Each presentation form decomposes to a single base letter, so two letters and the mark between
  // them still make three units.
  EXPECT_EQ(arabic->GetDisplayText().size(), 3u);
  EXPECT_TRUE(MatchesGolden(*Draw(Group({hebrew, arabic})), "text_rtl", 32, 12, kGoldens));
}

TEST(RenderGoldenTest, SymbolFacesDrawTheirOwnOutlinesOnce) {
  const auto symbol = Face("/usr/share/wine/fonts/symbol.ttf");
  ASSERT_TRUE(symbol->isSymbol);
  auto first = Text(symbol, 0, 16, u"a b", {4, 20});
  auto second = Text(symbol, 0, 16, u"ab", {4, 46});
  // Set up by hand instead of through Draw, because the glyph counters are read from the renderer
  // once the pass is over.
  auto bitmap = WhiteBitmap(kSize, kSize);
  CanvasGraphics graphics(bitmap);
  NodeRenderer renderer(nullptr, MetafileRenderSettings{});
  renderer.Draw(Group({first, second}), &graphics);
  // A, space and B cached after the first run (the space never drawn); the
  // second run of the face reads nothing more from the font.
  EXPECT_EQ(renderer.GlyphRuns().CharacterCount(), 3u);
  // One read for two runs also means that a run fetches its missing characters together, not one
  // by one.
  EXPECT_EQ(renderer.GlyphRuns().OutlineReads(), 1);
  EXPECT_TRUE(MatchesGolden(*bitmap, "text_symbol", 32, 12, kGoldens));
}

TEST(RenderGoldenTest, CffFacesDrawAndWarn) {
  const auto cjk = Face("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0);
  ASSERT_TRUE(cjk->hasCffOutlines);
  RecordingSink sink;
  const auto bitmap = Draw(Group({Text(cjk, 0, 16, u"\u6F22\u5B57", {4, 24})}), kSize, kSize, &sink);
  // Two characters but one warning: it is not repeated for each glyph. The size is asserted first
  // because the next line indexes the list.
  ASSERT_EQ(sink.codes.size(), 1u);
  EXPECT_EQ(sink.codes[0], NodeRenderer::kWarningCodeCffText);
  EXPECT_TRUE(MatchesGolden(*bitmap, "text_cjk", 32, 12, kGoldens));
}

// The share of 4 x 4 cells whose mean colour differs by more than 24 in a
// channel: two rasterisers may place and shade glyph and shape edges a little
// apart, but not what they cover.
double Disagreement(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  int bad = 0, cells = 0;
  for (int32_t cy = 0; cy + 4 <= a.Height(); cy += 4) {
    for (int32_t cx = 0; cx + 4 <= a.Width(); cx += 4) {
      int sum[2][4] = {};
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          const uint32_t p[2] = {a.Row(cy + y)[cx + x], b.Row(cy + y)[cx + x]};
          for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 4; ++c) sum[k][c] += static_cast<int>((p[k] >> (8 * c)) & 0xFF);
        }
      }
      int d = 0;
      // The worst of the four channels, alpha included, decides the cell. Sums are divided by the
      // 16 pixels in whole numbers: one pixel off by 255 gives 15 and passes, two give 31 and
      // count as bad.
      for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(sum[0][c] - sum[1][c]) / 16);
      bad += d > 24;
      ++cells;
    }
  }
  return static_cast<double>(bad) / cells;
}

TEST(RenderGoldenTest, TextFarFromUnitScaleIsDrawnAtTheSizeSeen) {
  // Under a total scale of 0.05 on both axes the run is laid out at the size
  // seen (the canvas scaled back by 20): the same picture as the run drawn at
  // a twentieth of its size without the scale.
  const auto sans = Face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  auto small = Group({Text(sans, 0, 600, u"Ag", {100, 700})});
  // Brings the large run onto the plain one: 600 x 0.05 = 30 for the size, and (100, 700) becomes
  // (5, 35) for the origin.
  small->transform = std::make_shared<DrMatrix>(0.05f, 0, 0, 0.05f, 0, 0);
  const auto scaled = Draw(small);
  const auto plain = Draw(Group({Text(sans, 0, 30, u"Ag", {5, 35})}));
  // Two blank pictures would agree perfectly, so the scaled one must first be shown to hold some
  // text.
  int ink = 0;
  for (uint32_t p : scaled->Pixels()) ink += p != 0xFFFFFFFFu;
  EXPECT_GT(ink, 50);
  // 64 x 64 pixels make 256 cells, so at most five may differ.
  EXPECT_LT(Disagreement(*scaled, *plain), 0.02);
}

TEST(RenderGoldenTest, AgreesWithCairoDrawingTheSameScene) {
  using node_scene::Kind;
  node_scene::CairoScene cairo;
  for (const Kind kind : {Kind::Fill, Kind::Stroke, Kind::Linear, Kind::Text}) {
    // One kind at a time, so a poor match in one cannot hide among the good cells of the others,
    // and each is held to its own limit.
    const auto items = node_scene::MakeItems(40, 5, 160, 160, {kind});
    const auto ours = Draw(node_scene::BuildTree(items), 160, 160);
    auto theirs = WhiteBitmap(160, 160);
    // Cairo draws into the white bitmap's own memory from its first row on, with the same items
    // our tree was built from.
    cairo.Draw(theirs->Row(0), 160, 160, items);
    const double share = Disagreement(*ours, *theirs);
    // Cairo places glyph masks from its own cache on its own subpixel grid, so
    // text cells agree a little less often than shapes.
    EXPECT_LT(share, kind == Kind::Text ? 0.04 : 0.01) << node_scene::KindName(kind);
    // The expectation above does not end the test, so both pictures are saved for comparison and
    // the next kind still runs. The limits are written out twice and must be changed together.
    if (share >= (kind == Kind::Text ? 0.04 : 0.01)) {
      const std::filesystem::path out = std::filesystem::path(NELTO_BINARY_DIR) / "golden-diff";
      gfx::testing::WriteFile(out / (std::string("cairo_") + node_scene::KindName(kind) + ".ours.png"), gfx::EncodePng(*ours));
      gfx::testing::WriteFile(out / (std::string("cairo_") + node_scene::KindName(kind) + ".cairo.png"), gfx::EncodePng(*theirs));
    }
  }
}

}  // namespace
}  // namespace nelto::render
