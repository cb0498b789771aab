// A holder of one dictionary: the font manager keeps its table of name
// suffixes in one, fills `inner` once and afterwards only tests names against it.
#pragma once

#include "foundation/collections/typed_hash_map.h"

namespace nelto {

template <class Map = StringObjectMap<>>
class EnumerableWrapper {
 public:
  Map inner;

  typename Map::Enumerator GetEnumerator() const { return inner.GetEnumerator(); }
};

}  // namespace nelto
