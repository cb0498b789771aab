#include "foundation/unicode/code_point_enumerator.h"

#include <cstdint>

#include "foundation/exception.h"
#include "foundation/unicode/utf32.h"

namespace nelto {

void CodePointEnumerator::Init(std::u16string_view text) {
  // Positions are 32-bit, as the library's string lengths are.
  if (text.size() > static_cast<size_t>(INT32_MAX)) throw ArgumentOutOfRangeException("text");
  text_.assign(text.data() == nullptr ? std::u16string_view() : text);
  position_ = 0;
  // A code point peeked from the previous text must not come out of this one.
  pushedBack_ = -1;
}

void CodePointEnumerator::Reset() {
  position_ = 0;
  // Kept, the peeked code point would come out first and then again from the start.
  pushedBack_ = -1;
}

int32_t CodePointEnumerator::ReadAt() {
  const int32_t cp = Utf32::ConvertToUtf32At(text_, position_);
  position_ += cp >= 0x10000 ? 2 : 1;
  return cp;
}

bool CodePointEnumerator::MoveNext() {
  if (pushedBack_ != -1) {
    // position already moved past it when it was peeked
    current_ = pushedBack_;
    pushedBack_ = -1;
    return true;
  }
  if (static_cast<size_t>(position_) >= text_.size()) return false;
  current_ = ReadAt();
  return true;
}

int32_t CodePointEnumerator::Peek() {
  if (static_cast<size_t>(position_) >= text_.size()) {
    pushedBack_ = -1;
    return -1;
  }
  pushedBack_ = ReadAt();
  return pushedBack_;
}

int32_t CodePointEnumerator::CurrentCodePoint() const {
  if (position_ == 0) throw InvalidOperationException("Enumerator has not been started.");
  return current_;
}

std::shared_ptr<Object> CodePointEnumerator::Current() const {
  return std::make_shared<Boxed<int32_t>>(CurrentCodePoint());
}

int32_t CodePointEnumerator::Count(std::u16string_view text) {
  CodePointEnumerator e(text);
  int32_t count = 0;
  while (e.MoveNext()) ++count;
  return count;
}

}  // namespace nelto
