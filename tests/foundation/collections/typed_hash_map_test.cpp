/*
 * Exercises hash maps that keep their entries in parallel key, value and hash-code arrays, looking
 * at the fields directly as well as through the methods. Insertions fill slots in order, removals
 * put slots on a free list that later insertions draw from, and the arrays grow when no slot is
 * left. Effective changes move a version number, which a cursor compares with the one it was
 * created under, so a cursor fails after a change even when the contents look the same. Several
 * tests end with ExpectInvariants, so a broken internal structure shows even where lookups still
 * succeed.
 */
#include "foundation/collections/typed_hash_map.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/map_invariants.h"
#include "foundation/exception.h"
#include "foundation/string_helper.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::ExpectInvariants;
using testing::FailureMessage;

constexpr const char* kChanged = "The dictionary has been changed, the enumeration can not proceed.";
constexpr const char* kNotStarted = "An enumeration should be started before accessing current key or value.";
constexpr const char* kDuplicate = "A value with the specified key has already been added.";

std::shared_ptr<Object> Box(int32_t v) { return std::make_shared<Boxed<int32_t>>(v); }
// The cast is unchecked: the pointer must be non-null and really hold a Boxed<int32_t>, otherwise
// the behavior is undefined.
int32_t Unbox(const std::shared_ptr<Object>& o) { return static_cast<const Boxed<int32_t>&>(*o).value; }

TEST(TypedHashMapTest, GrowsThroughPrimeCapacities) {
  IntObjectMap<> map;
  EXPECT_TRUE(map.buckets.empty());
  EXPECT_EQ(map.count, 0);
  EXPECT_EQ(map.version, 0);
  // Growth comes only when an insertion finds every slot taken: the fourth key finds 3 of 3 used
  // and moves to 7, the eighth finds 7 of 7 used and moves to 17.
  const int32_t expected[] = {3, 3, 3, 7, 7, 7, 7, 17, 17};
  for (int32_t k = 0; k < 9; ++k) {
    map.Add(k * 10, Box(k));
    EXPECT_EQ(map.Capacity(), expected[k]) << "after key " << k + 1;
    ExpectInvariants(map);
  }
  EXPECT_EQ(map.Count(), 9);
  IntIntMap big;
  std::vector<int32_t> capacities;
  for (int32_t k = 0; k < 9000; ++k) {
    big.Add(k, k);
    if (capacities.empty() || capacities.back() != big.Capacity()) capacities.push_back(big.Capacity());
  }
  // Each size is the first in the map's prime series that is at least double the former: 7 doubled
  // is 14, giving 17, and 37 doubled is 74, giving 89. Since 79 is also prime but passed over, the
  // series does not contain every prime.
  EXPECT_EQ(capacities, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519}));
  ExpectInvariants(big);
  for (int32_t k = 0; k < 9000; ++k) ASSERT_EQ(big.GetValueOrDefault(k), k);
  // A resize moves no version: only insertions, replacements and removals do.
  EXPECT_EQ(big.version, 9000);
}

TEST(TypedHashMapTest, CapacityConstructor) {
  IntObjectMap<> sized(20);
  EXPECT_EQ(sized.Capacity(), 23);
  EXPECT_EQ(sized.freeList, -1);
  IntObjectMap<> zero(0);
  EXPECT_TRUE(zero.buckets.empty());
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([] { IntObjectMap<> bad(-1); }),
            "Expected a non-negative value. Arg_ParamName_Name, capacity");
}

TEST(TypedHashMapTest, AddSetAndTheCursorVersion) {
  IntObjectMap<> map;
  map.Add(1, Box(10));
  map.Add(2, Box(20));
  // A refused duplicate must leave no trace: the old value 10 stays and the version stays at 2, so
  // running cursors are not disturbed.
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { map.Add(1, Box(99)); }), kDuplicate);
  EXPECT_EQ(Unbox(map.GetValueOrDefault(1)), 10);
  EXPECT_EQ(map.version, 2);

  auto cursor = map.GetEnumerator();
  ASSERT_TRUE(cursor.MoveNext());
  map.Set(1, Box(11));
  EXPECT_EQ(map.version, 3);
  EXPECT_EQ(Unbox(map.GetValueOrDefault(1)), 11);
  EXPECT_EQ(map.Count(), 2);
  // The current entry is still readable; moving on fails.
  EXPECT_EQ(Unbox(cursor.CurrentValue()), 11);
  // The value read after the change is 11, not 10, because the cursor looks into the map instead
  // of keeping a copy. Reset checks the version too, so going on takes a new cursor.
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.MoveNext(); }), kChanged);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.Reset(); }), kChanged);

  // Changing back does not revive a cursor: the version only grows.
  auto stale = map.GetEnumerator();
  map.Add(3, Box(30));
  map.Remove(3);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { stale.MoveNext(); }), kChanged);
}

TEST(TypedHashMapTest, MissingValuePerClass) {
  EXPECT_EQ(IntObjectMap<>().GetValueOrDefault(5), nullptr);
  EXPECT_EQ(StringObjectMap<>().GetValueOrDefault(u"x"), nullptr);
  // Signed integer values report absence with INT_MIN, object values with null and unsigned ones
  // with 0, so a 0 from the last two maps can also be a stored value.
  EXPECT_EQ(IntIntMap().GetValueOrDefault(5), INT_MIN);
  EXPECT_EQ(ObjectIntMap<>().GetValueOrDefault(Box(1)), INT_MIN);
  EXPECT_EQ(StringIntMap().GetValueOrDefault(u"x"), INT_MIN);
  const double missing = StringDoubleMap().GetValueOrDefault(u"x");
  EXPECT_EQ(missing, -1.7976931348623157E+308);
  EXPECT_EQ(std::bit_cast<uint64_t>(missing), 0xFFEFFFFFFFFFFFFFu);
  EXPECT_EQ(ByteUIntMap().GetValueOrDefault(1), 0u);
  EXPECT_EQ(UIntByteMap().GetValueOrDefault(1u), 0);
  // A stored value equal to the missing value reads as absence to callers that compare.
  IntIntMap map;
  map.Add(4, INT_MIN);
  EXPECT_EQ(map.GetValueOrDefault(4), IntIntMap::MissingValue);
  // Callers that may store INT_MIN have to ask ContainsKey to tell a stored value from a missing
  // one.
  EXPECT_TRUE(map.ContainsKey(4));
}

TEST(TypedHashMapTest, RemovedSlotsAreReusedMostRecentFirst) {
  IntObjectMap<> map;
  for (int32_t k : {1, 5, 9}) map.Add(k, Box(k));
  EXPECT_TRUE(map.Remove(5));
  EXPECT_FALSE(map.Remove(5));
  // A freed slot is wiped: dropping the value releases the map's reference to the object, and -1
  // can mark the slot free because real hash codes are never negative.
  EXPECT_EQ(map.keys[1], 0);
  EXPECT_EQ(map.values[1], nullptr);
  EXPECT_EQ(map.hashCodes[1], -1);
  ExpectInvariants(map);
  const std::vector<int32_t> keysAfterRemove = map.GetKeys();
  EXPECT_EQ(keysAfterRemove, (std::vector<int32_t>{1, 9}));
  map.Add(7, Box(7));
  EXPECT_EQ(map.Count(), 3);
  EXPECT_EQ(map.count, 3);
  EXPECT_EQ(map.freeCount, 0);
  std::vector<int32_t> order;
  // Enumeration follows slot order, so a key put into a reused slot appears in the middle: 7 was
  // added last but comes second.
  for (auto cursor = map.GetEnumerator(); cursor.MoveNext();) order.push_back(cursor.CurrentKey());
  EXPECT_EQ(order, (std::vector<int32_t>{1, 7, 9}));

  // Several removals are reused last-freed first, before the map grows.
  IntIntMap ints;
  for (int32_t k = 0; k < 7; ++k) ints.Add(k, k);
  // The removals stack slots 2, 5 and 0, leaving 0 on top; keys 100, 101 and 102 then take 0, 5
  // and 2.
  ints.Remove(2);
  ints.Remove(5);
  ints.Remove(0);
  ints.Add(100, 0);
  ints.Add(101, 0);
  ints.Add(102, 0);
  EXPECT_EQ(ints.keys[0], 100);
  EXPECT_EQ(ints.keys[5], 101);
  EXPECT_EQ(ints.keys[2], 102);
  EXPECT_EQ(ints.Capacity(), 7);
  ints.Add(103, 0);
  EXPECT_EQ(ints.Capacity(), 17);
  ExpectInvariants(ints);
}

TEST(TypedHashMapTest, ClearKeepsTheArraysAndOnlyAnEffectiveClearCounts) {
  StringObjectMap<> map;
  map.Clear();
  EXPECT_EQ(map.version, 0);
  map.Add(u"a", Box(1));
  map.Add(u"b", Box(2));
  // The removal leaves a slot on the free list, so Clear has free-list state to reset as well as
  // entries.
  map.Remove(u"a");
  const int32_t before = map.version;
  map.Clear();
  EXPECT_EQ(map.version, before + 1);
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.count, 0);
  EXPECT_EQ(map.freeCount, 0);
  EXPECT_EQ(map.freeList, -1);
  EXPECT_EQ(map.Capacity(), 3);
  EXPECT_FALSE(map.ContainsKey(u"b"));
  map.Add(u"c", Box(3));
  EXPECT_EQ(map.FindEntry(u"c"), 0);
  ExpectInvariants(map);
}

TEST(TypedHashMapTest, IgnoreCaseAndOrdinalStringKeys) {
  StringObjectMap<> fonts(true);
  fonts.Add(u"Arial", Box(1));
  EXPECT_GE(fonts.FindEntry(u"ARIAL"), 0);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { fonts.Add(u"ARIAL", Box(2)); }), kDuplicate);
  fonts.Set(u"arial", Box(3));
  EXPECT_EQ(fonts.keys[0], u"Arial") << "the first insertion's case stays";
  EXPECT_EQ(Unbox(fonts.GetValueOrDefault(u"aRiAl")), 3);
  // Keys equal under the comparison hash alike, whatever their case mappings.
  fonts.Add(u"\u212Aelvin", Box(4));
  // U+212A, the Kelvin sign, has k as its lower case but is its own upper case, so hashing the
  // upper case alone would not match it with k and K.
  EXPECT_GE(fonts.FindEntry(u"kelvin"), 0);
  EXPECT_GE(fonts.FindEntry(u"KELVIN"), 0);
  fonts.Add(u"\u03C3", Box(5));
  EXPECT_GE(fonts.FindEntry(u"\u03A3"), 0);
  EXPECT_GE(fonts.FindEntry(u"\u03C2"), 0);
  EXPECT_EQ(fonts.FindEntry(u"Arial "), -1);

  StringObjectMap<> ordinal;
  ordinal.Add(u"Arial", Box(1));
  ordinal.Add(u"ARIAL", Box(2));
  EXPECT_EQ(ordinal.Count(), 2);
  EXPECT_EQ(ordinal.FindEntry(u"arial"), -1);
}

TEST(TypedHashMapTest, IgnoreCaseHashAgreesWithTheComparisonOverTheWholeBmp) {
  // Two units compare equal ignoring case only when they share their upper
  // case or the lower case of it; within every such group, all units must
  // compare equal and hash alike, or a chain walk would miss an equal key.
  std::map<char16_t, std::vector<char16_t>> groups[2];
  // The counter is wider than char16_t because a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const auto unit = static_cast<char16_t>(c);
    const char16_t upper = StringHelper::ToUpperInvariant(unit);
    groups[0][upper].push_back(unit);
    // The second grouping lowers the upper case, which joins units whose upper cases differ, such
    // as U+212A with k and K.
    groups[1][StringHelper::ToLowerInvariant(upper)].push_back(unit);
  }
  size_t pairs = 0;
  for (const auto& byForm : groups) {
    for (const auto& [form, units] : byForm) {
      for (char16_t x : units) {
        for (char16_t y : units) {
          const std::u16string a(1, x), b(1, y);
          ASSERT_TRUE(StringKey::Equal(a, b, true)) << std::hex << int(x) << " " << int(y);
          ASSERT_EQ(StringKey::Hash(a, true), StringKey::Hash(b, true)) << std::hex << int(x) << " " << int(y);
          pairs += x != y;
        }
      }
    }
  }
  // Guards against an empty proof: if the case functions returned their argument unchanged, every
  // group would hold one unit and the checks above would pass trivially.
  EXPECT_GT(pairs, 2000u);
  EXPECT_EQ(StringKey::Hash(u"\u212A", true), StringKey::Hash(u"k", true));
  EXPECT_EQ(StringKey::Hash(u"\u212A", true), StringKey::Hash(u"K", true));
  EXPECT_NE(StringKey::Hash(u"\u212A", false), StringKey::Hash(u"k", false));
  // Hash codes are non-negative 31-bit values either way.
  for (const char16_t* key : {u"", u"a", u"\uFFFF\uFFFF", u"Arial Bold Italic"}) {
    EXPECT_GE(StringKey::Hash(key, true), 0);
    EXPECT_GE(StringKey::Hash(key, false), 0);
  }
}

TEST(TypedHashMapTest, NullKeysFailBeforeAnythingElse) {
  const char* message = "ArgumentNull_Generic Arg_ParamName_Name, key";
  StringIntMap strings;
  const std::u16string* none = nullptr;
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { strings.FindEntry(none); }), message);
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { strings.Add(none, 1); }), message);
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { strings.GetValueOrDefault(none); }), message);
  // The null check comes before the first allocation, so even a failed Add leaves the map without
  // arrays.
  EXPECT_TRUE(strings.buckets.empty());
  ObjectIntMap<> objects;
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { objects.FindEntry(nullptr); }), message);
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { objects.Set(nullptr, 1); }), message);
  EXPECT_EQ(FailureMessage<ArgumentNullException>([&] { objects.ContainsKey(nullptr); }), message);
  EXPECT_EQ(objects.version, 0);
}

TEST(TypedHashMapTest, CursorBeforeStartAfterEndAndRestart) {
  StringIntMap map;
  map.Add(u"one", 1);
  map.Add(u"two", 2);
  auto cursor = map.GetEnumerator();
  EXPECT_EQ(cursor.index, -1);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.CurrentValue(); }), kNotStarted);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.CurrentKey(); }), kNotStarted);
  ASSERT_TRUE(cursor.MoveNext());
  EXPECT_EQ(cursor.CurrentKey(), u"one");
  ASSERT_TRUE(cursor.MoveNext());
  EXPECT_EQ(cursor.Current(), (std::pair<std::u16string, int32_t>(u"two", 2)));
  // Reaching the end puts the cursor back to -1, so the next MoveNext starts over at the first
  // entry; a loop must stop at the first false.
  EXPECT_FALSE(cursor.MoveNext());
  EXPECT_EQ(cursor.index, -1);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.CurrentValue(); }), kNotStarted);
  ASSERT_TRUE(cursor.MoveNext());
  EXPECT_EQ(cursor.CurrentValue(), 1);
  // A cursor index written out of the arrays' range reads as not started, never out of bounds.
  cursor.index = 1000;
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.CurrentValue(); }), kNotStarted);
}

TEST(TypedHashMapTest, CollectionsAreCachedAndVersionChecked) {
  IntObjectMap<> map;
  for (int32_t k : {3, 1, 2}) map.Add(k, Box(k * 10));
  const auto& values = map.Values();
  EXPECT_EQ(&values, &map.Values());
  EXPECT_EQ(values.map, &map);
  std::vector<int32_t> seen;
  for (const auto& v : values) seen.push_back(Unbox(v));
  EXPECT_EQ(seen, (std::vector<int32_t>{30, 10, 20}));

  auto enumerator = values.GetEnumerator();
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { enumerator.Current(); }), kNotStarted);
  ASSERT_TRUE(enumerator.MoveNext());
  EXPECT_EQ(Unbox(enumerator.Current()), 30);
  enumerator.Reset();
  EXPECT_EQ(enumerator.cursor.index, -1);
  map.Remove(1);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { enumerator.Reset(); }), kChanged);
  // The body's Add succeeds on the first element, 30; the exception comes from the loop's own step
  // to the next one.
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] {
              for (const auto& v : map.Values()) {
                if (Unbox(v) == 30) map.Add(9, Box(90));
              }
            }),
            kChanged);

  StringIntMap strings;
  strings.Add(u"b", 2);
  strings.Add(u"a", 1);
  std::vector<std::u16string> keys;
  for (const auto& k : strings.Keys()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"b", u"a"}));

  // A copied map hands out its own collection, never the original's.
  IntObjectMap<> copy = map;
  // Values() was called on the original before the copy, so a member-wise copy of the cached
  // collection would still point to the original map.
  EXPECT_EQ(copy.Values().map, &copy);
  EXPECT_EQ(map.Values().map, &map);
  IntObjectMap<> moved = std::move(copy);
  EXPECT_EQ(moved.Values().map, &moved);
}

TEST(TypedHashMapTest, NegativeIntegerKeysUseTheirLow31Bits) {
  IntIntMap map;
  map.Add(-1, 1);
  map.Add(INT_MAX, 2);
  // The hash is the key with its sign bit cleared: -1 is 0xFFFFFFFF and becomes 0x7FFFFFFF, which
  // is the hash of INT_MAX too. The two share a chain, and only the key comparison tells them
  // apart.
  EXPECT_EQ(map.hashCodes[0], INT_MAX);
  EXPECT_EQ(map.hashCodes[1], INT_MAX);
  EXPECT_EQ(map.GetValueOrDefault(-1), 1);
  EXPECT_EQ(map.GetValueOrDefault(INT_MAX), 2);
  map.Add(INT_MIN, 3);
  EXPECT_EQ(map.hashCodes[2], 0);
  EXPECT_EQ(map.GetValueOrDefault(INT_MIN), 3);
  ExpectInvariants(map);

  UIntByteMap wide;
  wide.Add(0xFFFFFFFFu, 7);
  wide.Add(0x7FFFFFFFu, 8);
  EXPECT_EQ(wide.GetValueOrDefault(0xFFFFFFFFu), 7);
  EXPECT_EQ(wide.GetValueOrDefault(0x7FFFFFFFu), 8);
  ByteUIntMap bytes;
  for (int b = 0; b < 256; ++b) bytes.Add(static_cast<uint8_t>(b), static_cast<uint32_t>(b) * 1000u);
  EXPECT_EQ(bytes.Count(), 256);
  EXPECT_EQ(bytes.GetValueOrDefault(200), 200000u);
}

// A key type with its own hash and equality, as the drawing values have.
struct ColorKey : Object {
  explicit ColorKey(uint32_t v) : argb(v) {}
  uint32_t argb;
  // Shifting 0xFF000001 and 0xFF000002 right by 24 gives 255 for both, so they collide and Equals
  // has to separate them.
  int32_t GetHashCode() const { return static_cast<int32_t>(argb >> 24); }  // deliberately coarse
  bool Equals(const ColorKey& other) const { return argb == other.argb; }
};

TEST(TypedHashMapTest, ObjectKeysUseTheirOwnHashAndEquality) {
  ObjectIntMap<std::shared_ptr<ColorKey>> map;
  map.Add(std::make_shared<ColorKey>(0xFF000001), 1);
  map.Add(std::make_shared<ColorKey>(0xFF000002), 2);
  EXPECT_EQ(map.GetValueOrDefault(std::make_shared<ColorKey>(0xFF000002)), 2);
  EXPECT_EQ(map.hashCodes[0], map.hashCodes[1]);
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { map.Add(std::make_shared<ColorKey>(0xFF000001), 9); }),
            kDuplicate);

  // Without their own equality, objects are keys by identity.
  ObjectIntMap<> identity;
  const auto a = Box(1);
  identity.Add(a, 1);
  // This box equals the first in content but is a separate object, so it becomes a second entry
  // instead of failing as a duplicate.
  identity.Add(Box(1), 2);
  EXPECT_EQ(identity.GetValueOrDefault(a), 1);
  EXPECT_EQ(identity.Count(), 2);
}

TEST(TypedHashMapTest, InitializeOnAFilledMapStartsItOverEmpty) {
  // Fresh arrays with the old counts would make the next insertion write past
  // them (and take slot -1 from the reset free list); the map empties instead.
  IntIntMap map;
  for (int32_t k = 0; k < 10; ++k) map.Add(k, k);
  map.Remove(3);
  auto cursor = map.GetEnumerator();
  const int32_t version = map.version;
  // Asking for 0 here still makes arrays of the smallest size, 3, unlike the constructor, which
  // leaves a map of capacity 0 without arrays.
  map.Initialize(0);
  EXPECT_EQ(map.Capacity(), 3);
  EXPECT_EQ(map.count, 0);
  EXPECT_EQ(map.freeCount, 0);
  EXPECT_EQ(map.freeList, -1);
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.version, version + 1);
  EXPECT_FALSE(map.ContainsKey(5));
  EXPECT_EQ(FailureMessage<InvalidOperationException>([&] { cursor.MoveNext(); }), kChanged);
  for (int32_t k = 0; k < 10; ++k) map.Add(k, -k);
  EXPECT_EQ(map.GetValueOrDefault(9), -9);
  ExpectInvariants(map);

  // On an empty map it only makes the arrays, as the capacity constructor does.
  IntObjectMap<> fresh;
  fresh.Initialize(10);
  EXPECT_EQ(fresh.Capacity(), 11);
  EXPECT_EQ(fresh.version, 0);
  EXPECT_EQ(fresh.count, 0);
}

TEST(TypedHashMapTest, CursorIndexWrittenByTheCallerStaysInBounds) {
  IntIntMap map;
  map.Add(1, 10);
  map.Add(2, 20);
  auto cursor = map.GetEnumerator();
  // The list covers an index whose increment would overflow, one equal to the count, one far
  // beyond it, and negatives other than -1. Each ends the enumeration and puts the index back to
  // -1.
  for (int32_t index : {INT_MAX, 2, 1000, -7, INT_MIN}) {
    cursor.index = index;
    EXPECT_FALSE(cursor.MoveNext()) << index;
    EXPECT_EQ(cursor.index, -1) << index;
  }
  cursor.index = 0;
  ASSERT_TRUE(cursor.MoveNext());
  EXPECT_EQ(cursor.CurrentKey(), 2);
}

TEST(TypedHashMapTest, VersionWrapsOnOverflow) {
  IntIntMap map;
  // Starting at the limit makes one insertion enough. Signed overflow is undefined in C++, so the
  // increment has to be done in arithmetic that wraps.
  map.version = INT_MAX;
  map.Add(1, 1);
  EXPECT_EQ(map.version, INT_MIN);
}

}  // namespace
}  // namespace nelto
