#include "capi/runtime.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "foundation/exception.h"

namespace nelto::capi {

std::atomic<uint8_t> DebugEnabled{0};

namespace {

struct Tables {
  std::mutex mutex;
  std::unordered_map<Handle, PtrInfo> handles;
  std::unordered_set<void*> blocks;
  // Handle values come from a counter: unique while the process lives, never 0.
  // The start keeps them clear of small integers a host might pass by mistake.
  Handle nextHandle = 0x10000;
};

Tables& GetTables() {
  // Never destroyed: hosts may call in from their own exit handlers.
  static Tables* tables = new Tables();
  return *tables;
}

}  // namespace

Handle HandleTable::Register(std::shared_ptr<Object> object) {
  if (!object) return 0;
  const Object& target = *object;
  const std::type_index type = typeid(target);
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  const Handle handle = t.nextHandle++;
  t.handles.emplace(handle, PtrInfo{handle, std::move(object), type});
  return handle;
}

std::shared_ptr<Object> HandleTable::Find(Handle handle) {
  if (handle == 0) return nullptr;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.handles.find(handle);
  return it == t.handles.end() ? nullptr : it->second.object;
}

std::optional<PtrInfo> HandleTable::Entry(Handle handle) {
  if (handle == 0) return std::nullopt;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.handles.find(handle);
  if (it == t.handles.end()) return std::nullopt;
  return it->second;
}

void HandleTable::Free(Handle handle) {
  std::shared_ptr<Object> released;  // destroyed after the lock is dropped
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    auto it = t.handles.find(handle);
    if (it == t.handles.end()) return;
    released = std::move(it->second.object);
    t.handles.erase(it);
  }
}

void HandleTable::FreeAll() {
  std::unordered_map<Handle, PtrInfo> released;  // destroyed after the lock is dropped
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    released.swap(t.handles);
  }
}

size_t HandleTable::Count() {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.handles.size();
}

void* AllocatedList::Allocate(size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw OutOfMemoryException();
  Tables& t = GetTables();
  try {
    std::lock_guard lock(t.mutex);
    t.blocks.insert(block);
  } catch (...) {
    std::free(block);
    throw OutOfMemoryException();
  }
  return block;
}

bool AllocatedList::Free(void* block) {
  if (block == nullptr) return false;
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    if (t.blocks.erase(block) == 0) return false;
  }
  std::free(block);
  return true;
}

bool AllocatedList::Contains(const void* block) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.blocks.count(const_cast<void*>(block)) != 0;
}

void AllocatedList::FreeAll() {
  std::unordered_set<void*> blocks;
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    blocks.swap(t.blocks);
  }
  for (void* block : blocks) std::free(block);
}

size_t AllocatedList::Count() {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.blocks.size();
}

}  // namespace nelto::capi
