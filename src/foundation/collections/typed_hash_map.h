// The library's keyed lookups: separate-chaining hash maps over parallel arrays,
// one instantiation per combination of key and value kind. The font, layout,
// metafile and imaging code read and write the fields in place (the counts,
// the key and value arrays at an entry index, a cursor's index), so the fields
// are public under these names and in this order, and every operation keeps
// the invariants below:
//   - the five arrays have the same length, the capacity, a prime from
//     MathHelper::GetPrime (empty until the first insertion);
//   - a slot below `count` is live (hash code >= 0, in the chain of bucket
//     hash % capacity) or freed (hash code -1, on the free list through `next`);
//   - `version` changes with every insertion, replacement, removal and
//     effective Clear, and cursors compare it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/argument_checks.h"
#include "foundation/collections/map_key_kinds.h"
#include "foundation/exception.h"
#include "foundation/math_helper.h"
#include "foundation/object.h"

namespace nelto {

namespace hash_map_detail {

// The version wraps on overflow instead of being undefined.
inline int32_t Bump(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

// A lazily made view whose copies start empty: a copied or moved map must never
// hand out a collection that still points at the map it came from.
template <class C>
struct LazyView {
  std::unique_ptr<C> ptr;
  LazyView() = default;
  LazyView(const LazyView&) {}
  LazyView(LazyView&&) noexcept {}
  LazyView& operator=(const LazyView&) { return *this; }
  LazyView& operator=(LazyView&&) noexcept { return *this; }
  explicit operator bool() const { return ptr != nullptr; }
  C* get() const { return ptr.get(); }
};

[[noreturn]] inline void ThrowVersionChanged() {
  throw InvalidOperationException(std::string(collection_messages::VersionChanged));
}
[[noreturn]] inline void ThrowNotStarted() {
  throw InvalidOperationException(std::string(collection_messages::NotStarted));
}

template <class V>
V MakeMissing() {
  // Numeric values use the lowest value of their type (int32 -2147483648, double
  // -1.7976931348623157E+308); object values use null.
  if constexpr (std::is_arithmetic_v<V>) {
    return std::numeric_limits<V>::lowest();
  } else {
    return V{};
  }
}

}  // namespace hash_map_detail

template <class KeyKind, class V>
class TypedHashMap {
 public:
  using Key = typename KeyKind::Key;
  using KeyArg = typename KeyKind::Arg;
  using Value = V;

  class Enumerator;
  class ValueCollection;
  class KeyCollection;
  class ValueEnumerator;
  class KeyEnumerator;

  // What a value lookup answers for an absent key; a stored value equal to it
  // cannot be told from absence by callers that compare.
  static inline const V MissingValue = hash_map_detail::MakeMissing<V>();

  std::vector<int32_t> buckets;
  std::vector<int32_t> hashCodes;
  std::vector<int32_t> next;
  std::vector<Key> keys;
  std::vector<V> values;
  mutable hash_map_detail::LazyView<KeyCollection> keyCollection;
  mutable hash_map_detail::LazyView<ValueCollection> valueCollection;
  int32_t count = 0;
  int32_t version = 0;
  int32_t freeList = -1;
  int32_t freeCount = 0;
  bool ignoreCase = false;

  TypedHashMap() = default;

  explicit TypedHashMap(int32_t capacity) {
    if (capacity < 0) throw ArgumentOutOfRangeException("capacity", collection_messages::NonNegative);
    if (capacity > 0) Initialize(capacity);
  }

  explicit TypedHashMap(bool ignoreCaseKeys)
    requires KeyKind::kIsString
      : ignoreCase(ignoreCaseKeys) {}

  TypedHashMap(int32_t capacity, bool ignoreCaseKeys)
    requires KeyKind::kIsString
      : TypedHashMap(capacity) {
    ignoreCase = ignoreCaseKeys;
  }

  void Initialize(int32_t capacity) {
    const auto size = static_cast<size_t>(MathHelper::GetPrime(capacity));
    std::vector<int32_t> newBuckets(size, -1);
    std::vector<int32_t> newHashCodes(size, 0);
    std::vector<int32_t> newNext(size, 0);
    std::vector<Key> newKeys(size);
    std::vector<V> newValues(size);
    buckets.swap(newBuckets);
    hashCodes.swap(newHashCodes);
    next.swap(newNext);
    keys.swap(newKeys);
    values.swap(newValues);
    freeList = -1;
    // New arrays hold no entry. Counts left from earlier entries would point past
    // them (the next insertion would write beyond the arrays), so the map starts
    // over empty, and its cursors fail as after a Clear.
    if (count != 0 || freeCount != 0) {
      count = 0;
      freeCount = 0;
      version = hash_map_detail::Bump(version);
    }
  }

  int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }

  int32_t FindEntry(KeyArg key) const {
    CheckKey(key);
    if (buckets.empty()) return -1;
    const int32_t h = KeyKind::Hash(key, ignoreCase);
    for (int32_t i = buckets[static_cast<size_t>(h) % buckets.size()]; i >= 0; i = next[static_cast<size_t>(i)]) {
      if (hashCodes[static_cast<size_t>(i)] == h && KeyKind::Equal(keys[static_cast<size_t>(i)], key, ignoreCase)) {
        return i;
      }
    }
    return -1;
  }

  void Insert(KeyArg key, V value, bool add) {
    CheckKey(key);
    if (buckets.empty()) Initialize(0);
    const int32_t h = KeyKind::Hash(key, ignoreCase);
    for (int32_t i = buckets[static_cast<size_t>(h) % buckets.size()]; i >= 0; i = next[static_cast<size_t>(i)]) {
      if (hashCodes[static_cast<size_t>(i)] == h && KeyKind::Equal(keys[static_cast<size_t>(i)], key, ignoreCase)) {
        if (add) throw InvalidOperationException(std::string(collection_messages::DuplicateKey));
        // The stored key stays: an ignore-case map keeps the case of the first insertion.
        values[static_cast<size_t>(i)] = std::move(value);
        version = hash_map_detail::Bump(version);
        return;
      }
    }
    Key stored = KeyKind::Store(key);
    int32_t e;
    if (freeCount > 0) {
      e = freeList;
      freeList = next[static_cast<size_t>(e)];
      --freeCount;
    } else {
      if (count == Capacity()) Resize();
      e = count;
      ++count;
    }
    const size_t b = static_cast<size_t>(h) % buckets.size();
    const auto slot = static_cast<size_t>(e);
    hashCodes[slot] = h;
    next[slot] = buckets[b];
    keys[slot] = std::move(stored);
    values[slot] = std::move(value);
    buckets[b] = e;
    version = hash_map_detail::Bump(version);
  }

  void Add(KeyArg key, V value) { Insert(key, std::move(value), true); }
  void Set(KeyArg key, V value) { Insert(key, std::move(value), false); }

  V GetValueOrDefault(KeyArg key) const {
    const int32_t i = FindEntry(key);
    return i >= 0 ? values[static_cast<size_t>(i)] : MissingValue;
  }

  bool ContainsKey(KeyArg key) const { return FindEntry(key) >= 0; }

  int32_t Count() const { return count - freeCount; }

  bool Remove(KeyArg key) {
    CheckKey(key);
    if (buckets.empty()) return false;
    const int32_t h = KeyKind::Hash(key, ignoreCase);
    const size_t b = static_cast<size_t>(h) % buckets.size();
    int32_t previous = -1;
    for (int32_t i = buckets[b]; i >= 0; previous = i, i = next[static_cast<size_t>(i)]) {
      const auto slot = static_cast<size_t>(i);
      if (hashCodes[slot] == h && KeyKind::Equal(keys[slot], key, ignoreCase)) {
        if (previous < 0) {
          buckets[b] = next[slot];
        } else {
          next[static_cast<size_t>(previous)] = next[slot];
        }
        hashCodes[slot] = -1;
        next[slot] = freeList;
        keys[slot] = Key{};
        values[slot] = V{};
        freeList = i;
        ++freeCount;
        version = hash_map_detail::Bump(version);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    if (count <= 0) return;
    std::fill(buckets.begin(), buckets.end(), -1);
    const auto used = static_cast<size_t>(count);
    for (size_t i = 0; i < used && i < hashCodes.size(); ++i) {
      hashCodes[i] = 0;
      next[i] = 0;
      keys[i] = Key{};
      values[i] = V{};
    }
    freeList = -1;
    count = 0;
    freeCount = 0;
    version = hash_map_detail::Bump(version);
  }

  // The keys of the live entries in entry-slot order.
  std::vector<Key> GetKeys() const {
    std::vector<Key> result;
    result.reserve(static_cast<size_t>(Count() > 0 ? Count() : 0));
    for (int32_t i = 0; i < count; ++i) {
      if (hashCodes[static_cast<size_t>(i)] >= 0) result.push_back(keys[static_cast<size_t>(i)]);
    }
    return result;
  }

  Enumerator GetEnumerator() const { return Enumerator(*this); }

  const KeyCollection& Keys() const {
    if (!keyCollection) keyCollection.ptr = std::make_unique<KeyCollection>(*this);
    return *keyCollection.get();
  }

  const ValueCollection& Values() const {
    if (!valueCollection) valueCollection.ptr = std::make_unique<ValueCollection>(*this);
    return *valueCollection.get();
  }

  // A null string key, given as a pointer, fails as a null object key does.
  int32_t FindEntry(const std::u16string* key) const requires KeyKind::kIsString { return FindEntry(Deref(key)); }
  void Insert(const std::u16string* key, V value, bool add) requires KeyKind::kIsString {
    Insert(Deref(key), std::move(value), add);
  }
  void Add(const std::u16string* key, V value) requires KeyKind::kIsString { Add(Deref(key), std::move(value)); }
  void Set(const std::u16string* key, V value) requires KeyKind::kIsString { Set(Deref(key), std::move(value)); }
  V GetValueOrDefault(const std::u16string* key) const requires KeyKind::kIsString {
    return GetValueOrDefault(Deref(key));
  }
  bool ContainsKey(const std::u16string* key) const requires KeyKind::kIsString { return ContainsKey(Deref(key)); }
  bool Remove(const std::u16string* key) requires KeyKind::kIsString { return Remove(Deref(key)); }

  // The entry cursor: visits live entries in slot order and fails once the map changed.
  class Enumerator {
   public:
    explicit Enumerator(const TypedHashMap& owner) : map(&owner), version(owner.version) {}

    const TypedHashMap* map;
    int32_t version;
    int32_t index = -1;

    bool MoveNext() {
      CheckVersion();
      const auto limit = static_cast<uint32_t>(std::min<size_t>(static_cast<size_t>(std::max(map->count, 0)),
                                                                map->hashCodes.size()));
      // Counted in 64 bits: callers may have written any index, INT32_MAX included.
      for (int64_t i = static_cast<int64_t>(index) + 1; i >= 0 && i < static_cast<int64_t>(limit); ++i) {
        if (map->hashCodes[static_cast<size_t>(i)] >= 0) {
          index = static_cast<int32_t>(i);
          return true;
        }
      }
      index = -1;
      return false;
    }
    void CheckVersion() const {
      if (version != map->version) hash_map_detail::ThrowVersionChanged();
    }
    void CheckStarted() const {
      // Beyond -1 the index is also checked against the arrays, since callers may write it.
      if (index < 0 || static_cast<size_t>(index) >= map->keys.size()) hash_map_detail::ThrowNotStarted();
    }
    void Reset() {
      CheckVersion();
      index = -1;
    }
    const Key& CurrentKey() const {
      CheckStarted();
      return map->keys[static_cast<size_t>(index)];
    }
    const V& CurrentValue() const {
      CheckStarted();
      return map->values[static_cast<size_t>(index)];
    }
    std::pair<Key, V> Current() const {
      CheckStarted();
      return {map->keys[static_cast<size_t>(index)], map->values[static_cast<size_t>(index)]};
    }
  };

  class ValueEnumerator {
   public:
    explicit ValueEnumerator(const TypedHashMap& owner) : cursor(owner) {}
    Enumerator cursor;
    bool MoveNext() { return cursor.MoveNext(); }
    void Reset() { cursor.Reset(); }
    const V& Current() const { return cursor.CurrentValue(); }
  };

  class KeyEnumerator {
   public:
    explicit KeyEnumerator(const TypedHashMap& owner) : cursor(owner) {}
    Enumerator cursor;
    bool MoveNext() { return cursor.MoveNext(); }
    void Reset() { cursor.Reset(); }
    const Key& Current() const { return cursor.CurrentKey(); }
  };

  // A range-for iterator over a cursor: each step is a version-checked MoveNext.
  template <class E, class T>
  class CursorIterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    CursorIterator() = default;
    explicit CursorIterator(const TypedHashMap& owner) : enumerator_(std::in_place, owner) {
      if (!enumerator_->MoveNext()) enumerator_.reset();
    }
    const T& operator*() const { return enumerator_->Current(); }
    CursorIterator& operator++() {
      if (!enumerator_->MoveNext()) enumerator_.reset();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const CursorIterator& a, const CursorIterator& b) {
      if (!a.enumerator_ || !b.enumerator_) return a.enumerator_.has_value() == b.enumerator_.has_value();
      return a.enumerator_->cursor.map == b.enumerator_->cursor.map &&
             a.enumerator_->cursor.index == b.enumerator_->cursor.index;
    }

   private:
    std::optional<E> enumerator_;
  };

  class ValueCollection {
   public:
    explicit ValueCollection(const TypedHashMap& owner) : map(&owner) {}
    const TypedHashMap* map;
    ValueEnumerator GetEnumerator() const { return ValueEnumerator(*map); }
    CursorIterator<ValueEnumerator, V> begin() const { return CursorIterator<ValueEnumerator, V>(*map); }
    CursorIterator<ValueEnumerator, V> end() const { return {}; }
  };

  class KeyCollection {
   public:
    explicit KeyCollection(const TypedHashMap& owner) : map(&owner) {}
    const TypedHashMap* map;
    KeyEnumerator GetEnumerator() const { return KeyEnumerator(*map); }
    CursorIterator<KeyEnumerator, Key> begin() const { return CursorIterator<KeyEnumerator, Key>(*map); }
    CursorIterator<KeyEnumerator, Key> end() const { return {}; }
  };

 private:
  static void CheckKey(KeyArg key) {
    if (KeyKind::IsNull(key)) throw ArgumentNullException("key");
  }
  static std::u16string_view Deref(const std::u16string* key) {
    if (key == nullptr) throw ArgumentNullException("key");
    return *key;
  }

  void Resize() {
    // Growth needs twice the count as a 32-bit capacity.
    if (count > std::numeric_limits<int32_t>::max() / 2) throw OutOfMemoryException();
    const int32_t newSize = MathHelper::GetPrime(2 * count);
    const auto size = static_cast<size_t>(newSize);
    const auto used = static_cast<size_t>(count);
    std::vector<int32_t> newBuckets(size, -1);
    std::vector<int32_t> newHashCodes(size, 0);
    std::vector<int32_t> newNext(size, 0);
    std::vector<Key> newKeys(size);
    std::vector<V> newValues(size);
    for (size_t i = 0; i < used; ++i) {
      newHashCodes[i] = hashCodes[i];
      newKeys[i] = std::move(keys[i]);
      newValues[i] = std::move(values[i]);
    }
    // Entries are relinked in increasing order, so within a chain later entries come first.
    for (size_t i = 0; i < used; ++i) {
      const size_t b = static_cast<size_t>(newHashCodes[i]) % size;
      newNext[i] = newBuckets[b];
      newBuckets[b] = static_cast<int32_t>(i);
    }
    buckets.swap(newBuckets);
    hashCodes.swap(newHashCodes);
    next.swap(newNext);
    keys.swap(newKeys);
    values.swap(newValues);
  }
};

// The family, by key and value kind. Object-valued maps take the value type as
// a parameter (a shared pointer to nelto::Object by default); numeric values
// answer the lowest value of their type for an absent key, object values null.
template <class V = std::shared_ptr<Object>>
using IntObjectMap = TypedHashMap<Int32Key, V>;
using IntIntMap = TypedHashMap<Int32Key, int32_t>;
template <class K = std::shared_ptr<Object>>
using ObjectIntMap = TypedHashMap<ObjectKey<K>, int32_t>;
using StringIntMap = TypedHashMap<StringKey, int32_t>;
template <class V = std::shared_ptr<Object>>
using StringObjectMap = TypedHashMap<StringKey, V>;
using StringDoubleMap = TypedHashMap<StringKey, double>;
using ByteUIntMap = TypedHashMap<ByteKey, uint32_t>;
using UIntByteMap = TypedHashMap<UInt32Key, uint8_t>;

}  // namespace nelto
