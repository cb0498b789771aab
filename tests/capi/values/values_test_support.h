// Shared helpers of the value-binding tests: an error slot that releases its
// text, and readers of the library's result blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "nelto/nelto.h"
#include "nelto/nelto_values.h"

namespace nelto_test {

// A slot cleared before each call; its text is released when replaced.
class Slot {
 public:
  Slot() = default;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot() { Release(); }

  // A cleared slot for the next call.
  char** operator()() {
    Release();
    return &text_;
  }
  bool Failed() const { return text_ != nullptr; }
  // The whole error text, "message:trace".
  std::string Text() const { return text_ ? std::string(text_) : std::string(); }
  // The message: everything before the frame's trace.
  std::string Message() const {
    const std::string t = Text();
    const size_t at = t.rfind(":   at ");
    return at == std::string::npos ? t : t.substr(0, at);
  }

 private:
  void Release() {
    if (text_ != nullptr) Nelto_FreeHGlobal(text_);
    text_ = nullptr;
  }
  char* text_ = nullptr;
};

// The text of a result block, released.
inline std::string Take(char* block) {
  if (block == nullptr) return "<null>";
  std::string s(block);
  Nelto_FreeHGlobal(block);
  return s;
}

inline std::vector<uint8_t> BlockBytes(const IntPtrArray& a) {
  std::vector<uint8_t> out(static_cast<size_t>(a.count));
  if (a.count > 0) std::memcpy(out.data(), reinterpret_cast<const void*>(a.data[0]), out.size());
  return out;
}

inline bool AllZero(const IntPtrArray& a) {
  const auto* p = reinterpret_cast<const uint8_t*>(&a);
  for (size_t i = 0; i < sizeof a; ++i)
    if (p[i] != 0) return false;
  return true;
}

// Every test starts and ends with empty tables.
class ValuesTest : public ::testing::Test {
 protected:
  void TearDown() override { Nelto_FreeAllAllocated(); }
  Slot slot;
};

}  // namespace nelto_test
