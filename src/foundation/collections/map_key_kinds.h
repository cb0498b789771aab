// Key kinds of the typed hash maps: how a key is stored, hashed to a
// non-negative 31-bit code and compared. Keys that compare equal always get
// equal hash codes, so a chain walk never misses a key.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace nelto {

struct Int32Key {
  using Key = int32_t;
  using Arg = int32_t;
  static constexpr bool kIsString = false;
  static constexpr bool IsNull(Arg) { return false; }
  static constexpr int32_t Hash(Arg key, bool) { return key & 0x7FFFFFFF; }
  static constexpr bool Equal(const Key& stored, Arg given, bool) { return stored == given; }
  static constexpr Key Store(Arg key) { return key; }
};

struct UInt32Key {
  using Key = uint32_t;
  using Arg = uint32_t;
  static constexpr bool kIsString = false;
  static constexpr bool IsNull(Arg) { return false; }
  static constexpr int32_t Hash(Arg key, bool) { return static_cast<int32_t>(key & 0x7FFFFFFFu); }
  static constexpr bool Equal(const Key& stored, Arg given, bool) { return stored == given; }
  static constexpr Key Store(Arg key) { return key; }
};

struct ByteKey {
  using Key = uint8_t;
  using Arg = uint8_t;
  static constexpr bool kIsString = false;
  static constexpr bool IsNull(Arg) { return false; }
  static constexpr int32_t Hash(Arg key, bool) { return key; }
  static constexpr bool Equal(const Key& stored, Arg given, bool) { return stored == given; }
  static constexpr Key Store(Arg key) { return key; }
};

// UTF-16 keys, ordinal or ignoring case. The ignore-case hash runs over
// StringHelper::FoldCase of each unit, the very relation the key comparison
// (StringHelper::EqualsIgnoreCase) uses, rather than over plain upper case:
// the Kelvin sign and 'k', for one, compare equal but upper-case differently.
struct StringKey {
  using Key = std::u16string;
  using Arg = std::u16string_view;
  static constexpr bool kIsString = true;
  static constexpr bool IsNull(Arg) { return false; }
  static int32_t Hash(Arg key, bool ignoreCase);
  static bool Equal(const Key& stored, Arg given, bool ignoreCase);
  static Key Store(Arg key) { return Key(key); }
};

namespace map_key_detail {

template <class T>
concept HasOwnHash = requires(const T& t) {
  { t.GetHashCode() } -> std::convertible_to<int32_t>;
};
template <class T>
concept HasOwnEquals = requires(const T& a, const T& b) {
  { a.Equals(b) } -> std::convertible_to<bool>;
};

template <class T>
struct PointerTraits {
  static constexpr bool kIsPointer = false;
};
template <class T>
struct PointerTraits<std::shared_ptr<T>> {
  static constexpr bool kIsPointer = true;
  using Pointee = T;
};
template <class T>
struct PointerTraits<T*> {
  static constexpr bool kIsPointer = true;
  using Pointee = T;
};

inline int32_t IdentityHash(const void* p) {
  const auto bits = reinterpret_cast<uintptr_t>(p);
  return static_cast<int32_t>((bits >> 4) ^ (bits >> 32)) & 0x7FFFFFFF;
}

}  // namespace map_key_detail

// Object keys hash and compare through the key object's own GetHashCode and
// Equals when its type has them, else by identity (pointers) or std::hash and
// == (values). A null pointer key is refused by the map.
template <class K>
struct ObjectKey {
  using Key = K;
  using Arg = const K&;
  static constexpr bool kIsString = false;
  using PT = map_key_detail::PointerTraits<K>;

  static bool IsNull(Arg key) {
    if constexpr (PT::kIsPointer) return key == nullptr;
    else return false;
  }
  static int32_t Hash(Arg key, bool) {
    if constexpr (PT::kIsPointer) {
      if constexpr (map_key_detail::HasOwnHash<typename PT::Pointee>) {
        return static_cast<int32_t>(key->GetHashCode()) & 0x7FFFFFFF;
      } else {
        return map_key_detail::IdentityHash(&*key);
      }
    } else if constexpr (map_key_detail::HasOwnHash<K>) {
      return static_cast<int32_t>(key.GetHashCode()) & 0x7FFFFFFF;
    } else {
      return static_cast<int32_t>(std::hash<K>{}(key)) & 0x7FFFFFFF;
    }
  }
  static bool Equal(const Key& stored, Arg given, bool) {
    if constexpr (PT::kIsPointer) {
      if constexpr (map_key_detail::HasOwnEquals<typename PT::Pointee>) {
        return stored == given || stored->Equals(*given);
      } else {
        return stored == given;
      }
    } else if constexpr (map_key_detail::HasOwnEquals<K>) {
      return stored.Equals(given);
    } else {
      return stored == given;
    }
  }
  static Key Store(Arg key) { return key; }
};

}  // namespace nelto
