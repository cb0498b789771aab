#include "capi/runtime.h"

#include <bit>
#include <cstdlib>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/exception.h"

namespace nelto::capi {

std::atomic<uint8_t> DebugEnabled{0};

namespace {

// A hash table keyed by a non-zero word, stored in place: open addressing with
// linear probing and backward-shift deletion, so registering, finding and
// freeing a handle or a block allocates nothing once the table has grown to
// the number of live entries (the node tables did one allocation an entry).
// Key 0 marks an empty slot: handle 0 and the null block are never listed.
template <class Entry, class Key, Key Entry::*KeyOf>
class InPlaceTable {
 public:
  size_t Size() const { return size_; }

  Entry* Find(Key key) {
    if (size_ == 0) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      Entry& e = slots_[i];
      if (e.*KeyOf == key) return &e;
      if (e.*KeyOf == Key{}) return nullptr;
    }
  }

  // The key must not be listed yet. May throw std::bad_alloc, leaving the table as it was.
  void Insert(Entry entry) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(entry.*KeyOf);
    while (slots_[i].*KeyOf != Key{}) i = (i + 1) & mask_;
    slots_[i] = std::move(entry);
    ++size_;
  }

  // Empties the slot of a found entry; entries displaced past it move back.
  void Erase(Entry* at) {
    size_t hole = static_cast<size_t>(at - slots_.data());
    slots_[hole] = Entry{};
    for (size_t i = (hole + 1) & mask_; slots_[i].*KeyOf != Key{}; i = (i + 1) & mask_) {
      const size_t home = Home(slots_[i].*KeyOf);
      // The entry may fill the hole unless its home lies cyclically in (hole, i].
      if (((i - home) & mask_) >= ((i - hole) & mask_)) {
        slots_[hole] = std::move(slots_[i]);
        slots_[i] = Entry{};
        hole = i;
      }
    }
    --size_;
  }

  template <class F>
  void ForEach(F&& f) {
    for (Entry& e : slots_)
      if (e.*KeyOf != Key{}) f(e);
  }

  void Swap(InPlaceTable& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(size_, other.size_);
    std::swap(mask_, other.mask_);
    std::swap(shift_, other.shift_);
  }

 private:
  size_t Home(Key key) const {
    // Fibonacci hashing: consecutive handles and aligned block addresses alike
    // spread over the whole table.
    uint64_t bits;
    if constexpr (std::is_pointer_v<Key>) bits = reinterpret_cast<uintptr_t>(key);
    else bits = static_cast<uint64_t>(key);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
  }

  void Grow() {
    const size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
    std::vector<Entry> old(capacity);  // may throw: nothing changed yet
    old.swap(slots_);
    mask_ = capacity - 1;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    for (Entry& e : old) {
      if (e.*KeyOf == Key{}) continue;
      size_t i = Home(e.*KeyOf);
      while (slots_[i].*KeyOf != Key{}) i = (i + 1) & mask_;
      slots_[i] = std::move(e);
    }
  }

  std::vector<Entry> slots_;
  size_t size_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};

struct Block {
  void* address = nullptr;
};

using HandleSlots = InPlaceTable<PtrInfo, Handle, &PtrInfo::ptr>;
using BlockSlots = InPlaceTable<Block, void*, &Block::address>;

struct Tables {
  std::mutex mutex;
  HandleSlots handles;
  BlockSlots blocks;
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
  const Handle handle = t.nextHandle;
  t.handles.Insert(PtrInfo{handle, std::move(object), type});
  ++t.nextHandle;  // only once listed: a failed insert takes no handle value
  return handle;
}

HandleTable::LockedObject::LockedObject(Handle handle) {
  if (handle == 0) return;
  Tables& t = GetTables();
  lock_ = std::unique_lock(t.mutex);
  if (const PtrInfo* e = t.handles.Find(handle)) object_ = e->object.get();
}

std::shared_ptr<Object> HandleTable::Find(Handle handle) {
  if (handle == 0) return nullptr;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  const PtrInfo* e = t.handles.Find(handle);
  return e == nullptr ? nullptr : e->object;
}

std::optional<PtrInfo> HandleTable::Entry(Handle handle) {
  if (handle == 0) return std::nullopt;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  const PtrInfo* e = t.handles.Find(handle);
  if (e == nullptr) return std::nullopt;
  return *e;
}

void HandleTable::Free(Handle handle) {
  if (handle == 0) return;
  std::shared_ptr<Object> released;  // destroyed after the lock is dropped
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    PtrInfo* e = t.handles.Find(handle);
    if (e == nullptr) return;
    released = std::move(e->object);
    t.handles.Erase(e);
  }
}

void HandleTable::FreeAll() {
  HandleSlots released;  // destroyed after the lock is dropped
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    released.Swap(t.handles);
  }
}

size_t HandleTable::Count() {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.handles.Size();
}

void* AllocatedList::Allocate(size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw OutOfMemoryException();
  Tables& t = GetTables();
  try {
    std::lock_guard lock(t.mutex);
    t.blocks.Insert(Block{block});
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
    Block* e = t.blocks.Find(block);
    if (e == nullptr) return false;
    t.blocks.Erase(e);
  }
  std::free(block);
  return true;
}

bool AllocatedList::Contains(const void* block) {
  if (block == nullptr) return false;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.blocks.Find(const_cast<void*>(block)) != nullptr;
}

void AllocatedList::FreeAll() {
  BlockSlots blocks;
  Tables& t = GetTables();
  {
    std::lock_guard lock(t.mutex);
    blocks.Swap(t.blocks);
  }
  blocks.ForEach([](Block& b) { std::free(b.address); });
}

size_t AllocatedList::Count() {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.blocks.Size();
}

}  // namespace nelto::capi
