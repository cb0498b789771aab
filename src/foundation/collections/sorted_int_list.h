// Pairs of an integer key and a value kept in ascending key order, found by
// binary search. The font and imaging code read `keys`, `values` and `count`
// directly and insert at positions found with ArrayHelper::BinarySearch.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/argument_checks.h"
#include "foundation/array_helper.h"
#include "foundation/collections/sorted_key_list.h"
#include "foundation/object.h"

namespace nelto {

template <class V = std::shared_ptr<Object>>
class SortedIntList : public SortedKeyList<int32_t, int32_t, V, SortedIntList<V>> {
  using Base = SortedKeyList<int32_t, int32_t, V, SortedIntList<V>>;

 public:
  SortedIntList() : Base(Base::DefaultCapacity) {}
  explicit SortedIntList(int32_t initialCapacity) : Base(initialCapacity) {}

  // Inserts at the caller's position without checking the order; the position
  // itself must lie in 0..count.
  void Insert(int32_t index, int32_t key, V value) {
    ArgumentChecks::CheckRange(index, 0, this->count, "index");
    this->InsertAt(index, key, std::move(value));
  }

  int32_t Compare(int32_t stored, int32_t key) const { return stored < key ? -1 : (stored > key ? 1 : 0); }
};

}  // namespace nelto
