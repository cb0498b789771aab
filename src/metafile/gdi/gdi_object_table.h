// Every GDI object one playback's records create, keyed by a 32-bit handle,
// in either numbering the formats use.
//
// EMF: the creating record gives the handle, and the 20 stock objects stand
// under 0x80000000 + their index from the start, never deleted. WMF: the
// header's object count reserves slots 0 to n - 1; each new object takes the
// lowest free slot, and deleting frees it.
//
// GDI finds the WMF slot by a scan from slot 0, which makes n creations cost
// n^2 on a table of n slots. The table keeps the free slots in an ordered set
// and the lowest key missing from the table instead, which decide in
// O(log n) what the scan would: the lowest free slot, or the scan's failures.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "drawing/values/dr_color.h"
#include "fonts/i_font_source.h"
#include "metafile/gdi/gdi_object.h"

namespace nelto::metafile {

class GdiObjectTable {
 public:
  static constexpr int32_t kStockHandleBit = INT32_MIN;  // 0x80000000
  static constexpr int32_t kStockObjectCount = 20;

  // The font source is not owned; the stock fonts keep it.
  GdiObjectTable(bool emfMode, fonts::IFontSource* fontSource) : fontSource_(fontSource), emfMode_(emfMode) {}

  bool EmfMode() const { return emfMode_; }
  fonts::IFontSource* FontSource() const { return fontSource_; }

  // EMF: while the stock objects are made, the next stock handle (set on the
  // object); afterwards the object's own handle. WMF: a null object reserves
  // the next slot, any other takes FindFreeSlot(). The entry of the handle is
  // replaced whatever it held.
  void Add(GdiObjectPtr object);
  // EMF: removes the key (stock handles are ignored, a missing key is no
  // error). WMF: frees the slot, making the key first when it was none.
  void Delete(int32_t handle);
  // Null for a missing key or a free slot.
  GdiObject* Get(int32_t handle) const;
  GdiObjectPtr GetShared(int32_t handle) const;
  // The lowest free WMF slot. Fails with "Object count is out of range." when
  // the keys 0 to count - 1 all hold objects, and with "WMF Objects find slot
  // error" when a key below the lowest free slot is missing.
  int32_t FindFreeSlot() const;
  // count calls of Add(null); nothing for count <= 0.
  void ReserveSlots(int32_t count);
  // The 20 EMF stock objects, in the order of their indexes.
  void CreateStockObjects();
  // A solid brush, or the null brush for ARGB 0.
  void AddStockBrush(imaging::DrColor color);
  // A pen of the colour, or the null pen for ARGB 0.
  void AddStockPen(imaging::DrColor color);

  // Entries, free slots included.
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }

 private:
  void Store(int32_t handle, GdiObjectPtr object);

  std::unordered_map<int32_t, GdiObjectPtr> objects_;
  fonts::IFontSource* fontSource_;
  int32_t nextSlot_ = 0;
  bool emfMode_;
  // WMF: the keys 0 and above whose entry is free, and the lowest key 0 or
  // above that is no key (keys are never removed in WMF mode, so it only
  // grows).
  std::set<int32_t> freeSlots_;
  int32_t lowestMissingKey_ = 0;
};

}  // namespace nelto::metafile
