/*
 * Checks the table that maps handles to GDI objects in its two modes. A WMF table gets its slots
 * from ReserveSlots, and Add is expected to fill the slot that FindFreeSlot names just before it.
 * An EMF table begins with stock objects and keeps later ones under the handle each carries. Steps
 * that may fail go through FailureOf, so success and failure compare as plain strings.
 */
#include "metafile/gdi/gdi_object_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "metafile/gdi/gdi_brush.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;

GdiObjectPtr Pen() { return std::make_shared<GdiPen>(); }

// Only Exception is turned into its message; any other type escapes and fails the test. The text
// for success is itself an expected value in the case table, so the two must stay the same.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no failure";
}

// WMF tables, each step an operation and what it gives: the handle a creation
// takes, or the failure, as the scan from slot 0 decides them.
TEST(GdiObjectTable, WmfSlotsAsTheScanDecides) {
  const struct {
    const char* name;
    int32_t reserved;
    std::vector<int32_t> deletes;  // before the creations
    int32_t creations;
    std::vector<int32_t> handles;
    std::string failure;
  } cases[] = {
      {"three slots fill in order", 3, {}, 3, {0, 1, 2}, "no failure"},
      {"a fourth object finds no slot", 3, {}, 4, {0, 1, 2}, "Object count is out of range."},
      {"no slots reserved", 0, {}, 1, {}, "Object count is out of range."},
      {"a key outside the reserved range adds a free slot", 3, {7}, 4, {0, 1, 2}, "WMF Objects find slot error"},
      {"a negative key is never reached", 2, {-5}, 3, {0, 1}, "WMF Objects find slot error"},
      {"a deleted key next to the reserved range extends it", 2, {2}, 4, {0, 1, 2}, "Object count is out of range."},
  };
  // With 3 slots and key 7 deleted, 0, 1 and 2 still fill first, and the fourth creation gives the
  // slot error instead of the range error: a slot is free, but the scan does not arrive at it.
  // Deleting key 2 beside slots 0 and 1 makes it usable, so three creations succeed.
  for (const auto& c : cases) {
    GdiObjectTable table(false, nullptr);
    table.ReserveSlots(c.reserved);
    for (int32_t handle : c.deletes) table.Delete(handle);
    std::vector<int32_t> handles;
    const std::string failure = FailureOf([&] {
      for (int32_t i = 0; i < c.creations; ++i) {
        const int32_t slot = table.FindFreeSlot();
        table.Add(Pen());
        // Recorded only after Add returns, so a failing creation leaves just the handles that were
        // really taken.
        handles.push_back(slot);
      }
    });
    EXPECT_EQ(handles, c.handles) << c.name;
    EXPECT_EQ(failure, c.failure) << c.name;
  }
}

TEST(GdiObjectTable, WmfDeleteFreesTheSlotForTheNextCreation) {
  GdiObjectTable table(false, nullptr);
  table.ReserveSlots(3);
  for (int i = 0; i < 3; ++i) table.Add(Pen());
  // Held, so that the next object cannot take its address.
  const GdiObjectPtr second = table.GetShared(1);
  ASSERT_NE(second, nullptr);
  table.Delete(1);
  EXPECT_EQ(table.Get(1), nullptr);
  EXPECT_EQ(table.FindFreeSlot(), 1);
  table.Add(Pen());
  EXPECT_NE(table.Get(1), nullptr);
  EXPECT_NE(table.Get(1), second.get());
  // The table is full again, so the one Delete gave back exactly one slot.
  EXPECT_EQ(FailureOf([&] { table.Add(Pen()); }), "Object count is out of range.");
}

TEST(GdiObjectTable, EmfStockObjectsAndRecordHandles) {
  GdiObjectTable table(true, &fonts::FontSourceChain::Default());
  table.CreateStockObjects();
  // Handles 0x80000000 to 0x80000013 span 20 numbers, as 0x13 is 19.
  ASSERT_EQ(table.Count(), 20);
  const struct {
    uint32_t handle;
    int32_t kind;
  } stock[] = {{0x80000000, GdiObjectKind::Brush}, {0x80000004, GdiObjectKind::Brush},
               {0x80000005, GdiObjectKind::Brush}, {0x80000008, GdiObjectKind::Pen},
               {0x8000000A, GdiObjectKind::Font},  {0x8000000F, GdiObjectKind::Palette},
               {0x80000012, GdiObjectKind::DcColor}, {0x80000013, GdiObjectKind::DcColor}};
  for (const auto& s : stock) {
    // Stock handles have the top bit set, so they are negative as the int32_t keys the table
    // takes.
    GdiObject* object = table.Get(static_cast<int32_t>(s.handle));
    ASSERT_NE(object, nullptr) << std::hex << s.handle;
    EXPECT_EQ(object->Kind(), s.kind) << std::hex << s.handle;
    EXPECT_EQ(static_cast<uint32_t>(object->Handle()), s.handle);
  }
  EXPECT_EQ(dynamic_cast<GdiSolidBrush&>(*table.Get(static_cast<int32_t>(0x80000003))).Color(),
            DrColor(static_cast<int32_t>(0xFF404040)));
  EXPECT_NE(dynamic_cast<GdiNullBrush*>(table.Get(static_cast<int32_t>(0x80000005))), nullptr);
  EXPECT_EQ(dynamic_cast<GdiFont&>(*table.Get(static_cast<int32_t>(0x8000000B))).FaceName(), u"Courier New");
  // The null pens draw nothing.
  EXPECT_EQ(dynamic_cast<GdiPen&>(*table.Get(static_cast<int32_t>(0x80000008))).ToDrPen(DrColor::White()), nullptr);
  EXPECT_EQ(dynamic_cast<GdiPen&>(*table.Get(static_cast<int32_t>(0x80000009))).ToDrPen(DrColor::White()), nullptr);

  // Deleting a stock handle has no effect; the object stays reachable.
  table.Delete(static_cast<int32_t>(0x80000004));
  EXPECT_NE(table.Get(static_cast<int32_t>(0x80000004)), nullptr);
  // A second object under index 1 replaces the first; deleting a missing key is no error.
  auto first = Pen();
  first->SetHandle(1);
  auto second = Pen();
  second->SetHandle(1);
  table.Add(first);
  table.Add(second);
  EXPECT_EQ(table.Get(1), second.get());
  table.Delete(1);
  table.Delete(1);
  EXPECT_EQ(table.Get(1), nullptr);
}

// 65,535 slots filled, then freed and taken again in an order that makes a
// scan from slot 0 walk most of the table each time: each creation must still
// take the lowest free slot.
TEST(GdiObjectTable, ChurnOnAllWmfSlots) {
  constexpr int32_t kSlots = 65535;
  GdiObjectTable table(false, nullptr);
  table.ReserveSlots(kSlots);
  for (int32_t i = 0; i < kSlots; ++i) {
    ASSERT_EQ(table.FindFreeSlot(), i);
    table.Add(Pen());
  }
  // A fixed seed repeats the same pairs on each run with a given standard library.
  std::mt19937 random(33);
  std::uniform_int_distribution<int32_t> slot(0, kSlots - 1);
  for (int round = 0; round < 20000; ++round) {
    int32_t a = slot(random), b = slot(random);
    if (a == b) continue;
    if (a > b) std::swap(a, b);
    // The higher slot is freed first. With 5 and 9, a table that reused slots in the order of
    // freeing would offer 9, while the scan must offer 5.
    table.Delete(b);
    table.Delete(a);
    ASSERT_EQ(table.FindFreeSlot(), a);
    table.Add(Pen());
    ASSERT_EQ(table.FindFreeSlot(), b);
    table.Add(Pen());
  }
  // Each round refills what it freed, so the table ends full, and here the search itself fails,
  // before any Add.
  EXPECT_EQ(FailureOf([&] { table.FindFreeSlot(); }), "Object count is out of range.");
  EXPECT_EQ(table.Count(), kSlots);
}

}  // namespace
}  // namespace nelto::metafile
