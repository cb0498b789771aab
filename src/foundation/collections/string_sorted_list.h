// A list of string keys and values kept in the order of one of the two shared
// string comparers; the font code keeps its table directories (ordinal) and
// name lists (ignoring case) in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/collections/sorted_key_list.h"
#include "foundation/object.h"
#include "foundation/string_comparers.h"

namespace nelto {

template <class V = std::shared_ptr<Object>>
class StringSortedList : public SortedKeyList<std::u16string, std::u16string_view, V, StringSortedList<V>> {
 public:
  explicit StringSortedList(const StringComparer& comparer = OrdinalStringComparer::Instance())
      : comparer_(&comparer) {}

  const StringComparer& Comparer() const { return *comparer_; }

  int32_t Compare(const std::u16string& stored, std::u16string_view key) const {
    return comparer_->Compare(std::u16string_view(stored), key);
  }

 private:
  const StringComparer* comparer_;
};

}  // namespace nelto
