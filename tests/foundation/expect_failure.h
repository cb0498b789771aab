// Runs a callable that must fail with exception type E and answers the message,
// so that a test can compare the exact text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace nelto::testing {

template <class E, class F>
std::string FailureMessage(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "expected " << typeid(E).name() << ", got " << typeid(e).name() << ": " << e.what();
    return {};
  }
  ADD_FAILURE() << "expected " << typeid(E).name() << ", nothing was thrown";
  return {};
}

}  // namespace nelto::testing
