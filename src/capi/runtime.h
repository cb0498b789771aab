// The process-wide tables of the C interface: handles of objects given to hosts,
// and the native blocks (texts, arrays) they must release.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>

#include "foundation/object.h"

namespace nelto::capi {

using Handle = intptr_t;

// One entry of the handle table. The entry's strong reference keeps the object
// alive; the type is the object's dynamic type when the handle was made.
struct PtrInfo {
  Handle ptr = 0;
  std::shared_ptr<Object> object;
  std::type_index type = typeid(void);
};

// Both tables are behind one mutex: hosts are told to call one at a time, but a
// host that breaks that rule must corrupt no table.
class HandleTable {
 public:
  // The object behind a handle (null for 0 and for handles not in the table),
  // looked at without taking a reference: the tables stay locked while the
  // view lives, so no other thread can free the object under it. For copying
  // a boxed value out; nothing may call into the tables while a view lives.
  class LockedObject {
   public:
    explicit LockedObject(Handle handle);
    LockedObject(const LockedObject&) = delete;
    LockedObject& operator=(const LockedObject&) = delete;
    const Object* get() const { return object_; }

   private:
    std::unique_lock<std::mutex> lock_;
    const Object* object_ = nullptr;
  };

  // A new handle for the object (0 for null). Every call makes a new handle.
  static Handle Register(std::shared_ptr<Object> object);
  // The object behind a handle, or null for 0 and for handles not in the table.
  static std::shared_ptr<Object> Find(Handle handle);
  static std::optional<PtrInfo> Entry(Handle handle);
  static void Free(Handle handle);
  static void FreeAll();
  static size_t Count();
};

class AllocatedList {
 public:
  // A listed block from the C allocator; throws OutOfMemoryException when refused.
  static void* Allocate(size_t bytes);
  // Frees a listed block; false (and nothing freed) when it is not listed.
  static bool Free(void* block);
  static bool Contains(const void* block);
  static void FreeAll();
  static size_t Count();
};

// Written by Nelto_LogDebug, from any thread; nothing reads it yet.
extern std::atomic<uint8_t> DebugEnabled;

}  // namespace nelto::capi
