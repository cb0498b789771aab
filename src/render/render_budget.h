// What one drawing pass may spend. Nesting is bounded elsewhere, but within
// those bounds a tree can still ask for unbounded work: every metafile image
// expansion deep-clones its played tree (and nested images multiply), a path
// gradient shades up to 10^4 pixels per boundary edge on every fill, and an
// image node decodes its bytes on every draw. The pass counts the nodes it
// visits and the pixels it shades or decodes, and stops with
// RenderBudgetExceeded once either passes its limit, instead of running for
// hours.
#pragma once

#include <cstdint>

#include "foundation/exception.h"

namespace nelto::render {

class RenderBudgetExceeded : public InvalidOperationException {
 public:
  RenderBudgetExceeded() : InvalidOperationException("The drawing asks for more work than one pass may do.") {}
};

class RenderBudget {
 public:
  static constexpr int64_t kDefaultNodes = 4'000'000;
  // About seventy A4 pages at 96 dpi, or ten full-width metafile renderings.
  static constexpr int64_t kDefaultPixels = int64_t{1} << 26;

  RenderBudget() = default;
  RenderBudget(int64_t nodes, int64_t pixels) : nodesLeft_(nodes), pixelsLeft_(pixels) {}

  void SpendNodes(int64_t count) { Spend(nodesLeft_, count); }
  void SpendPixels(int64_t count) { Spend(pixelsLeft_, count); }
  int64_t NodesLeft() const { return nodesLeft_; }
  int64_t PixelsLeft() const { return pixelsLeft_; }

 private:
  static void Spend(int64_t& left, int64_t count) {
    if (count < 0 || count > left) {
      left = -1;
      throw RenderBudgetExceeded();
    }
    left -= count;
  }
  int64_t nodesLeft_ = kDefaultNodes;
  int64_t pixelsLeft_ = kDefaultPixels;
};

// Spends on the budget when there is one.
inline void SpendPixels(RenderBudget* budget, int64_t count) {
  if (budget) budget->SpendPixels(count);
}

}  // namespace nelto::render
