// Text and truth values as they live behind handles. One representation serves
// the value bindings and member access alike, so a handle made by either works
// on the other.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/object.h"

namespace nelto::capi {

// A Boolean keeps the host's byte unchanged: 2 is true and stays 2.
struct Boolean {
  uint8_t value = 0;
};

// Texts are objects, not values: a 0 handle is no string at all.
class String final : public Object {
 public:
  explicit String(std::u16string text) : value(std::move(text)) {}
  const std::u16string value;
};

}  // namespace nelto::capi
