// The GDI device model against building its nodes directly.
//
// Main run: 10^6 device calls through GdiSceneDevice (a fixed seed; mixed
// rectangles, ellipses, polylines, polygons and lines; an object selection
// every 10 calls, a clip change every 100, SaveDC or RestoreDC every 50),
// beside the same PathNodes made with the node builders and appended to a
// group, in the same run. Both drop their tree every 100,000 calls, so that
// memory stays small. Goal: at most 2x.
//
// Scaling: WMF object churn (all 65,535 slots taken, then n deletions and
// creations at random slots) and SaveDC after a clip change, each at n and
// 4n. Goal: time ratio <= 4.4. Median of 5 rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "fonts/font_source.h"
#include "foundation/stream.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/gdi/gdi_shape_builder.h"
#include "metafile/playback/metafile_image.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace nelto;
using namespace nelto::metafile;
using imaging::PathNode;

constexpr int kCalls = 1000000;
constexpr int kDropEvery = 100000;

// A bare EMF: its header and EOF.
std::vector<uint8_t> EmfBytes() {
  std::vector<uint8_t> b(128, 0);
  const auto put = [&](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, 1);                       // EMR_HEADER
  put(4, 108);                     // its size
  put(16, 1000), put(20, 1000);    // bounds
  put(32, 26458), put(36, 26458);  // frame, 0.01 mm
  put(40, 0x464D4520);             // " EMF"
  put(44, 0x10000);                // version
  put(48, 128);                    // file size
  put(52, 2);                      // records
  put(56, 20);                     // handles
  put(72, 1024), put(76, 768);     // device, pixels
  put(80, 270), put(84, 203);      // device, mm
  put(100, 270000), put(104, 203000);  // device, micrometres
  put(108, 14), put(112, 20), put(124, 20);  // EMR_EOF
  return b;
}

struct Call {
  int kind;  // 0 rectangle, 1 ellipse, 2 polyline, 3 polygon, 4 line
  RectangleF box;
};

std::vector<Call> Calls() {
  std::mt19937 random(33);
  std::uniform_real_distribution<float> coordinate(0, 900);
  std::vector<Call> calls(kCalls);
  for (Call& c : calls) {
    c.kind = static_cast<int>(random() % 5);
    c.box = {coordinate(random), coordinate(random), 1 + coordinate(random) / 9, 1 + coordinate(random) / 9};
  }
  return calls;
}

std::vector<PointF> Corners(const RectangleF& r) {
  return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

size_t ThroughDevice(const std::vector<Call>& calls, const MetafileImage& image) {
  GdiSceneDevice device(std::make_unique<PlaybackContext>(image, true, &fonts::FontSourceChain::Default()));
  DeviceContextState& dc = device.DeviceContext();
  size_t nodes = 0;
  for (int i = 0; i < kCalls; ++i) {
    if (i % 10 == 0) {
      dc.SelectObject(static_cast<int32_t>(0x80000000u + static_cast<uint32_t>(i / 10 % 5)));  // a stock brush
      dc.SelectObject(static_cast<int32_t>(0x80000006u + static_cast<uint32_t>(i / 10 % 2)));  // a stock pen
    }
    if (i % 100 == 0) {
      dc.Clip().ResetClip();
      dc.IntersectClipRect({static_cast<float>(i % 7), 0, 950, 950});
    }
    if (i % 50 == 0) {
      if (i % 100 == 0) {
        device.Context().Save();
      } else {
        device.Context().Restore();
      }
    }
    const Call& c = calls[static_cast<size_t>(i)];
    switch (c.kind) {
      case 0: device.DrawRectangle(c.box); break;
      case 1: device.DrawEllipse(c.box); break;
      case 2: device.DrawPolyline(Corners(c.box)); break;
      case 3: device.DrawPolygon(Corners(c.box)); break;
      default:
        dc.currentPosition = {c.box.x, c.box.y};
        device.LineTo({c.box.x + c.box.width, c.box.y + c.box.height});
    }
    if ((i + 1) % kDropEvery == 0) {
      for (const auto& clip : device.RootGroup()->Children()) {
        for (const auto& group : static_cast<imaging::GroupNode&>(*clip).Children()) {
          nodes += static_cast<size_t>(static_cast<imaging::GroupNode&>(*group).ChildCount());
        }
      }
      device.Context().Clear();
    }
  }
  return nodes;
}

size_t Directly(const std::vector<Call>& calls) {
  const auto pens = std::vector<std::shared_ptr<imaging::DrPen>>{
      std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::White()), 1.0f),
      std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::Black()), 1.0f)};
  const auto brush = std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::White());
  auto root = std::make_shared<imaging::GroupNode>();
  size_t nodes = 0;
  for (int i = 0; i < kCalls; ++i) {
    const Call& c = calls[static_cast<size_t>(i)];
    std::shared_ptr<PathNode> path;
    bool filled = true;
    switch (c.kind) {
      case 0: path = PathNode::FromRectangle(c.box); break;
      case 1: path = GdiShapeBuilder::Ellipse(c.box); break;
      case 2: path = GdiShapeBuilder::Polygon(Corners(c.box), false), filled = false; break;
      case 3: path = GdiShapeBuilder::Polygon(Corners(c.box), true); break;
      default:
        path = PathNode::FromLine({c.box.x, c.box.y}, {c.box.x + c.box.width, c.box.y + c.box.height});
        filled = false;
    }
    path->pen = pens[static_cast<size_t>(i / 10 % 2)];
    if (filled) path->brush = brush;
    root->AddChild(std::move(path));
    if ((i + 1) % kDropEvery == 0) {
      nodes += static_cast<size_t>(root->ChildCount());
      root = std::make_shared<imaging::GroupNode>();
    }
  }
  return nodes;
}

double Median(const std::function<void()>& f) {
  std::vector<double> times;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

// Every one of the 65,535 WMF slots taken, then n deletions and creations at
// random slots: a scan from slot 0 would cost n x 65,535.
void Churn(int n) {
  constexpr int32_t kSlots = 65535;
  GdiObjectTable table(false, nullptr);
  table.ReserveSlots(kSlots);
  for (int32_t i = 0; i < kSlots; ++i) table.Add(std::make_shared<GdiPen>());
  std::mt19937 random(7);
  for (int i = 0; i < n; ++i) {
    table.Delete(static_cast<int32_t>(random() % static_cast<uint32_t>(kSlots)));
    table.Add(std::make_shared<GdiPen>());
  }
}

void SavesWithClipChanges(const MetafileImage& image, int n) {
  PlaybackContext context(image, true, &fonts::FontSourceChain::Default());
  for (int i = 0; i < n; ++i) {
    context.DeviceContext().IntersectClipRect({static_cast<float>(i % 7), 0, 1000.0f - static_cast<float>(i % 5), 1000});
    context.Save();
  }
  for (int i = 0; i < n; ++i) context.Restore();
}

}  // namespace

int main() {
  MemoryStream stream(EmfBytes());
  MetafileImage image(stream);
  const std::vector<Call> calls = Calls();
  size_t deviceNodes = 0, directNodes = 0;
  const double device = Median([&] { deviceNodes = ThroughDevice(calls, image); });
  const double direct = Median([&] { directNodes = Directly(calls); });
  std::printf("10^6 device calls: GdiSceneDevice %.3f s (%zu nodes)  node builders %.3f s (%zu nodes)  ratio %.2f "
              "(goal <= 2)\n",
              device, deviceNodes, direct, directNodes, device / direct);

  const double churn1 = Median([] { Churn(250000); }), churn4 = Median([] { Churn(1000000); });
  std::printf("object churn on 65,535 slots: n = 250,000 %.4f s  4n %.4f s  ratio %.2f (goal <= 4.4)\n", churn1,
              churn4, churn4 / churn1);
  const double save1 = Median([&] { SavesWithClipChanges(image, 25000); });
  const double save4 = Median([&] { SavesWithClipChanges(image, 100000); });
  std::printf("SaveDC after a clip change: n = 25,000 %.4f s  4n %.4f s  ratio %.2f (goal <= 4.4)\n", save1, save4,
              save4 / save1);
  return 0;
}
