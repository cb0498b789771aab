// The small objects that only the stream bindings hand out: the cancellation
// token and the finished task of the asynchronous exports.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "capi/shared_values.h"
#include "foundation/object.h"

namespace nelto::capi::values {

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
