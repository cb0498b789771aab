// Collections through the interface exports: dictionary entries, a
// dictionary walked and changed, arrays as collections, the exports that
// always fail, and the members called by name with their lookup failures.
#include <string>
#include <vector>

#include "capi/member_access/member_rows.h"
#include "capi/member_access/member_table.h"
#include "capi/runtime.h"
#include "capi/values/collections.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

using nelto::Object;
using nelto::capi::Arguments;
using nelto::capi::HandleTable;
using nelto::capi::Value;
namespace values = nelto::capi::values;

// Reinterprets the literal without converting it, which works only where NeltoChar is a 32-bit
// unit. The pointer refers to static literal storage, so nobody frees it.
const NeltoChar* W(const char32_t* s) { return reinterpret_cast<const NeltoChar*>(s); }

class CollectionsTest : public ValuesTest {
 protected:
  // Puts an object built in C++ behind a handle, so the exports can be tried on objects that the
  // test sets up itself.
  NeltoHandle Keep(Value object) { return HandleTable::Register(std::move(object)); }
  NeltoHandle Text(const char32_t* s) { return String_CreateV(W(s), slot()); }
  std::string TextOf(NeltoHandle h) { return h == 0 ? "<none>" : Take(String_Value(h, slot())); }
  // Whether two handles name one object.
  static bool Same(NeltoHandle a, NeltoHandle b) { return HandleTable::Find(a) == HandleTable::Find(b); }
};

TEST_F(CollectionsTest, DictionaryEntriesAreCopies) {
  const NeltoHandle key = Text(U"k");
  // The entry starts with a key and no value, so a setter that took effect would show in either
  // getter: "other" as the key, or a nonzero value handle.
  values::DictionaryEntry made{HandleTable::Find(key), nullptr};
  const NeltoHandle entry = Keep(std::make_shared<nelto::Boxed<values::DictionaryEntry>>(made));
  DictionaryEntry_set_Key(entry, Text(U"other"), slot());
  DictionaryEntry_set_Value(entry, key, slot());
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_EQ(TextOf(DictionaryEntry_get_Key(entry, slot())), "k") << "the setters change nothing visible";
  EXPECT_EQ(DictionaryEntry_get_Value(entry, slot()), 0u);

  EXPECT_EQ(DictionaryEntry_get_Key(0, slot()), 0u);
  EXPECT_FALSE(slot.Failed()) << "handle 0 is the empty entry";
  const NeltoHandle number = Int32_CreateV(5, slot());
  EXPECT_EQ(DictionaryEntry_get_Key(number, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  // The setters change nothing, but they still resolve their handle, so a number in place of an
  // entry fails.
  DictionaryEntry_set_Value(number, key, slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(CollectionsTest, DictionaryReadChangeAndWalk) {
  const NeltoHandle d = Keep(std::make_shared<values::ObjectDictionary>());
  // Both Add and set_Item create entries for new keys, and keys of different types may live in one
  // dictionary.
  IDictionary_Add(d, Text(U"one"), Int32_CreateV(1, slot()), slot());
  IDictionary_set_Item(d, Text(U"two"), Int32_CreateV(2, slot()), slot());
  IDictionary_set_Item(d, Int32_CreateV(3, slot()), Text(U"three"), slot());
  ASSERT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_EQ(ICollection_get_Count(d, slot()), 3);

  // Keys compare by value: another handle of an equal text finds the entry.
  EXPECT_EQ(Int32_Value(IDictionary_get_Item(d, Text(U"two"), slot()), slot()), 2);
  EXPECT_TRUE(IDictionary_Contains(d, Int32_CreateV(3, slot()), slot()));
  EXPECT_FALSE(IDictionary_Contains(d, Int32_CreateV(4, slot()), slot()));
  EXPECT_EQ(IDictionary_get_Item(d, Text(U"none"), slot()), 0u);
  EXPECT_FALSE(slot.Failed()) << "a key not present gives no value";
  // The duplicate is found by the key's value, even though this is a new text object and the value
  // passed is missing.
  IDictionary_Add(d, Text(U"one"), 0, slot());
  EXPECT_EQ(slot.Message(), "Argument_AddingDuplicate");
  // A missing value is allowed, but a missing key is not.
  IDictionary_Add(d, 0, Text(U"x"), slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, key");
  // set_Item on a present key replaces the value, 1 by 11, and adds no entry; the walk below still
  // finds three keys.
  IDictionary_set_Item(d, Text(U"one"), Int32_CreateV(11, slot()), slot());
  EXPECT_EQ(Int32_Value(IDictionary_get_Item(d, Text(U"one"), slot()), slot()), 11);
  EXPECT_FALSE(IDictionary_get_IsReadOnly(d, slot()));
  EXPECT_FALSE(IDictionary_get_IsFixedSize(d, slot()));

  // The entries in the order they were added, read both ways.
  const NeltoHandle e = IDictionary_GetEnumerator(d, slot());
  std::vector<std::string> keys;
  while (IEnumerator_MoveNext(e, slot())) {
    const NeltoHandle entry = IEnumerator_get_Current(e, slot());
    // The entry from Current and the direct getters must lead to the same key and value objects,
    // not to equal copies.
    EXPECT_TRUE(Same(DictionaryEntry_get_Key(entry, slot()), IDictionaryEnumerator_get_Key(e, slot())));
    EXPECT_TRUE(Same(DictionaryEntry_get_Value(entry, slot()), IDictionaryEnumerator_get_Value(e, slot())));
    const NeltoHandle k = IDictionaryEnumerator_get_Key(e, slot());
    // The third key is the number 3, so with two keys already collected it is read as an Int32;
    // the first two are texts.
    keys.push_back(keys.size() == 2 ? std::to_string(Int32_Value(k, slot())) : TextOf(k));
  }
  ASSERT_FALSE(slot.Failed()) << slot.Text();
  // "one" keeps its first place although its value was replaced after the other keys were added.
  EXPECT_EQ(keys, (std::vector<std::string>{"one", "two", "3"}));
  // Past the end there is no current entry, so reading it fails with a message of its own,
  // different from the one before the first MoveNext.
  EXPECT_EQ(IDictionaryEnumerator_get_Key(e, slot()), 0u);
  EXPECT_EQ(slot.Message(), "InvalidOperation_EnumEnded");
  // Reset goes back to before the first entry, not onto it, so Current fails until MoveNext is
  // called again.
  IEnumerator_Reset(e, slot());
  EXPECT_EQ(IEnumerator_get_Current(e, slot()), 0u);
  EXPECT_EQ(slot.Message(), "InvalidOperation_EnumNotStarted");

  // Keys and values are collections of their own; a change ends the walks.
  const NeltoHandle k = IDictionary_get_Keys(d, slot());
  EXPECT_EQ(ICollection_get_Count(k, slot()), 3);
  EXPECT_EQ(ICollection_get_Count(IDictionary_get_Values(d, slot()), slot()), 3);
  // Removing "two" changes the dictionary and brings the count from 3 to 2. Removing an absent key
  // is no error.
  IDictionary_Remove(d, Text(U"two"), slot());
  IDictionary_Remove(d, Text(U"absent"), slot());
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(ICollection_get_Count(d, slot()), 2);
  // The enumerator was reset before the removal but is still bound to the old state, so it fails
  // instead of walking the two remaining entries.
  EXPECT_FALSE(IEnumerator_MoveNext(e, slot()));
  EXPECT_EQ(slot.Message(), "InvalidOperation_EnumFailedVersion");
  IDictionary_Clear(d, slot());
  EXPECT_EQ(ICollection_get_Count(d, slot()), 0);
}

TEST_F(CollectionsTest, ArraysAreCollections) {
  const NeltoHandle a = Text(U"a");
  const NeltoHandle b = Text(U"b");
  // The gap in the middle lets the walk show that a missing element does not end it.
  const NeltoHandle array = Keep(std::make_shared<nelto::capi::ObjectArray>(
      std::vector<Value>{HandleTable::Find(a), nullptr, HandleTable::Find(b)}));
  EXPECT_EQ(ICollection_get_Count(array, slot()), 3);
  const NeltoHandle e = IEnumerable_GetEnumerator(array, slot());
  EXPECT_EQ(IEnumerator_get_Current(e, slot()), 0u);
  EXPECT_EQ(slot.Message(), "InvalidOperation_EnumNotStarted");
  ASSERT_TRUE(IEnumerator_MoveNext(e, slot()));
  const NeltoHandle first = IEnumerator_get_Current(e, slot());
  const NeltoHandle again = IEnumerator_get_Current(e, slot());
  EXPECT_NE(first, again) << "each read is a new handle";
  EXPECT_TRUE(Same(first, a));
  EXPECT_TRUE(IEnumerator_MoveNext(e, slot()));
  // Handle 0 is returned here as well as before the first MoveNext; only the error slot tells a
  // missing element from a failed read.
  EXPECT_EQ(IEnumerator_get_Current(e, slot()), 0u);
  EXPECT_FALSE(slot.Failed()) << "a missing element is handle 0";
  EXPECT_TRUE(IEnumerator_MoveNext(e, slot()));
  // The end is stable: further calls keep answering false, and the enumerator can still be reset
  // afterwards.
  EXPECT_FALSE(IEnumerator_MoveNext(e, slot()));
  EXPECT_FALSE(IEnumerator_MoveNext(e, slot()));
  IEnumerator_Reset(e, slot());
  EXPECT_TRUE(IEnumerator_MoveNext(e, slot()));
  EXPECT_TRUE(Same(IEnumerator_get_Current(e, slot()), a));

  // An enumerator is no dictionary enumerator; a text is no collection.
  EXPECT_EQ(IDictionaryEnumerator_get_Key(e, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(ICollection_get_Count(a, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(IEnumerable_GetEnumerator(a, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(IDictionary_get_Keys(array, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  // The unary plus turns each lambda into a plain function pointer. Without it the four lambdas
  // would have four unrelated types and the list could not be deduced.
  for (auto* call : {+[](char** s) { ICollection_get_Count(0, s); }, +[](char** s) { IEnumerator_MoveNext(0, s); },
                     +[](char** s) { IDictionary_Clear(0, s); }, +[](char** s) { IEnumerable_GetEnumerator(0, s); }}) {
    // Handle 0 gives the null reference error, whereas an object of the wrong type gave the cast
    // error above.
    call(slot());
    EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  }
}

TEST_F(CollectionsTest, GenericInterfaceExportsAlwaysFail) {
  const NeltoHandle array = Keep(std::make_shared<nelto::capi::ObjectArray>(std::vector<Value>{}));
  const NeltoHandle d = Keep(std::make_shared<values::ObjectDictionary>());
  // The handle 0 is spelled with its type so that all list elements agree. The array and the
  // dictionary are real collections, yet the generic exports refuse them just like the text.
  for (NeltoHandle h : {NeltoHandle{0}, array, d, Text(U"x")}) {
    const char* expected = h == 0 ? "Arg_NullReferenceException" : "Arg_InvalidCastException";
    EXPECT_EQ(ICollectionT_get_Count(h, slot()), 0);
    EXPECT_EQ(slot.Message(), expected);
    // The returned false, 0 or empty handle would also be a legal answer, so the message is
    // checked after each call.
    EXPECT_FALSE(ICollectionT_get_IsReadOnly(h, slot()));
    EXPECT_EQ(slot.Message(), expected);
    ICollectionT_Clear(h, slot());
    EXPECT_EQ(slot.Message(), expected);
    EXPECT_EQ(IListT_get_Item(h, 0, slot()), 0u);
    EXPECT_EQ(slot.Message(), expected);
  }
  EXPECT_EQ(ICollection_get_Count(d, slot()), 0);
  EXPECT_FALSE(slot.Failed()) << "Clear did not reach the dictionary";
}

// A list type whose member table the test declares, with a method that fails,
// one of each name the exports call and a name declared twice.
class ProbeList final : public Object {
 public:
  // Public so that the test can look at the elements without going through the exports under test.
  std::vector<Value> items;
  // Starts at a value that no check expects (3 and then 0), so a CopyTo that never reached the
  // member would be noticed.
  size_t copiedLength = 99;
};

// The second form has no "IsSynchronized" and an "Add" that takes a number.
std::vector<nelto::capi::MemberInfo> ProbeTable(bool first) {
  using nelto::capi::Box;
  using nelto::capi::TypeOf;
  // An unchecked cast, valid because this table is registered for ProbeList alone.
  auto self = [](const Value& v) -> ProbeList& { return static_cast<ProbeList&>(*v); };
  auto index = [](const Value& v) { return nelto::capi::Unbox<int32_t>(v); };
  // Compares pointers, so an element is found only as the same object and not as an equal one.
  // Gives -1 when it is absent.
  auto find = [self](const Value& list, const Value& item) {
    auto& items = self(list).items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == item) return static_cast<int32_t>(i);
    return -1;
  };
  auto object = TypeOf<Object>();
  // The builder is a named variable because one property is added after the chain, depending on
  // the flag.
  nelto::capi::MemberTableBuilder b;
  b.Method("Insert", TypeOf<void>(), {TypeOf<int32_t>(), object},
           [self, index](const Value& l, const Arguments& a) {
             auto& items = self(l).items;
             // The index must lie between 0 and the current size; an index equal to the size
             // appends.
             items.insert(items.begin() + index(a[0]), a[1]);
             return Value();
           })
      .Method("IndexOf", TypeOf<int32_t>(), {object},
              [find](const Value& l, const Arguments& a) { return Box<int32_t>(find(l, a[0])); })
      .Method("set_Item", TypeOf<void>(), {TypeOf<int32_t>(), object},
              [self, index](const Value& l, const Arguments& a) {
                // at() throws for an index outside the list; a negative one turns into a huge
                // size_t and is caught the same way.
                self(l).items.at(static_cast<size_t>(index(a[0]))) = a[1];
                return Value();
              })
      .Method("Add", TypeOf<void>(), {first ? object : TypeOf<int32_t>()},
              [self](const Value& l, const Arguments& a) {
                // Stores the argument as it comes, including a null one.
                self(l).items.push_back(a[0]);
                return Value();
              })
      // Answers a number where the export wants a truth value.
      .Method("Contains", TypeOf<int32_t>(), {object},
              [find](const Value& l, const Arguments& a) { return Box<int32_t>(find(l, a[0])); })
      .Method("Remove", TypeOf<bool>(), {object}, [](const Value&, const Arguments&) { return Box(true); })
      .Method("Remove", TypeOf<bool>(), {TypeOf<int32_t>()}, [](const Value&, const Arguments&) { return Box(true); })
      .Method("RemoveAt", TypeOf<void>(), {TypeOf<int32_t>()},
              [self, index](const Value& l, const Arguments& a) {
                // Index 0 is the only one accepted, so a call with 1 reliably fails inside the
                // member, before the list is touched.
                if (index(a[0]) != 0) throw nelto::ArgumentOutOfRangeException("index");
                self(l).items.erase(self(l).items.begin());
                return Value();
              })
      .Method("CopyTo", TypeOf<void>(), {TypeOf<nelto::capi::ObjectArray>(), TypeOf<int32_t>()},
              [self](const Value& l, const Arguments& a) {
                // Copies nothing and only records how many elements the array had, which is what
                // the test compares with the count it passed.
                self(l).copiedLength = static_cast<const nelto::capi::ObjectArray&>(*a[0]).items.size();
                return Value();
              });
  // Leaving the property out gives a table in which the lookup of IsSynchronized finds nothing.
  if (first)
    b.Property("IsSynchronized", TypeOf<bool>(), [](const Value&, const Arguments&) { return Box(false); });
  return b.Build();
}

TEST_F(CollectionsTest, MembersCalledByName) {
  nelto::capi::RegisterMemberTableForTest(typeid(ProbeList), ProbeTable(true));
  // The test keeps its own pointer to the list, so it can check the effect of each export
  // directly.
  auto probe = std::make_shared<ProbeList>();
  const NeltoHandle list = Keep(probe);
  const NeltoHandle item = Text(U"item");
  const NeltoHandle other = Text(U"other");

  // The list goes from empty to [item], and set_Item then makes it [other]. IndexOf accordingly
  // finds other at 0 and no longer finds item.
  IListT_Insert(list, 0, item, slot());
  EXPECT_EQ(IListT_IndexOf(list, item, slot()), 0);
  IListT_set_Item(list, 0, other, slot());
  EXPECT_EQ(IListT_IndexOf(list, other, slot()), 0);
  EXPECT_EQ(IListT_IndexOf(list, item, slot()), -1);
  ICollectionT_Add(list, 0, slot());
  ASSERT_FALSE(slot.Failed()) << slot.Text();
  // An ASSERT, because the next line reads items[1] and must not run on a shorter list.
  ASSERT_EQ(probe->items.size(), 2u);
  EXPECT_EQ(probe->items[1], nullptr) << "item 0 passes a missing element";
  // False is also what a failed call returns, so the slot check that follows proves the property
  // was really read.
  EXPECT_FALSE(ICollection_get_IsSynchronized(list, slot()));
  EXPECT_FALSE(slot.Failed()) << slot.Text();

  // The middle handle is 0 and still counts as an element, so the member sees a length of 3.
  const NeltoHandle handles[] = {item, 0, other};
  ICollectionT_CopyTo(list, handles, 3, 0, slot());
  EXPECT_EQ(probe->copiedLength, 3u);
  ICollectionT_CopyTo(list, handles, 0, 0, slot());
  EXPECT_EQ(probe->copiedLength, 0u) << "a count of 0 passes an empty array";
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  // A negative count is refused. Searching backwards from position 0 is a "starts with" test, so
  // text after the error name does not matter.
  ICollectionT_CopyTo(list, handles, -1, 0, slot());
  EXPECT_EQ(slot.Message().rfind("Arg_OverflowException", 0), 0u) << slot.Text();

  struct Case {
    const char* what;
    // Receives the shared list and item; the rows about a missing collection ignore the list and
    // pass 0 instead.
    void (*call)(NeltoHandle list, NeltoHandle item, char** slot);
    // Null means that the call must succeed.
    const char* message;
  };
  // The rows run in order on one list that holds [other, missing]. Remove is ambiguous by its name
  // alone, although only one of the two forms takes an object. The failing RemoveAt erases
  // nothing, and set_Item then makes the list [item, missing], so it still has two elements
  // afterwards.
  const Case cases[] = {
      {"two methods named Remove", [](NeltoHandle l, NeltoHandle i, char** s) { ICollectionT_Remove(l, i, s); },
       "Arg_AmbiguousMatchException"},
      {"a number where a truth value is wanted",
       [](NeltoHandle l, NeltoHandle i, char** s) { ICollectionT_Contains(l, i, s); }, "Arg_InvalidCastException"},
      {"a failure inside the member", [](NeltoHandle l, NeltoHandle, char** s) { IListT_RemoveAt(l, 1, s); },
       "Arg_TargetInvocationException"},
      {"set_Item with the index and the item",
       [](NeltoHandle l, NeltoHandle i, char** s) { IListT_set_Item(l, 0, i, s); }, nullptr},
      {"no collection", [](NeltoHandle, NeltoHandle i, char** s) { ICollectionT_Add(0, i, s); },
       "Arg_NullReferenceException"},
      {"no collection, by index", [](NeltoHandle, NeltoHandle, char** s) { IListT_RemoveAt(0, 0, s); },
       "Arg_NullReferenceException"},
  };
  for (const Case& c : cases) {
    c.call(list, item, slot());
    if (c.message == nullptr) {
      EXPECT_FALSE(slot.Failed()) << c.what << ": " << slot.Text();
    } else {
      EXPECT_EQ(slot.Message(), c.message) << c.what;
    }
  }

  // A type without the member: a text has no "Remove", and without the
  // property its table lacks "IsSynchronized".
  ICollectionT_Remove(item, item, slot());
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  // The second registration takes the place of the first for the same type, and the list already
  // behind the handle is affected too.
  nelto::capi::RegisterMemberTableForTest(typeid(ProbeList), ProbeTable(false));
  EXPECT_FALSE(ICollection_get_IsSynchronized(list, slot()));
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  // The argument is rejected before the member runs, so nothing is appended and the list stays at
  // two elements.
  ICollectionT_Add(list, item, slot());
  EXPECT_EQ(slot.Message(), "Arg_ObjObjEx") << "a text where the member takes a number";
  IListT_RemoveAt(list, 0, slot());
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  // Two elements less the one at index 0 leaves one, which also confirms that the refused Add
  // stored nothing.
  EXPECT_EQ(probe->items.size(), 1u);
}

}  // namespace
}  // namespace nelto_test
