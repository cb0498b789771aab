// A cursor over the code points of a UTF-16 string with one code point of
// look-ahead. Surrogate pairs are joined; an unpaired surrogate is passed on as
// the code unit it is, so walking never fails on any text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/object.h"

namespace nelto {

// The enumerator is its own sequence: GetEnumerator() returns itself.
// One enumerator is re-initialised to walk several strings in turn.
class CodePointEnumerator : public Object {
 public:
  CodePointEnumerator() = default;
  // A null view (data() == nullptr) is taken as the empty text.
  explicit CodePointEnumerator(std::u16string_view text) { Init(text); }

  void Init(std::u16string_view text);
  bool MoveNext();
  // The next code point, which the following MoveNext then returns; -1 at the end.
  int32_t Peek();
  void Reset();
  CodePointEnumerator& GetEnumerator() { return *this; }

  // Both fail with InvalidOperationException "Enumerator has not been started."
  // until a unit has been read.
  std::shared_ptr<Object> Current() const;  // a Boxed<int32_t>
  int32_t CurrentCodePoint() const;

  // A pair counts once, every lone surrogate once.
  static int32_t Count(std::u16string_view text);

 private:
  int32_t ReadAt();

  std::u16string text_;
  int32_t position_ = 0;  // next unit to read; 0 means not started
  int32_t current_ = 0;
  int32_t pushedBack_ = -1;  // a peeked code point not yet returned, or -1
};

}  // namespace nelto
