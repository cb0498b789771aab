// The values and small objects that only the bindings hand out: the truth value
// (kept as its byte, apart from Byte), the string object, the cancellation
// token and the finished task of the asynchronous stream exports.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "foundation/object.h"

namespace nelto::capi::values {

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

// No export makes a token, so every token the bindings see is the one that is
// never cancelled; the type exists so that a handle of another kind is refused.
struct CancellationToken {
  uint8_t cancellationRequested = 0;
};

// The asynchronous exports do their work before they return; the task they hand
// out is already finished and keeps the failure of that work, if any.
class CompletedTask final : public Object {
 public:
  explicit CompletedTask(std::exception_ptr failure = nullptr) : failure_(std::move(failure)) {}
  bool IsFaulted() const { return failure_ != nullptr; }
  const std::exception_ptr& Failure() const { return failure_; }

 private:
  std::exception_ptr failure_;
};

}  // namespace nelto::capi::values
