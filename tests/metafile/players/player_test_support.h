// Plays metafiles through the library's processors and counts what they
// made: the players' tests and the generated-material tests share it.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/text_run_node.h"
#include "fonts/font_source.h"
#include "foundation/stream.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/reading_processor.h"
#include "render/metafile_render_scope.h"
#include "render/metafile_render_settings.h"

namespace nelto::metafile::testing {

// The generated sample files lie in the build tree, so names given to ReadMaterial are relative to
// this folder, such as "inkscape/shapes.emf".
inline const std::filesystem::path kMaterial = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles";

// A file that cannot be opened gives an empty vector, not an error, so a missing sample shows up
// only when the bytes are played.
inline std::vector<uint8_t> ReadMaterial(const std::string& name) {
  std::ifstream in(kMaterial / name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Nodes of each kind below a root, the root not counted; text runs are one
// character each, so "text" also gives the characters in drawing order.
struct NodeCounts {
  int groups = 0, paths = 0, texts = 0, images = 0;
  std::u16string text;
  // Compares the four counts only; two results with different text but equal counts are equal.
  friend bool operator==(const NodeCounts& a, const NodeCounts& b) {
    return a.groups == b.groups && a.paths == b.paths && a.texts == b.texts && a.images == b.images;
  }
};

// Walks the tree depth first, children in order. A group is counted by its parent's loop, which is
// why the root group stays out of the count; the other kinds count themselves on entry.
inline void Count(const imaging::DrawingNode& node, NodeCounts& counts) {
  if (const auto* group = dynamic_cast<const imaging::GroupNode*>(&node)) {
    for (const auto& child : group->Children()) {
      if (dynamic_cast<const imaging::GroupNode*>(child.get()) != nullptr) ++counts.groups;
      Count(*child, counts);
    }
  } else if (dynamic_cast<const imaging::PathNode*>(&node) != nullptr) {
    ++counts.paths;
  } else if (const auto* run = dynamic_cast<const imaging::TextRunNode*>(&node)) {
    ++counts.texts;
    counts.text += run->faceText;
  } else if (dynamic_cast<const imaging::ImageNode*>(&node) != nullptr) {
    ++counts.images;
  }
}

// A failure and a null root are separate results: a PATINVERT blit fails yet leaves one path,
// while a PolyDraw short of a point leaves no root.
struct Played {
  std::shared_ptr<imaging::GroupNode> root;
  NodeCounts counts;
  bool failed = false;
  std::vector<std::u16string> warnings;
};

// With the default vector mode of 1, records after a failing one still play, so tests can count
// what was drawn; mode 0 brings in the raster fallback instead.
inline render::MetafileRenderSettings PlaySettings(int32_t emfPlusMode = 2, bool playEmbeddedEmf = false,
                                                   int32_t vectorMode = 1) {
  render::MetafileRenderSettings settings;
  settings.VectorMode = vectorMode;
  settings.EmfPlusMode = emfPlusMode;
  settings.PlayEmbeddedEmf = playEmbeddedEmf;
  return settings;
}

// The bytes played by the library's processors under the settings.
inline Played Play(std::vector<uint8_t> bytes, const render::MetafileRenderSettings& settings = PlaySettings()) {
  MemoryStream stream(std::move(bytes));
  MetafileImage image(stream);
  render::MetafileRenderScope scope(&fonts::FontSourceChain::Default());
  nelto::testing::RecordingSink sink;
  // Set before Play so that warnings raised during playback are caught.
  scope.SetWarningSinkForTesting(&sink);
  Played played;
  played.root = MetafileProcessorFactory::Create(image, scope)->Play(settings);
  // Without a root the counts stay zero, so an expected count of 0 alone does not show that a tree
  // was made.
  if (played.root != nullptr) Count(*played.root, played.counts);
  played.failed = scope.Failed();
  played.warnings = sink.texts;
  return played;
}

}  // namespace nelto::metafile::testing
