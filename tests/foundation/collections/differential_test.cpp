// Long random operation sequences run side by side on the library's collections
// and on standard containers that model them. The model also tracks which entry
// slot each key takes (the free list is a stack), since callers read the slots
// and the enumeration order follows them. Every run uses a fixed seed; a failure
// names the seed and the step, so it can be replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <concepts>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/array_helper.h"
#include "foundation/collections/map_invariants.h"
#include "foundation/collections/sorted_int_list.h"
#include "foundation/collections/string_sorted_list.h"
#include "foundation/collections/typed_hash_map.h"
#include "foundation/collections/typed_list.h"
#include "foundation/exception.h"
#include "foundation/math_helper.h"
#include "foundation/string_comparers.h"
#include "foundation/string_helper.h"
#include "foundation/utf.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::ExpectInvariants;
using testing::FailureMessage;
using Rng = std::mt19937;

// Each run adds its own offset to this seed, so the runs draw different sequences and one can be
// repeated without the others.
constexpr uint32_t kSeed = 0x5EED2026;

// Both ends are included, so callers that pick an index pass the size minus one. The standard does
// not fix how the distribution maps its input, so a seed replays the same run only with the same
// standard library.
int32_t Uniform(Rng& rng, int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
// Draws 0 to 99, so 5 percent means the values 0 to 4.
bool Chance(Rng& rng, int32_t percent) { return Uniform(rng, 0, 99) < percent; }

// Limited to integers so that strings and objects go to the overloads below. A uint8_t prints as a
// number, not as a character.
template <std::integral I>
std::string Show(I v) {
  return std::to_string(v);
}
std::string Show(const std::u16string& s) {
  std::string out = "\"";
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out + "\"";
}
std::string Show(const std::shared_ptr<Object>& o) {
  if (o == nullptr) return "null";
  if (auto* boxed = dynamic_cast<const Boxed<int32_t>*>(o.get())) return "box " + std::to_string(boxed->value);
  return "object";
}

// ----- value kinds -----

template <class V>
V RandomValue(Rng& rng) {
  if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) {
    // A stored null still counts as present.
    return Chance(rng, 10) ? nullptr : std::make_shared<Boxed<int32_t>>(Uniform(rng, 0, 999));
  } else if constexpr (std::is_same_v<V, double>) {
    // Three draws in ten give a value on which plain equality or a missing-value test can go
    // wrong; the others are ordinary numbers.
    switch (Uniform(rng, 0, 9)) {
      case 0: return -0.0;
      case 1: return std::numeric_limits<double>::lowest();  // equal to the missing value
      case 2: return std::numeric_limits<double>::quiet_NaN();
      default: return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
    }
  } else if constexpr (std::is_same_v<V, int32_t>) {
    // INT_MIN lies outside the ordinary range and is mixed in at about one draw in twenty.
    return Chance(rng, 5) ? INT_MIN : Uniform(rng, -1000, 1000);
  } else {
    // For the remaining integer types the cast keeps the low bits, so a one-byte value still
    // covers 0 to 255.
    return static_cast<V>(Uniform(rng, 0, INT_MAX));
  }
}

// Values are compared by identity (objects) or bit pattern (doubles, so that NaN and -0 count).
template <class V>
bool SameValue(const V& a, const V& b) {
  if constexpr (std::is_same_v<V, double>) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  } else {
    return a == b;
  }
}

// ----- key kinds: how a test key is made, and the model's key for it -----

struct IntKeys {
  using Key = int32_t;
  using RefKey = int32_t;
  // Half the width of the key range. A spread of 60 gives 121 ordinary keys, so most operations
  // meet keys used before; 4000 gives 8001 and lets the map grow.
  int32_t spread;
  Key Make(Rng& rng) const {
    if (Chance(rng, 5)) {
      // Keys whose low 31 bits collide with others, and the extremes.
      static constexpr int32_t kSpecial[] = {INT_MIN, INT_MAX, -1, INT_MIN + 1, 0x40000000, -0x40000000, 0};
      return kSpecial[Uniform(rng, 0, 6)];
    }
    return Uniform(rng, -spread, spread);
  }
  RefKey Ref(const Key& k) const { return k; }
  std::string Name(const Key& k) const { return Show(k); }
};

struct UIntKeys {
  using Key = uint32_t;
  using RefKey = uint32_t;
  Key Make(Rng& rng) const {
    if (Chance(rng, 5)) {
      // The extremes lie far outside the ordinary 0 to 3000. 0xFFFFFFFF and 0x7FFFFFFF differ only
      // in the top bit, as do 0x80000000 and 0, so a map that drops that bit from the hash must
      // still tell the keys apart.
      static constexpr uint32_t kSpecial[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0};
      return kSpecial[Uniform(rng, 0, 4)];
    }
    return static_cast<uint32_t>(Uniform(rng, 0, 3000));
  }
  RefKey Ref(const Key& k) const { return k; }
  std::string Name(const Key& k) const { return Show(k); }
};

struct ByteKeys {
  using Key = uint8_t;
  using RefKey = uint8_t;
  // There are only 256 possible keys, so the map soon holds a large share of them and replacements
  // and removals are frequent.
  Key Make(Rng& rng) const { return static_cast<uint8_t>(Uniform(rng, 0, 255)); }
  RefKey Ref(const Key& k) const { return k; }
  std::string Name(const Key& k) const { return Show(k); }
};

// Objects without their own equality are keys by identity: a fixed pool of objects.
struct IdentityKeys {
  using Key = std::shared_ptr<Object>;
  using RefKey = const Object*;
  // Holds the objects for the whole run. The model uses raw addresses as keys, and an address
  // reused after its object died would make two keys look like one.
  std::vector<Key> pool;
  explicit IdentityKeys(int n) {
    // Contents repeat every seven objects, so a map that compared contents instead of identity
    // would merge different keys.
    for (int i = 0; i < n; ++i) pool.push_back(std::make_shared<Boxed<int32_t>>(i % 7));
  }
  Key Make(Rng& rng) const { return pool[static_cast<size_t>(Uniform(rng, 0, static_cast<int32_t>(pool.size()) - 1))]; }
  RefKey Ref(const Key& k) const { return k.get(); }
  std::string Name(const Key& k) const { return "object " + Show(k); }
};

// A key type with its own (deliberately coarse) hash and value equality: every
// lookup uses a fresh object, so only the key's own equality can find an entry.
struct ValueKey : Object {
  explicit ValueKey(int32_t v) : value(v) {}
  int32_t value;
  // The remainder lies between -36 and 36, so the 1601 possible values share at most 73 hash
  // codes. This gives long chains and also negative codes.
  int32_t GetHashCode() const { return value % 37; }
  bool Equals(const ValueKey& other) const { return value == other.value; }
};

struct ValueKeys {
  using Key = std::shared_ptr<ValueKey>;
  using RefKey = int32_t;
  // The model goes by the number, while the map receives a new object on each draw. The two agree
  // only if the map uses the key's Equals.
  Key Make(Rng& rng) const { return std::make_shared<ValueKey>(Uniform(rng, -800, 800)); }
  RefKey Ref(const Key& k) const { return k->value; }
  std::string Name(const Key& k) const { return "value key " + Show(k->value); }
};

// Short strings over units that include case pairs which only the library's
// folding relates: the Kelvin sign and k, the three sigmas, the dotted and
// dotless i, the long s, and a unit whose case forms leave the BMP.
constexpr char16_t kAlphabet[] = u"aAkK\u212A\u03C3\u03A3\u03C2iI\u0130\u0131sS\u017F\u00E9\u00C9_\u1E9E\u00DF";
// The array size counts the terminating null, which must not be drawn as a letter.
constexpr int32_t kAlphabetSize = static_cast<int32_t>(std::size(kAlphabet)) - 1;

// Folds one unit at a time, so the result has as many units as FoldCase returns for the input. Two
// keys that the map treats as equal must give the same text here, which the test below establishes
// for the alphabet.
std::u16string FoldKey(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) out += StringHelper::FoldCase(c);
  return out;
}

struct StringKeys {
  using Key = std::u16string;
  using RefKey = std::u16string;
  // Must have the same value as the flag given to the map. Otherwise the model and the map would
  // disagree on which keys are equal.
  bool ignoreCase;
  Key Make(Rng& rng) const {
    std::u16string s;
    // Lengths run from 0 to 3, so the empty string is a frequent key and short keys come up again
    // and again.
    for (int n = Uniform(rng, 0, 3); n > 0; --n) s += kAlphabet[Uniform(rng, 0, kAlphabetSize - 1)];
    return s;
  }
  RefKey Ref(const Key& k) const { return ignoreCase ? FoldKey(k) : k; }
  std::string Name(const Key& k) const { return Show(k); }
};

// The model keyed by folded text is only sound when folding is exactly the
// map's key equality over the alphabet.
TEST(CollectionsDifferentialTest, FoldingIsTheIgnoreCaseEqualityOverTheAlphabet) {
  for (int32_t i = 0; i < kAlphabetSize; ++i) {
    for (int32_t j = 0; j < kAlphabetSize; ++j) {
      const std::u16string a(1, kAlphabet[i]), b(1, kAlphabet[j]);
      ASSERT_EQ(StringKey::Equal(a, b, true), FoldKey(a) == FoldKey(b)) << Show(a) << " " << Show(b);
      if (StringKey::Equal(a, b, true)) {
        // Equal keys need equal hashes, since a lookup that starts from another hash could miss
        // the stored entry. Unequal keys may share a hash, so the reverse is not asserted.
        ASSERT_EQ(StringKey::Hash(a, true), StringKey::Hash(b, true)) << Show(a) << " " << Show(b);
      }
    }
  }
  // The Kelvin sign and k are one key, whatever their upper-case forms.
  EXPECT_TRUE(StringKey::Equal(u"\u212A", u"k", true));
  EXPECT_EQ(StringKey::Hash(u"\u212A", true), StringKey::Hash(u"k", true));
  EXPECT_EQ(StringKey::Hash(u"\u212Aelvin", true), StringKey::Hash(u"KELVIN", true));
  // Without case folding the two stay separate keys.
  EXPECT_FALSE(StringKey::Equal(u"\u212A", u"k", false));
}

// ----- the map run -----

enum class MapOp { Add, Set, Remove, Get, Contains, Clear, Enumerate };

// Applies one random operation after another to a library map and to a model of it. Run picks the
// operation, Step performs it on both sides and compares the result and the map's counters, Insert
// assigns the slot a new key should get, and CompareAll compares the whole contents. The model
// includes the slots, so a map that gives right answers from the wrong slots also fails.
template <class Map, class Keys>
class MapRun {
 public:
  using Key = typename Keys::Key;
  using RefKey = typename Keys::RefKey;
  using V = typename Map::Value;

  MapRun(Map map, Keys keys, uint32_t seed) : map_(std::move(map)), keys_(std::move(keys)), rng_(seed) {}

  // Runs the given number of steps and compares everything once more at the end. A phase lasts
  // phaseLength steps, with even phases growing and odd ones draining.
  void Run(int steps, int phaseLength) {
    for (int step = 0; step < steps; ++step) {
      // Growing and draining phases alternate, so the map fills, empties and refills its free list.
      const bool growing = (step / phaseLength) % 2 == 0;
      const int r = Uniform(rng_, 0, 999);
      MapOp op;
      // The bounds are in thousandths. Clear takes 1 and Enumerate 11 in both phases. While
      // growing, Add gets 288, Set 200 and Remove 120; while draining, Add gets 108, Set 80 and
      // Remove 450. The remaining draws are lookups.
      if (r < 1) {
        op = MapOp::Clear;
      } else if (r < 12) {
        op = MapOp::Enumerate;
      } else if (r < (growing ? 300 : 120)) {
        op = MapOp::Add;
      } else if (r < (growing ? 500 : 200)) {
        op = MapOp::Set;
      } else if (r < (growing ? 620 : 650)) {
        op = MapOp::Remove;
      } else if (r < 820) {
        op = MapOp::Get;
      } else {
        op = MapOp::Contains;
      }
      Step(step, op);
      // A fatal assertion only leaves the function it stands in. Without this check the run would
      // go on with a map and a model that no longer match.
      if (::testing::Test::HasFatalFailure()) return;
    }
    CompareAll();
  }

 private:
  // What the model knows of one stored key, including its index in the map's entry arrays.
  struct Entry {
    Key key;  // as first inserted: a replacement keeps the stored key
    V value;
    int32_t slot;
  };

  // Performs one operation on the map and the model. It notes the map's counters first, lets each
  // case set changed and inserted, and then checks the counters against those flags. A key is
  // drawn for every operation, even for Clear and Enumerate, which do not use it.
  void Step(int step, MapOp op) {
    const Key key = keys_.Make(rng_);
    const RefKey ref = keys_.Ref(key);
    const auto found = model_.find(ref);
    const bool present = found != model_.end();
    // Indexed by the numeric value of MapOp, so the names must stay in the order of the
    // enumerators.
    static constexpr const char* kOps[] = {"Add", "Set", "Remove", "Get", "Contains", "Clear", "Enumerate"};
    // Set before the operation, so that assertions in CompareAll also name the current step.
    where_ = "step " + std::to_string(step) + ": " + kOps[static_cast<int>(op)] + " " + keys_.Name(key);

    const int32_t versionBefore = map_.version;
    const int32_t capacityBefore = map_.Capacity();
    // count covers every slot handed out, including freed ones, while Count() gives the live
    // entries. After three insertions and one removal they are 3 and 2.
    const int32_t countBefore = map_.count;
    const int32_t freeBefore = map_.freeCount;
    bool changed = false;
    bool inserted = false;
    switch (op) {
      case MapOp::Add: {
        const V value = RandomValue<V>(rng_);
        if (present) {
          ASSERT_EQ(FailureMessage<InvalidOperationException>([&] { map_.Add(key, value); }),
                    "A value with the specified key has already been added.")
              << where_;
          // The refused Add must leave the old value in place. As changed stays false, the version
          // must not move either.
          ASSERT_TRUE(SameValue(map_.GetValueOrDefault(key), found->second.value)) << where_ << ": the map changed";
        } else {
          map_.Add(key, value);
          Insert(ref, key, value);
          changed = inserted = true;
        }
        break;
      }
      case MapOp::Set: {
        const V value = RandomValue<V>(rng_);
        map_.Set(key, value);
        if (present) {
          // Only the value is replaced. Entry.key stays as first inserted, and CompareAll later
          // checks that the map also kept its first key object or spelling.
          found->second.value = value;
        } else {
          Insert(ref, key, value);
          inserted = true;
        }
        // Replacing a value counts as a change, so the version rises even when no entry is added.
        changed = true;
        break;
      }
      case MapOp::Remove: {
        const bool removed = map_.Remove(key);
        ASSERT_EQ(removed, present) << where_;
        if (present) {
          // Read before the erase below, which makes the iterator invalid.
          const int32_t slot = found->second.slot;
          slots_[static_cast<size_t>(slot)].reset();
          free_.push_back(slot);
          model_.erase(found);
          // A freed slot is marked with hash -1, its key and value return to their defaults so
          // that no object stays referenced, and it becomes the head of the free list.
          ASSERT_EQ(map_.hashCodes[static_cast<size_t>(slot)], -1) << where_;
          ASSERT_EQ(map_.keys[static_cast<size_t>(slot)], typename Map::Key{}) << where_;
          ASSERT_TRUE(SameValue(map_.values[static_cast<size_t>(slot)], V{})) << where_;
          ASSERT_EQ(map_.freeList, slot) << where_;
          changed = true;
        }
        break;
      }
      case MapOp::Get: {
        // A stored value can equal the missing value, so this result alone does not prove that a
        // key is absent. The Contains operation checks that.
        const V expected = present ? found->second.value : Map::MissingValue;
        ASSERT_TRUE(SameValue(map_.GetValueOrDefault(key), expected)) << where_;
        break;
      }
      case MapOp::Contains:
        ASSERT_EQ(map_.ContainsKey(key), present) << where_;
        ASSERT_EQ(map_.FindEntry(key), present ? found->second.slot : -1) << where_;
        break;
      case MapOp::Clear:
        // Depends on the slots handed out, not on the live entries. A map whose entries were all
        // removed still has slots to reset, so its version rises; a map already cleared stays at
        // the same version.
        changed = map_.count > 0;
        map_.Clear();
        model_.clear();
        slots_.clear();
        free_.clear();
        ASSERT_EQ(map_.Capacity(), capacityBefore) << where_ << ": Clear keeps the arrays";
        CompareAll();
        break;
      case MapOp::Enumerate:
        CompareAll();
        break;
    }
    if (::testing::Test::HasFatalFailure()) return;

    // Exactly one step for each successful change and none for lookups, refused insertions or
    // removals of absent keys.
    ASSERT_EQ(map_.version, versionBefore + (changed ? 1 : 0)) << where_;
    ASSERT_EQ(map_.Count(), static_cast<int32_t>(model_.size())) << where_;
    ASSERT_EQ(map_.count, static_cast<int32_t>(slots_.size())) << where_;
    ASSERT_EQ(map_.freeCount, static_cast<int32_t>(free_.size())) << where_;
    if (map_.Capacity() != capacityBefore) {
      // Growth happens only on an insertion into a full map without freed slots, to the prime at or above twice the count.
      ASSERT_TRUE(inserted) << where_;
      ASSERT_EQ(freeBefore, 0) << where_;
      ASSERT_EQ(countBefore, capacityBefore) << where_;
      // An empty map first gets room for 3 entries. A full map of 3 then asks GetPrime for 6.
      ASSERT_EQ(map_.Capacity(), capacityBefore == 0 ? 3 : MathHelper::GetPrime(2 * countBefore)) << where_;
      capacities_.push_back(map_.Capacity());
    }
    ASSERT_GE(map_.Capacity(), map_.count) << where_;
  }

  // Records a new key under the slot the map must choose. The slot freed last is used first: if 2
  // and then 5 were freed, the next insertions take 5, then 2, and only then a new slot at the
  // end.
  void Insert(const RefKey& ref, const Key& key, const V& value) {
    int32_t slot;
    if (free_.empty()) {
      slot = static_cast<int32_t>(slots_.size());
      slots_.emplace_back(ref);
    } else {
      slot = free_.back();
      free_.pop_back();
      slots_[static_cast<size_t>(slot)] = ref;
    }
    model_.emplace(ref, Entry{key, value, slot});
  }

  // Checks the full contents through every way of reading them: the cursor, Keys, Values, GetKeys
  // and FindEntry. All must follow slot order, which differs from insertion order once freed slots
  // have been used again.
  void CompareAll() {
    std::vector<const Entry*> expected;
    // Freed slots hold no key and are skipped. The collected pointers stay valid because the model
    // is not changed during the comparison.
    for (const auto& ref : slots_) {
      if (ref) expected.push_back(&model_.at(*ref));
    }
    // The entry cursor visits live slots in slot order.
    size_t i = 0;
    for (auto cursor = map_.GetEnumerator(); cursor.MoveNext(); ++i) {
      // Checked before expected[i] is read, so that extra entries give a failure and not an access
      // past the end.
      ASSERT_LT(i, expected.size()) << where_ << ": the cursor visits more entries than the map holds";
      ASSERT_EQ(cursor.index, expected[i]->slot) << where_;
      ASSERT_TRUE(cursor.CurrentKey() == expected[i]->key) << where_ << ": key at slot " << cursor.index;
      ASSERT_TRUE(SameValue(cursor.CurrentValue(), expected[i]->value)) << where_ << ": value at slot " << cursor.index;
    }
    ASSERT_EQ(i, expected.size()) << where_;
    i = 0;
    for (const auto& key : map_.Keys()) {
      ASSERT_TRUE(key == expected[i++]->key) << where_;
    }
    i = 0;
    for (const auto& value : map_.Values()) {
      ASSERT_TRUE(SameValue(value, expected[i++]->value)) << where_;
    }
    const auto keys = map_.GetKeys();
    ASSERT_EQ(keys.size(), expected.size()) << where_;
    for (size_t k = 0; k < keys.size(); ++k) ASSERT_TRUE(keys[k] == expected[k]->key) << where_;
    // Looks up each live key through its hash, including keys that the random operations have not
    // touched for a long time.
    for (const Entry* entry : expected) ASSERT_EQ(map_.FindEntry(entry->key), entry->slot) << where_;
    ExpectInvariants(map_);
  }

  Map map_;
  Keys keys_;
  Rng rng_;
  std::unordered_map<RefKey, Entry> model_;
  // The position is the slot number, and an empty optional marks a freed slot. The size therefore
  // mirrors the map's count, and the number of empty optionals its freeCount.
  std::vector<std::optional<RefKey>> slots_;
  std::vector<int32_t> free_;  // the most recently freed slot last
  std::string where_;

 public:
  // The capacity after each growth, in order. RunMap returns it so that a caller can check that
  // the run made the map grow.
  std::vector<int32_t> capacities_;
};

// Runs one map and key kind from a fixed seed, with the seed attached to any failure, and returns
// the capacities the map grew through.
template <class Map, class Keys>
std::vector<int32_t> RunMap(Map map, Keys keys, uint32_t seed, int steps, int phaseLength) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  MapRun<Map, Keys> run(std::move(map), std::move(keys), seed);
  run.Run(steps, phaseLength);
  return run.capacities_;
}

TEST(CollectionsDifferentialTest, IntegerKeyedMaps) {
  // Wide enough to grow through several primes, narrow enough for hits and chains.
  const auto grown = RunMap(IntObjectMap<>(), IntKeys{4000}, kSeed, 80000, 8000);
  EXPECT_GE(grown.size(), 8u) << "the run should grow the map through several capacities";
  // Few keys and short phases: the same slots are freed and taken again many times.
  RunMap(IntObjectMap<>(20), IntKeys{60}, kSeed + 1, 20000, 500);
  RunMap(IntIntMap(), IntKeys{1500}, kSeed + 2, 40000, 4000);
  RunMap(UIntByteMap(), UIntKeys{}, kSeed + 3, 40000, 4000);
  RunMap(ByteUIntMap(), ByteKeys{}, kSeed + 4, 20000, 700);
}

TEST(CollectionsDifferentialTest, ObjectKeyedMaps) {
  RunMap(ObjectIntMap<>(), IdentityKeys(900), kSeed + 5, 40000, 3000);
  // The same map template with a key type that has its own equality, so a lookup must succeed with
  // an object other than the stored one.
  RunMap(ObjectIntMap<std::shared_ptr<ValueKey>>(), ValueKeys{}, kSeed + 6, 40000, 3000);
}

TEST(CollectionsDifferentialTest, StringKeyedMaps) {
  for (bool ignoreCase : {false, true}) {
    SCOPED_TRACE(ignoreCase ? "ignoring case" : "ordinal");
    const uint32_t seed = kSeed + (ignoreCase ? 10 : 20);
    RunMap(StringIntMap(ignoreCase), StringKeys{ignoreCase}, seed, 40000, 4000);
    RunMap(StringObjectMap<>(ignoreCase), StringKeys{ignoreCase}, seed + 1, 40000, 4000);
    RunMap(StringDoubleMap(ignoreCase), StringKeys{ignoreCase}, seed + 2, 40000, 4000);
  }
}

// ----- typed lists against std::vector -----

template <class T>
T RandomElement(Rng& rng) {
  // Gives multiples of one half from -4 to 4. These are exact in binary, so equality is reliable,
  // and there are only 17 of them, so lists contain duplicates for IndexOf to meet.
  const auto small = [&] { return static_cast<float>(Uniform(rng, -8, 8)) / 2; };
  if constexpr (std::is_same_v<T, int32_t>) {
    return Uniform(rng, -20, 20);
  } else if constexpr (std::is_same_v<T, float>) {
    return small();
  } else if constexpr (std::is_same_v<T, PointF>) {
    return PointF{small(), small()};
  } else {
    return RectangleF{small(), small(), small(), small()};
  }
}

// Runs one typed list beside a std::vector. Each step picks an operation, applies it to both or
// expects the exact failure text, and then compares count, capacity and elements. The capacity is
// modelled as a number of its own, because std::vector may grow in another way.
template <class List>
void RunList(uint32_t seed, int steps) {
  using T = typename List::Element;
  SCOPED_TRACE("seed " + std::to_string(seed));
  Rng rng(seed);
  List list;
  std::vector<T> model;
  int64_t capacity = 0;  // the model's capacity
  // Mirrors the list's growth: the first growth gives 4, later ones double, and a larger request
  // is taken as it is. From 4, a need of 5 gives 8 and a need of 11 gives 11.
  const auto ensure = [&](int64_t min) {
    if (capacity >= min) return;
    int64_t grown = capacity == 0 ? 4 : 2 * capacity;
    capacity = std::max(grown, min);
  };
  // Callers pass n - 1 where an existing element is needed, which reads as -1 for an empty list,
  // and n for InsertRange, where the end is a valid place.
  const auto rangeMessage = [](int64_t max) {
    return "Expected a value between 0 and " + std::to_string(max) + ". Arg_ParamName_Name, index";
  };

  for (int step = 0; step < steps; ++step) {
    const int32_t n = static_cast<int32_t>(model.size());
    // Kept small: inserting a list's own elements doubles it.
    const bool growing = (step / 400) % 2 == 0 && n < 300;
    // While growing, Add takes 35 draws in a hundred and RemoveAt 10; otherwise the shares are
    // swapped. The bounds from 45 upward are the same in both phases.
    const int r = Uniform(rng, 0, 99);
    std::string where = "step " + std::to_string(step) + ", count " + std::to_string(n);
    if (r < (growing ? 35 : 10)) {
      where += ": Add";
      const T v = RandomElement<T>(rng);
      list.Add(v);
      ensure(n + 1);
      model.push_back(v);
    } else if (r < 45) {
      where += ": RemoveAt";
      // The range includes -1 and n, the nearest invalid index on each side.
      const int32_t index = Uniform(rng, -1, n);
      if (index < 0 || index >= n) {
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.RemoveAt(index); }), rangeMessage(n - 1))
            << where;
      } else {
        list.RemoveAt(index);
        model.erase(model.begin() + index);
        // The model has already shrunk, so its size is the index of the former last element.
        ASSERT_EQ(list.items[model.size()], T{}) << where << ": the vacated slot holds the zero value";
      }
    } else if (r < 55) {
      where += ": indexer";
      const int32_t index = Uniform(rng, -1, n);
      const T v = RandomElement<T>(rng);
      if (index < 0 || index >= n) {
        // The indexer is tested for writing and Get for reading, and both must refuse with the
        // same text.
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list[index] = v; }), rangeMessage(n - 1))
            << where;
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.Get(index); }), rangeMessage(n - 1))
            << where;
      } else if (Chance(rng, 50)) {
        ASSERT_EQ(list.Get(index), model[static_cast<size_t>(index)]) << where;
      } else {
        list.Set(index, v);
        model[static_cast<size_t>(index)] = v;
      }
    } else if (r < 63) {
      where += ": InsertRange";
      const int32_t index = Uniform(rng, 0, n + 1);
      if (Chance(rng, 40) && n > 0 && n <= 100) {
        // A run of the list's own elements, taken before anything moves.
        const int32_t count = Chance(rng, 50) ? n : Uniform(rng, 1, n);
        if (index > n) {
          ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.InsertRange(index, list.items, count); }),
                    rangeMessage(n))
              << where;
        } else {
          // Copied first, because a vector must not be given a range of its own elements to
          // insert.
          const std::vector<T> source(model.begin(), model.begin() + count);
          // Passes the list's own storage as the source, although the insertion may replace or
          // shift it. Inserting all of 1 2 3 at index 1 must give 1 1 2 3 2 3.
          list.InsertRange(index, list.items, count);
          ensure(static_cast<int64_t>(n) + count);
          model.insert(model.begin() + index, source.begin(), source.end());
        }
      } else {
        std::vector<T> source(static_cast<size_t>(Uniform(rng, 0, 6)));
        for (T& v : source) v = RandomElement<T>(rng);
        // May be less than the size of the source, in which case only that many leading elements
        // are inserted.
        const int32_t count = Uniform(rng, 0, static_cast<int32_t>(source.size()));
        if (index > n) {
          ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.InsertRange(index, source, count); }),
                    rangeMessage(n))
              << where;
        } else {
          list.InsertRange(index, source, count);
          if (count > 0) ensure(static_cast<int64_t>(n) + count);
          model.insert(model.begin() + index, source.begin(), source.begin() + count);
        }
      }
    } else if (r < 68) {
      where += ": Reverse";
      list.Reverse();
      std::reverse(model.begin(), model.end());
    } else if (r < 78) {
      where += ": IndexOf";
      const T v = RandomElement<T>(rng);
      // With duplicates in the list, the first match is the expected one.
      const auto at = std::find(model.begin(), model.end(), v);
      ASSERT_EQ(list.IndexOf(v), at == model.end() ? -1 : static_cast<int32_t>(at - model.begin())) << where;
    } else if (r < 84) {
      where += ": EnsureCapacity";
      const int32_t min = Uniform(rng, 0, n + 20);
      list.EnsureCapacity(min);
      // A request above the capacity follows the growth rule and is not taken literally: with
      // capacity 8, asking for 9 gives 16.
      ensure(min);
    } else if (r < 90) {
      where += ": SetCapacity";
      // Reaches from just below the count to well above it. Unlike EnsureCapacity, SetCapacity
      // takes the exact value and can also reduce the storage, down to the count.
      const int32_t value = Uniform(rng, n - 2, n + 12);
      if (value == capacity) {
        const T* storage = list.items.data();
        list.SetCapacity(value);
        ASSERT_EQ(list.items.data(), storage) << where << ": the current capacity makes no new array";
      } else if (value < 0) {
        // Reached only with no elements or one. A negative value is also below the count, so this
        // text must take precedence over the one in the next branch.
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.SetCapacity(value); }),
                  "Expected a non-negative value. Arg_ParamName_Name, value")
            << where;
      } else if (value < n) {
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.SetCapacity(value); }),
                  "The specified capacity is less than the current size. Arg_ParamName_Name, value")
            << where;
      } else {
        list.SetCapacity(value);
        capacity = value;
      }
    } else if (r < 95) {
      where += ": CheckIndexAndCount";
      const int32_t index = Uniform(rng, -1, n + 1);
      const int32_t count = Uniform(rng, -1, n + 1);
      // The order of the branches is the order of the list's checks: with both arguments at -1 the
      // failure names index. Index n with count 0 is a valid empty range.
      if (index < 0) {
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.CheckIndexAndCount(index, count); }),
                  "Expected a non-negative value. Arg_ParamName_Name, index")
            << where;
      } else if (count < 0) {
        ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.CheckIndexAndCount(index, count); }),
                  "Expected a non-negative value. Arg_ParamName_Name, count")
            << where;
      } else if (index + count > n) {
        ASSERT_EQ(FailureMessage<ArgumentException>([&] { list.CheckIndexAndCount(index, count); }),
                  "The given index or/and count specify an invalid offset length.")
            << where;
      } else {
        list.CheckIndexAndCount(index, count);
      }
    } else {
      where += ": compare";
      if constexpr (std::is_same_v<T, int32_t>) {
        std::string text;
        for (size_t i = 0; i < model.size(); ++i) text += (i ? " " : "") + std::to_string(model[i]);
        ASSERT_EQ(ToUtf8(list.ToString()), text) << where;
        // Equal to a list of the same elements in storage of another size, unequal once one differs.
        List other(static_cast<int32_t>(model.size()) + Uniform(rng, 0, 5));
        for (T v : model) other.Add(v);
        ASSERT_TRUE(list.Equals(other)) << where;
        // The extra element makes the other list longer by one, so equality must also take the
        // count into account.
        other.Add(0);
        ASSERT_FALSE(list.Equals(other)) << where;
      }
    }
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size())) << where;
    ASSERT_EQ(list.Capacity(), capacity) << where;
    ASSERT_TRUE(std::equal(list.begin(), list.end(), model.begin(), model.end())) << where << ": elements differ";
  }
}

TEST(CollectionsDifferentialTest, TypedLists) {
  RunList<IntList>(kSeed + 30, 30000);
  RunList<FloatList>(kSeed + 31, 20000);
  RunList<PointFList>(kSeed + 32, 30000);
  RunList<RectangleFList>(kSeed + 33, 20000);
}

// ----- sorted lists against std::map -----

TEST(CollectionsDifferentialTest, SortedIntList) {
  // -1 stands for the default constructor, which starts with a capacity of 16. The others are
  // passed on, so that growth from 0 and from a small odd capacity is covered.
  for (int32_t initialCapacity : {-1, 0, 3}) {
    const uint32_t seed = kSeed + 40 + static_cast<uint32_t>(initialCapacity + 1);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", initial capacity " + std::to_string(initialCapacity));
    Rng rng(seed);
    SortedIntList<> list = initialCapacity < 0 ? SortedIntList<>() : SortedIntList<>(initialCapacity);
    int64_t capacity = initialCapacity < 0 ? 16 : initialCapacity;
    std::map<int32_t, std::shared_ptr<Object>> model;
    for (int step = 0; step < 30000; ++step) {
      const int32_t n = static_cast<int32_t>(model.size());
      const bool growing = (step / 3000) % 2 == 0;
      // The extremes are mixed in because comparing keys by subtraction would overflow on them.
      const int32_t key = Chance(rng, 3) ? (Chance(rng, 50) ? INT_MIN : INT_MAX) : Uniform(rng, -1500, 1500);
      const auto found = model.find(key);
      const bool present = found != model.end();
      // The number of smaller keys. That is the key's index if it is present and its insertion
      // point if it is not.
      const int32_t position = static_cast<int32_t>(std::distance(model.begin(), model.lower_bound(key)));
      const auto value = RandomValue<std::shared_ptr<Object>>(rng);
      const int r = Uniform(rng, 0, 99);
      std::string where = "step " + std::to_string(step) + ", key " + std::to_string(key);
      bool inserted = false;
      if (r < (growing ? 30 : 5)) {
        where += ": Add";
        if (present) {
          ASSERT_EQ(FailureMessage<ArgumentException>([&] { list.Add(key, value); }), "duplicate") << where;
        } else {
          list.Add(key, value);
          model.emplace(key, value);
          inserted = true;
        }
      } else if (r < (growing ? 50 : 10)) {
        where += ": Set";
        list.Set(key, value);
        inserted = !present;
        model[key] = value;
      } else if (r < 60) {
        // The callers' own insertion: search, then store at the position or insert at its complement.
        where += ": search and Insert";
        const int32_t p = ArrayHelper::BinarySearch(list.keys, 0, list.count, key);
        ASSERT_EQ(p, present ? position : ~position) << where;
        if (p >= 0) {
          list.values[static_cast<size_t>(p)] = value;
        } else {
          // The complement of a negative result gives back the insertion point: with two smaller
          // keys the search returns ~2 = -3, and ~(-3) is 2. Inserting elsewhere would break the
          // order that later searches rely on.
          list.Insert(~p, key, value);
          inserted = true;
        }
        model[key] = value;
      } else if (r < 85) {
        where += ": lookups";
        ASSERT_EQ(list.IndexOfKey(key), present ? position : -1) << where;
        ASSERT_EQ(list.ContainsKey(key), present) << where;
        // An absent key and a stored null both read as null here; the two checks above tell them
        // apart.
        ASSERT_EQ(list.GetByKey(key), present ? found->second : nullptr) << where;
      } else {
        where += ": by index";
        const int32_t index = Uniform(rng, -1, n);
        if (index < 0 || index >= n) {
          const char* message = "ArgumentOutOfRange_Generic Arg_ParamName_Name, index";
          ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.GetKeyAt(index); }), message) << where;
          ASSERT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.GetValueAt(index); }), message)
              << where;
        } else {
          const auto at = std::next(model.begin(), index);
          ASSERT_EQ(list.GetKeyAt(index), at->first) << where;
          ASSERT_EQ(list.GetValueAt(index), at->second) << where;
        }
      }
      // n is the count before the insertion, so growth comes only when a new key meets a full
      // list. Capacity 0 becomes 16, and 3 becomes 6, then 12.
      if (inserted && n == capacity) capacity = std::max<int64_t>(capacity == 0 ? 16 : 2 * capacity, n + 1);
      ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size())) << where;
      ASSERT_EQ(list.Capacity(), capacity) << where;
      ASSERT_EQ(list.values.size(), list.keys.size()) << where;
      // Comparing all elements at each step would be slow, so the full comparison is made on every
      // 31st step.
      if (step % 31 == 0) {
        size_t i = 0;
        for (const auto& [k, v] : model) {
          ASSERT_EQ(list.keys[i], k) << where << " at " << i;
          ASSERT_EQ(list.values[i], v) << where << " at " << i;
          ++i;
        }
      }
      // The list has no removal: start over now and then, from the default capacity.
      if (step % 6000 == 5999) {
        // This falls on the last step of a growing and a slower phase of 3000 steps each. The new
        // list has the default capacity, so the modelled capacity returns to 16 whatever the run
        // started with.
        list = SortedIntList<>();
        model.clear();
        capacity = 16;
      }
    }
  }
}

TEST(CollectionsDifferentialTest, StringSortedListUnderBothComparers) {
  // Letters and letters beyond ASCII only: the case-insensitive order is not
  // transitive once ASCII punctuation between 'Z' and 'a' meets a unit that
  // folds to an ASCII letter (the Kelvin sign, the long s), so a sorted list
  // of such keys cannot be searched consistently.
  constexpr char16_t kLetters[] = u"aAbBkK\u212A\u00E9\u00C9\u03C3\u03A3\u03C2";
  constexpr int32_t kLetterCount = static_cast<int32_t>(std::size(kLetters)) - 1;
  const StringComparer* comparers[] = {&OrdinalStringComparer::Instance(), &CaseInsensitiveStringComparer::Instance()};
  for (size_t c = 0; c < 2; ++c) {
    const StringComparer& comparer = *comparers[c];
    const uint32_t seed = kSeed + 50 + static_cast<uint32_t>(c);
    SCOPED_TRACE("seed " + std::to_string(seed) + (c == 0 ? ", ordinal" : ", ignoring case"));
    Rng rng(seed);
    StringSortedList<std::shared_ptr<Object>> list(comparer);
    // The model sorts with the same comparer as the list. The test therefore covers the list's
    // positions and contents, not the comparer's own order.
    const auto less = [&](const std::u16string& a, const std::u16string& b) { return comparer.Compare(a, b) < 0; };
    // Each value keeps the text of the key as first inserted. When case is ignored, a later Set
    // with other letter case finds the same entry, and GetKeyAt must still return the first text.
    std::map<std::u16string, std::pair<std::u16string, std::shared_ptr<Object>>, decltype(less)> model(less);
    for (int step = 0; step < 20000; ++step) {
      std::u16string key;
      for (int len = Uniform(rng, 0, 3); len > 0; --len) key += kLetters[Uniform(rng, 0, kLetterCount - 1)];
      const auto found = model.find(key);
      const bool present = found != model.end();
      const int32_t position = static_cast<int32_t>(std::distance(model.begin(), model.lower_bound(key)));
      const auto value = RandomValue<std::shared_ptr<Object>>(rng);
      const bool growing = (step / 2000) % 2 == 0;
      const int r = Uniform(rng, 0, 99);
      const std::string where = "step " + std::to_string(step) + ", key " + Show(key);
      if (r < (growing ? 30 : 5)) {
        if (present) {
          ASSERT_EQ(FailureMessage<ArgumentException>([&] { list.Add(key, value); }), "duplicate") << where;
        } else {
          list.Add(key, value);
          model.emplace(key, std::pair(key, value));
        }
      } else if (r < (growing ? 50 : 10)) {
        list.Set(key, value);
        if (present) {
          found->second.second = value;  // the earlier key's text stays
        } else {
          model.emplace(key, std::pair(key, value));
        }
      } else if (r < (growing ? 60 : 55)) {
        // Remove reports whether the key was there. For an absent key the list must stay as it
        // was.
        ASSERT_EQ(list.Remove(key), present) << where;
        if (present) model.erase(found);
      } else if (r < 65 && !model.empty()) {
        // The test for an empty model in the condition above is needed, since the upper bound here
        // would otherwise be -1, below the lower one.
        const int32_t index = Uniform(rng, 0, static_cast<int32_t>(model.size()) - 1);
        list.RemoveAt(index);
        // The list and the map have the same order, so the element at this index is the same entry
        // in both.
        model.erase(std::next(model.begin(), index));
      } else {
        ASSERT_EQ(list.IndexOfKey(key), present ? position : -1) << where;
        ASSERT_EQ(list.ContainsKey(key), present) << where;
        ASSERT_EQ(list.GetByKey(key), present ? found->second.second : nullptr) << where;
      }
      ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size())) << where;
      // Reads every position through the by-index methods, which also shows that keys and values
      // still move together after insertions and removals.
      if (step % 53 == 0) {
        int32_t i = 0;
        for (const auto& [k, stored] : model) {
          ASSERT_EQ(list.GetKeyAt(i), stored.first) << where << " at " << i;
          ASSERT_EQ(list.GetValueAt(i), stored.second) << where << " at " << i;
          ++i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace nelto
