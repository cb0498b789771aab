/*
 * Maps handles to GDI objects under two schemes. In EMF mode the first additions take stock
 * handles and later ones bring the handle their record gave them. Otherwise an object goes into
 * the lowest free slot, a slot being free when null is stored under its handle. Additions go
 * through Store, which keeps the free slots and the lowest missing key in step with the map.
 */
#include "metafile/gdi/gdi_object_table.h"

#include "foundation/exception.h"
#include "metafile/gdi/gdi_brush.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_palette.h"
#include "metafile/gdi/gdi_pen.h"

namespace nelto::metafile {

void GdiObjectTable::Store(int32_t handle, GdiObjectPtr object) {
  if (!emfMode_ && handle >= 0) {
    if (object == nullptr) {
      freeSlots_.insert(handle);
    } else {
      freeSlots_.erase(handle);
    }
  }
  objects_[handle] = std::move(object);
  // The mark only moves up, which holds because keys are not erased outside EMF mode: with 0, 1
  // and 2 present it rests at 3.
  if (!emfMode_) {
    while (lowestMissingKey_ < INT32_MAX && objects_.contains(lowestMissingKey_)) ++lowestMissingKey_;
  }
}

void GdiObjectTable::Add(GdiObjectPtr object) {
  int32_t handle;
  if (emfMode_) {
    if (object == nullptr) throw ArgumentNullException("object");
    // The test counts entries, so the stock objects must be added before any object from a record.
    if (objects_.size() < static_cast<size_t>(kStockObjectCount)) {
      handle = nextSlot_++ | kStockHandleBit;
      object->SetHandle(handle);
    } else {
      handle = object->Handle();
    }
  } else if (object == nullptr) {
    handle = nextSlot_++;
  } else {
    handle = FindFreeSlot();
  }
  Store(handle, std::move(object));
}

void GdiObjectTable::Delete(int32_t handle) {
  if (emfMode_) {
    // Stock entries stay. Erasing one could bring the count below kStockObjectCount, and Add would
    // then give the next record's object a stock handle.
    if ((handle & kStockHandleBit) == 0) objects_.erase(handle);
    return;
  }
  Store(handle, nullptr);
}

GdiObject* GdiObjectTable::Get(int32_t handle) const {
  const auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : it->second.get();
}

GdiObjectPtr GdiObjectTable::GetShared(int32_t handle) const {
  const auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : it->second;
}

int32_t GdiObjectTable::FindFreeSlot() const {
  // The scan from 0 stops at the first slot i that is past the entry count,
  // missing, or free, and fails in the first two cases.
  const int64_t count = static_cast<int64_t>(objects_.size());
  const int64_t free = freeSlots_.empty() ? INT64_MAX : *freeSlots_.begin();
  const int64_t missing = lowestMissingKey_;
  // With slots 0 to 2 all in use, count and missing are 3 and nothing is free, so this throws.
  // With key 0 in use and key 5 free, count is 2 and missing 1, so the next line throws.
  if (count <= missing && count <= free) throw InvalidOperationException("Object count is out of range.");
  if (missing < free) throw InvalidOperationException("WMF Objects find slot error");
  return static_cast<int32_t>(free);
}

// Outside EMF mode each null takes the next slot number and is free for a later object; in EMF
// mode Add rejects null.
void GdiObjectTable::ReserveSlots(int32_t count) {
  for (int32_t i = 0; i < count; ++i) Add(nullptr);
}

void GdiObjectTable::AddStockBrush(imaging::DrColor color) {
  if (color.Argb() == 0) {
    Add(std::make_shared<GdiNullBrush>());
  } else {
    Add(std::make_shared<GdiSolidBrush>(color));
  }
}

void GdiObjectTable::AddStockPen(imaging::DrColor color) {
  auto pen = std::make_shared<GdiPen>();
  if (color.Argb() == 0) {
    pen->style = GdiPenStyle::Null;
    pen->width = 0;
    // As the pen records' readers make it: a null pen draws nothing, where a
    // solid pen of width 0 would still draw hairlines.
    pen->brushKind = GdiPenPaint::None;
  } else {
    pen->color = color;
  }
  Add(std::move(pen));
}

void GdiObjectTable::CreateStockObjects() {
  using imaging::DrColor;
  const auto font = [this](std::u16string_view face) {
    auto stock = std::make_shared<GdiFont>(fontSource_);
    stock->SetFaceName(std::u16string(face));
    Add(std::move(stock));
  };
  // In EMF mode the order of these calls sets each handle, so none can be moved or left out; the
  // entry for index 9 keeps the fonts after it in place.
  AddStockBrush(DrColor::White());
  AddStockBrush(DrColor(static_cast<int32_t>(0xFFC0C0C0)));
  AddStockBrush(DrColor(static_cast<int32_t>(0xFF808080)));
  AddStockBrush(DrColor(static_cast<int32_t>(0xFF404040)));
  AddStockBrush(DrColor::Black());
  AddStockBrush(DrColor::Empty());  // NULL_BRUSH
  AddStockPen(DrColor::White());
  AddStockPen(DrColor::Black());
  AddStockPen(DrColor::Empty());  // NULL_PEN
  AddStockPen(DrColor::Empty());  // index 9 names no standard object
  font(u"Microsoft Sans Serif");  // OEM_FIXED_FONT
  font(u"Courier New");           // ANSI_FIXED_FONT
  font(u"Microsoft Sans Serif");  // ANSI_VAR_FONT
  font(u"Tahoma");                // SYSTEM_FONT
  font(u"Microsoft Sans Serif");  // DEVICE_DEFAULT_FONT
  Add(std::make_shared<GdiPalette>());  // DEFAULT_PALETTE
  font(u"Microsoft Sans Serif");  // SYSTEM_FIXED_FONT
  font(u"Microsoft Sans Serif");  // DEFAULT_GUI_FONT
  Add(std::make_shared<GdiDcStockObject>());  // DC_BRUSH
  Add(std::make_shared<GdiDcStockObject>());  // DC_PEN
}

}  // namespace nelto::metafile
