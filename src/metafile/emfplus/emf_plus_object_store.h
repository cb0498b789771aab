// The objects of one EMF+ playback by their 8-bit id. Defining an id again
// replaces its object; the earlier object is simply dropped (records that
// still hold it keep their reference).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/collections/typed_hash_map.h"
#include "metafile/emfplus/emf_plus_objects.h"

namespace nelto::metafile {

class EmfPlusObjectStore {
 public:
  // Null when the id has no object.
  const EmfPlusObject* Find(int32_t id) const;
  // The object of the id when it is of kind T, else null; an object of
  // another kind fails with the invalid-cast error when strict.
  template <class T>
  T FindAs(int32_t id, bool strict) const {
    const EmfPlusObject* object = Find(id);
    if (object == nullptr) return nullptr;
    if (const T* value = std::get_if<T>(object)) return *value;
    if (strict) ThrowInvalidCast();
    return nullptr;
  }
  void Set(int32_t id, EmfPlusObject object);
  int32_t Count() const { return map_.Count(); }
  void Clear() { map_.Clear(); }

 private:
  [[noreturn]] static void ThrowInvalidCast();

  IntObjectMap<std::shared_ptr<const EmfPlusObject>> map_;
};

}  // namespace nelto::metafile
