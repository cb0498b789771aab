// What the point, size and rectangle bindings share: the value behind an
// "any object" handle, the hash codes and the text forms.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "capi/runtime.h"
#include "foundation/geometry.h"
#include "foundation/object.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// The value behind a handle when it is exactly a T; nothing for 0, an unknown
// handle or any other kind. Never fails: the Equals exports answer false then.
template <class T>
std::optional<T> ValueIfKind(NeltoHandle handle) {
  const std::shared_ptr<Object> object = HandleTable::Find(handle);
  const auto* boxed = dynamic_cast<const Boxed<T>*>(object.get());
  if (boxed == nullptr) return std::nullopt;
  return boxed->value;
}

// xxHash32 of the fields with the process seed. Float fields are hashed after
// mapping both zeros to 0 and every NaN to one pattern, so equal values (and a
// value with any NaN in a field) share a code. A Point and a Size with the same
// numbers share a code too.
int32_t HashOf(const Point& p);
int32_t HashOf(const PointF& p);
int32_t HashOf(const Size& s);
int32_t HashOf(const SizeF& s);
int32_t HashOf(const Rectangle& r);
int32_t HashOf(const RectangleF& r);

// Text forms in the current culture. The separators differ by type, and hosts
// compare these texts: "{X=1,Y=2}" for Point, "{X=1, Y=2}" for PointF,
// "{Width=1, Height=2}" for both sizes, "{X=..,Y=..,Width=..,Height=..}" for
// both rectangles.
std::string TextOf(const Point& p);
std::string TextOf(const PointF& p);
std::string TextOf(const Size& s);
std::string TextOf(const SizeF& s);
std::string TextOf(const Rectangle& r);
std::string TextOf(const RectangleF& r);

}  // namespace nelto::capi::values
