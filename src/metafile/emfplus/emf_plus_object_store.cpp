/*
 * Looks up and replaces constant objects in a map by id; the raw pointer from Find lasts only
 * while the map or another holder keeps that object.
 */
#include "metafile/emfplus/emf_plus_object_store.h"

#include "foundation/exception.h"

namespace nelto::metafile {

const EmfPlusObject* EmfPlusObjectStore::Find(int32_t id) const { return map_.GetValueOrDefault(id).get(); }

void EmfPlusObjectStore::Set(int32_t id, EmfPlusObject object) {
  map_.Set(id, std::make_shared<const EmfPlusObject>(std::move(object)));
}

void EmfPlusObjectStore::ThrowInvalidCast() {
  throw InvalidCastException("Unable to cast object to the type the record expects.");
}

}  // namespace nelto::metafile
