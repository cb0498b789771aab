// Shared pieces of the renderer tests: small trees, a player that stands in
// for metafile playback, and a font the tree can hold without a face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "gfx/bitmap/bitmap.h"
#include "render/metafile_player.h"

namespace nelto::render::testing {

inline imaging::DrColor Colour(uint32_t argb) { return imaging::DrColor::FromArgb(static_cast<int32_t>(argb)); }

inline std::shared_ptr<imaging::PathNode> FilledRect(const RectangleF& r, uint32_t argb) {
  auto path = imaging::PathNode::FromRectangle(r);
  path->brush = std::make_shared<imaging::DrSolidBrush>(Colour(argb));
  return path;
}

// One figure of one polyline.
inline std::shared_ptr<imaging::PathNode> PolylinePath(std::vector<PointF> points, bool closed) {
  auto path = std::make_shared<imaging::PathNode>();
  auto figure = std::make_shared<imaging::FigureNode>();
  figure->closed = closed;
  auto line = std::make_shared<imaging::PolylineSegment>();
  for (const PointF& p : points) line->points.Add(p);
  figure->AddSegment(line);
  path->AddFigure(figure);
  return path;
}

inline std::shared_ptr<gfx::Bitmap> WhiteBitmap(int32_t w, int32_t h) {
  auto b = gfx::Bitmap::Create(w, h);
  b->Clear(0xFFFFFFFFu);
  return b;
}

// The smallest bytes the format sniffer takes for an EMF: record type 1 and
// the signature at offset 40; a tag byte tells contents apart.
inline std::shared_ptr<const std::vector<uint8_t>> EmfBytes(uint8_t tag) {
  std::vector<uint8_t> b(108, 0);
  b[0] = 1;
  b[4] = 108;
  b[40] = 0x20, b[41] = 0x45, b[42] = 0x4D, b[43] = 0x46;
  b[100] = tag;
  return std::make_shared<const std::vector<uint8_t>>(std::move(b));
}

// Plays every metafile as a tree made by the factory (null: nothing played),
// counting the plays; a tag byte 0xEE fails as an unloadable metafile does.
class FakePlayer final : public MetafilePlayer {
 public:
  using Factory = std::shared_ptr<imaging::GroupNode> (*)(uint8_t tag);
  explicit FakePlayer(Factory factory) : factory_(factory) {}
  int plays = 0;
  std::vector<MetafileRenderScope*> scopes;
  std::shared_ptr<imaging::GroupNode> PlayFitted(const std::vector<uint8_t>& bytes, MetafileRenderScope& scope,
                                                 const MetafileRenderSettings&, SizeF size) override {
    ++plays;
    scopes.push_back(&scope);
    lastSize = size;
    if (bytes.size() > 100 && bytes[100] == 0xEE) throw InvalidOperationException("Unknown metafile type.");
    return factory_(bytes.size() > 100 ? bytes[100] : 0);
  }
  SizeF lastSize;

 private:
  Factory factory_;
};

// A page-filling square of the tag's colour (tag 0 plays to nothing).
inline std::shared_ptr<imaging::GroupNode> SquarePage(uint8_t tag) {
  if (tag == 0) return nullptr;
  auto group = std::make_shared<imaging::GroupNode>();
  group->AddChild(FilledRect({0, 0, 1000, 1000}, tag == 1 ? 0xFFFF0000u : 0xFF0000FFu));
  return group;
}

// A font without a face: fixed metrics, codes unchanged.
class FakeRunFont final : public imaging::TextRunFont {
 public:
  explicit FakeRunFont(float em, int32_t style = 0, bool cjk = false) : em_(em), style_(style), cjk_(cjk) {}
  float RunEmSize() const override { return em_; }
  float RunAscent() const override { return em_ * 0.75f; }
  float RunCellHeight() const override { return em_ * 1.2f; }
  int32_t RunStyle() const override { return style_; }
  void ScaleRun(float factor) override { em_ *= factor; }
  float MeasureRun(std::u16string_view text) const override { return em_ * 0.5f * static_cast<float>(text.size()); }
  float RunStrikeoutPosition() const override { return strikeout; }
  bool RunFaceIsCjk() const override { return cjk_; }
  bool RunFaceIsItalic() const override { return false; }
  std::u16string MapRunToFaceCodes(std::u16string_view text) const override { return std::u16string(text); }
  std::shared_ptr<imaging::TextRunFont> CopyAtEmSize(float em) const override {
    auto copy = std::make_shared<FakeRunFont>(em, style_, cjk_);
    copy->strikeout = strikeout;
    return copy;
  }
  float strikeout = 6;

 private:
  float em_;
  int32_t style_;
  bool cjk_;
};

}  // namespace nelto::render::testing
