// A seeded scene of small drawing nodes (fills, strokes, dashes, linear
// gradients, hatches, text) built two ways: as a node tree for the renderer,
// and drawn straight onto a Cairo context with the same matrices, patterns
// made per node. The node-renderer benchmark times the two; the renderer's
// golden tests compare their pictures.
#pragma once

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/utf.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "imaging/raster/hatch_bitmap_cache.h"

namespace nelto::node_scene {

// Turns a seed into a list of items and paints that list along two paths that have to agree.
// MakeItems fills the list, BuildTree wraps each item in a node, and CairoScene::Draw issues the
// matching Cairo calls in the same item order. Both paths read the same coordinates, colours and
// font file, so a change to geometry, dashes, hatch or text placement on one path needs its
// counterpart on the other. The tree can be built once and kept, while CairoScene makes its
// patterns again at each Draw.
enum class Kind { Fill, Stroke, Dash, Linear, Hatch, Text };
inline constexpr Kind kKinds[] = {Kind::Fill, Kind::Stroke, Kind::Dash, Kind::Linear, Kind::Hatch, Kind::Text};
// The texts stand in enum order and the value is the index, so a new Kind needs its text at the
// same place.
inline const char* KindName(Kind k) {
  static const char* names[] = {"fill", "stroke", "dash", "linear", "hatch", "text"};
  return names[static_cast<int>(k)];
}

// Node units are points: the renderer maps them by 4/3 onto the 96-dpi page.
inline constexpr float kPointsToPixels = 1.3333334f;
// Read by both OpenFont and CairoScene, so that the two pictures take their glyphs from one file.
inline const std::string kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Colours are 0xAARRGGBB. The kind decides which fields count: color2 is the gradient's end or the
// hatch's background, width serves strokes and dashes, and h doubles as the em size of a text.
struct Item {
  Kind kind;
  float x, y, w, h;  // points
  uint32_t color, color2;
  float width;  // pen width, points
  int32_t hatch;
  std::u16string text;
};

// Sizes of 4 to 40 pixels, so that rasterising does not hide the renderer's
// own work; the page is width x height pixels.
inline std::vector<Item> MakeItems(int count, uint32_t seed, int32_t width, int32_t height,
                                   const std::vector<Kind>& kinds) {
  // The generator's sequence is fixed by the standard but the float distribution's is not, so one
  // seed gives the same scene only with the same standard library.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(count));
  static const char16_t* words[] = {u"Ag", u"text", u"Wy", u"node", u"42", u"fill"};
  for (int i = 0; i < count; ++i) {
    Item it{};
    // Kinds take turns: five items over {Fill, Text} give Fill, Text, Fill, Text, Fill. The list
    // must not be empty, as the remainder would divide by zero. Every field below is drawn
    // whatever the kind, so the kind list does not shift the random sequence.
    it.kind = kinds[static_cast<size_t>(i) % kinds.size()];
    const float sizePx = 4 + 36 * unit(rng);
    it.w = sizePx / kPointsToPixels;
    it.h = (4 + 36 * unit(rng)) / kPointsToPixels;
    // Chosen in pixels, then turned into points: a 400-pixel page, a 22-pixel item and a draw of
    // 0.5 give 189 pixels, or 141.75 points. The page must be at least 40 pixels wide to keep x
    // from going negative.
    it.x = unit(rng) * (static_cast<float>(width) - sizePx) / kPointsToPixels;
    it.y = unit(rng) * (static_cast<float>(height) - sizePx) / kPointsToPixels;
    // Alpha is always 255. The hatch cell in DrawItem stores these numbers directly as
    // premultiplied pixels, which is right only for opaque colours.
    it.color = 0xFF000000u | (static_cast<uint32_t>(rng()) & 0xFFFFFFu);
    it.color2 = 0xFF000000u | (static_cast<uint32_t>(rng()) & 0xFFFFFFu);
    it.width = 1 + 3 * unit(rng);
    it.hatch = static_cast<int32_t>(rng() % 53);
    // The divisor must equal the number of words above.
    it.text = words[rng() % 6];
    items.push_back(std::move(it));
  }
  return items;
}

inline std::shared_ptr<fonts::SizedFont> OpenFont(float em) {
  fonts::TrueTypeFontFile file;
  auto face = file.OpenMember(fonts::FontFileAccess::ForPath(Utf8ToUtf16(kFontPath)), 0);
  return std::make_shared<fonts::SizedFont>(0, face, false, true, em);
}

// The cast keeps the bit pattern; an opaque colour becomes a negative number, for example
// 0xFF102030 is -15720400.
inline imaging::DrColor Colour(uint32_t argb) { return imaging::DrColor::FromArgb(static_cast<int32_t>(argb)); }

// A rectangle path, or a triangle for strokes and dashes (so that joins show).
inline std::shared_ptr<imaging::PathNode> Shape(const Item& it) {
  if (it.kind == Kind::Stroke || it.kind == Kind::Dash) {
    auto path = std::make_shared<imaging::PathNode>();
    auto figure = std::make_shared<imaging::FigureNode>();
    // Closing the figure gives the third corner a join too, as cairo_close_path does in DrawItem.
    figure->closed = true;
    figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::initializer_list<PointF>{
        {it.x, it.y + it.h}, {it.x + it.w * 0.5f, it.y}, {it.x + it.w, it.y + it.h}}));
    path->AddFigure(figure);
    return path;
  }
  return imaging::PathNode::FromRectangle({it.x, it.y, it.w, it.h});
}

inline std::shared_ptr<imaging::GroupNode> BuildTree(const std::vector<Item>& items) {
  auto root = std::make_shared<imaging::GroupNode>();
  std::shared_ptr<fonts::SizedFont> font;
  for (const Item& it : items) {
    // The font file is opened at the first text item and only its face is reused. The 12 passed to
    // OpenFont reaches no run, because each run gets its own SizedFont of size it.h.
    if (it.kind == Kind::Text) {
      // One font per em size, as a player shares a font between its runs.
      auto runFont = std::make_shared<fonts::SizedFont>(0, (font ? font : (font = OpenFont(12)))->Face(), false,
                                                        true, it.h);
      auto run = std::make_shared<imaging::TextRunNode>(runFont, Colour(it.color), imaging::DrColor::Empty(),
                                                        it.text, PointF{it.x, it.y + it.h}, 0.0f);
      root->AddChild(run);
      continue;
    }
    auto path = Shape(it);
    switch (it.kind) {
      case Kind::Fill: path->brush = std::make_shared<imaging::DrSolidBrush>(Colour(it.color)); break;
      case Kind::Stroke:
      case Kind::Dash: {
        auto pen = std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(Colour(it.color)), it.width);
        pen->lineJoin = imaging::LineJoinType::Round;
        if (it.kind == Kind::Dash) pen->SetDashStyle(imaging::LineStyle::Dash);
        path->pen = pen;
        break;
      }
      case Kind::Linear:
        path->brush = std::make_shared<imaging::DrLinearGradientBrush>(RectangleF{it.x, it.y, it.w, it.h},
                                                                       Colour(it.color), Colour(it.color2));
        break;
      case Kind::Hatch: {
        auto hatch = std::make_shared<imaging::DrHatchBrush>();
        hatch->mode = it.hatch;
        hatch->SetForeColor(Colour(it.color));
        hatch->SetBackColor(Colour(it.color2));
        path->brush = hatch;
        break;
      }
      // Text items have already left the loop body through continue; the case only completes the
      // switch.
      case Kind::Text: break;
    }
    root->AddChild(path);
  }
  return root;
}

// The same drawing sent to Cairo directly.
class CairoScene {
 public:
  CairoScene() {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, kFontPath.c_str(), 0, &face_);
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
  }
  // Releases in reverse order of creation, since the Cairo face was made on face_ and face_
  // belongs to library_.
  ~CairoScene() {
    cairo_font_face_destroy(cairoFace_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // A copy would release the same three handles a second time.
  CairoScene(const CairoScene&) = delete;
  CairoScene& operator=(const CairoScene&) = delete;

  // Onto premultiplied 0xAARRGGBB rows (the library's bitmaps and Cairo's ARGB32 agree).
  void Draw(uint32_t* pixels, int32_t width, int32_t height, const std::vector<Item>& items) {
    // Cairo draws straight into the caller's memory, which must hold width * height pixels with no
    // padding between rows. Nothing is cleared first, so the items land on whatever the buffer
    // contains.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    // From here on coordinates, pen widths, dashes and font sizes are all in points.
    cairo_scale(cr, kPointsToPixels, kPointsToPixels);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and metrics scale linearly, in keeping with the unscaled
    // advances that DrawText adds up.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    for (const Item& it : items) DrawItem(cr, it);
    cairo_destroy(cr);
    // Pending drawing has to reach the caller's buffer before it is read.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
  }

 private:
  static void Source(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
  }
  static void AddPattern(cairo_pattern_t* p, double at, uint32_t argb) {
    cairo_pattern_add_color_stop_rgba(p, at, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                                      (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
  }

  void DrawItem(cairo_t* cr, const Item& it) {
    cairo_new_path(cr);
    if (it.kind == Kind::Text) {
      DrawText(cr, it);
      return;
    }
    if (it.kind == Kind::Stroke || it.kind == Kind::Dash) {
      cairo_move_to(cr, it.x, it.y + it.h);
      cairo_line_to(cr, it.x + it.w * 0.5f, it.y);
      cairo_line_to(cr, it.x + it.w, it.y + it.h);
      cairo_close_path(cr);
      Source(cr, it.color);
      cairo_set_line_width(cr, it.width);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      if (it.kind == Kind::Dash) {
        // Dash lengths are multiples of the pen width, counted as at least 1: a width of 2 gives 6
        // points on and 2 off.
        const double w = it.width < 1 ? 1 : it.width;
        const double dashes[2] = {3 * w, 1 * w};
        cairo_set_dash(cr, dashes, 2, 0);
      } else {
        // The dash pattern stays set on the context, so a plain stroke after a dashed one must
        // switch it off.
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      cairo_stroke(cr);
      return;
    }
    cairo_rectangle(cr, it.x, it.y, it.w, it.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    switch (it.kind) {
      case Kind::Fill: Source(cr, it.color); cairo_fill(cr); break;
      case Kind::Linear: {
        cairo_pattern_t* p = cairo_pattern_create_linear(it.x, it.y, it.x + it.w, it.y);
        AddPattern(p, 0, it.color);
        AddPattern(p, 1, it.color2);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up only the local one.
        cairo_pattern_destroy(p);
        break;
      }
      case Kind::Hatch: {
        // The 8 x 8 cell made for this node, at three quarters in page units.
        cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        const auto rows = imaging::HatchBitmapCache::PatternRows(it.hatch);
        auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cell));
        // Cairo gives the stride in bytes; the loop indexes whole 4-byte pixels.
        const int stride = cairo_image_surface_get_stride(cell) / 4;
        for (int r = 0; r < 8; ++r) {
          // Rows are stored bottom up and the highest bit is the leftmost pixel. If row 0 is 0x81,
          // the cell's bottom line gets color at x 0 and 7 and color2 between them.
          for (int x = 0; x < 8; ++x) data[(7 - r) * stride + x] = (rows[static_cast<size_t>(r)] & (0x80 >> x)) ? it.color : it.color2;
        }
        // Cairo does not notice pixels written behind its back and has to be told before the cell
        // is used.
        cairo_surface_mark_dirty(cell);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(cell);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        // A pattern matrix maps page units to cell pixels, hence the inverse: 8 cell pixels cover
        // 6 points, which the 4/3 scale turns into 8 page pixels. With no translation, the hatch
        // is aligned to the page origin and not to the item's corner.
        cairo_matrix_init_scale(&m, 1 / 0.75, 1 / 0.75);
        cairo_pattern_set_matrix(p, &m);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_surface_destroy(cell);
        break;
      }
      default: break;
    }
  }

  void DrawText(cairo_t* cr, const Item& it) {
    cairo_set_font_face(cr, cairoFace_);
    cairo_set_font_size(cr, it.h);
    std::vector<cairo_glyph_t> glyphs;
    double x = it.x;
    // Each UTF-16 unit becomes one glyph, without kerning or shaping, which suffices for the plain
    // words of MakeItems.
    for (char16_t c : it.text) {
      const FT_UInt g = FT_Get_Char_Index(face_, c);
      glyphs.push_back({g, x, it.y + it.h});
      FT_Load_Glyph(face_, g, FT_LOAD_NO_SCALE);
      // The advance is in font units: 1024 of 2048 per em at size 12 moves x by 6 points. It must
      // be read before the next load, which overwrites the face's glyph slot.
      x += static_cast<double>(face_->glyph->advance.x) * it.h / face_->units_per_EM;
    }
    Source(cr, it.color);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }

  FT_Library library_ = nullptr;
  // Serves twice: behind cairoFace_ for drawing, and directly in DrawText for glyph indices and
  // advances.
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

}  // namespace nelto::node_scene
