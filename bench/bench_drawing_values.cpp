// The hot paths of the drawing values: transforming the points of paths and
// glyph outlines (once per point, by the matrix state) and combining clip
// regions (one clipper run per combination).
#include <benchmark/benchmark.h>

#include "drawing/regions/clip_region.h"
#include "foundation/collections/typed_list.h"
#include "foundation/dr_matrix.h"

namespace {

using nelto::PointF;
using nelto::imaging::ClipRegion;
using nelto::imaging::DrMatrix;

DrMatrix MatrixOfState(int64_t state) {
  switch (state) {
    case 0: return DrMatrix();
    case 1: return DrMatrix(1, 0, 0, 1, 5, 7);
    case 3: return DrMatrix(2, 0, 0, 3, 5, 7);
    default: return DrMatrix(1.5f, 0.5f, -0.25f, 2, 5, 7);
  }
}

void BM_TransformPointList(benchmark::State& state) {
  const DrMatrix m = MatrixOfState(state.range(0));
  nelto::PointFList list;
  for (int i = 0; i < 4096; ++i) list.Add({static_cast<float>(i), static_cast<float>(i % 97)});
  for (auto _ : state) {
    m.TransformPointList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * list.count);
}
BENCHMARK(BM_TransformPointList)->Arg(0)->Arg(1)->Arg(3)->Arg(7);

void BM_TransformPoint(benchmark::State& state) {
  const DrMatrix m = MatrixOfState(state.range(0));
  PointF p{1, 2};
  for (auto _ : state) {
    p = m.TransformPoint(p);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransformPoint)->Arg(0)->Arg(7);

// A region built from a grid of overlapping rectangles, one union each.
void BM_ClipRegionUnionGrid(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ClipRegion region({0, 0, 10, 10});
    for (int i = 0; i < n; ++i) {
      region.UnionRect({static_cast<float>(i % 16) * 8.5f, static_cast<float>(i / 16) * 8.5f, 10, 10});
    }
    benchmark::DoNotOptimize(region.Bounds());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClipRegionUnionGrid)->Arg(16)->Arg(64);

void BM_ClipRegionIntersectInfinite(benchmark::State& state) {
  for (auto _ : state) {
    ClipRegion region;
    region.IntersectRect({10.5f, 20.25f, 100, 50});
    region.Exclude(ClipRegion({20, 30, 10, 10}));
    benchmark::DoNotOptimize(region.Bounds());
  }
}
BENCHMARK(BM_ClipRegionIntersectInfinite);

}  // namespace

BENCHMARK_MAIN();
