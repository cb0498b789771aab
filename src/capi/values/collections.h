// The collection interfaces hosts walk and change through handles, the
// dictionary entry value, and calls of a collection's members by name.
//
// Which objects are collections: the arrays member access hands out (object
// and byte arrays) are collections and enumerables; the dictionary below is a
// dictionary; the enumerators made here are enumerators (a dictionary's also
// a dictionary enumerator); the match collections of the regular expressions
// implement the interfaces themselves. No object implements the generic
// collection and list interfaces, so the exports through them always fail.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "capi/member_access/member_table.h"
#include "foundation/object.h"

namespace nelto::capi::values {

// Two object references; a missing one is null.
struct DictionaryEntry {
  std::shared_ptr<Object> key;
  std::shared_ptr<Object> value;
  bool operator==(const DictionaryEntry&) const = default;
};

class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  // Before the first or after the last element: "InvalidOperation_EnumNotStarted"
  // or "InvalidOperation_EnumEnded".
  virtual Value Current() const = 0;
  virtual void Reset() = 0;
};

class IDictionaryEnumerator : public IEnumerator {
 public:
  virtual Value Key() const = 0;
  virtual Value EntryValue() const = 0;
};

class IEnumerable {
 public:
  virtual ~IEnumerable() = default;
  // A new enumerator before the first element; the object is also an IEnumerator.
  virtual std::shared_ptr<Object> GetEnumerator() const = 0;
};

class ICollection : public IEnumerable {
 public:
  virtual int32_t Count() const = 0;
};

class IDictionary : public ICollection {
 public:
  virtual Value Get(const Value& key) const = 0;
  virtual void Set(const Value& key, const Value& value) = 0;
  virtual void Add(const Value& key, const Value& value) = 0;
  virtual bool Contains(const Value& key) const = 0;
  virtual void Remove(const Value& key) = 0;
  virtual void Clear() = 0;
  // Collections of the keys and of the values as they are at the call.
  virtual std::shared_ptr<Object> Keys() const = 0;
  virtual std::shared_ptr<Object> Values() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;
  // A new enumerator of the entries, also an IDictionaryEnumerator.
  virtual std::shared_ptr<Object> GetDictionaryEnumerator() const = 0;
};

// A dictionary of object keys in the order they were added. Keys compare by
// their type's own Equals where member access knows it, else by identity; a
// missing key is refused with "ArgumentNull_Generic Arg_ParamName_Name, key".
class ObjectDictionary final : public Object, public IDictionary {
 public:
  int32_t Count() const override { return static_cast<int32_t>(entries_.size()); }
  std::shared_ptr<Object> GetEnumerator() const override { return GetDictionaryEnumerator(); }
  Value Get(const Value& key) const override;
  void Set(const Value& key, const Value& value) override;
  // A key already present: "Argument_AddingDuplicate".
  void Add(const Value& key, const Value& value) override;
  bool Contains(const Value& key) const override;
  void Remove(const Value& key) override;
  void Clear() override;
  std::shared_ptr<Object> Keys() const override;
  std::shared_ptr<Object> Values() const override;
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  std::shared_ptr<Object> GetDictionaryEnumerator() const override;

  // Enumerators made before a change fail with "InvalidOperation_EnumFailedVersion".
  uint64_t Version() const { return version_; }
  const std::vector<DictionaryEntry>& Entries() const { return entries_; }

 private:
  std::ptrdiff_t Find(const Value& key) const;
  std::vector<DictionaryEntry> entries_;
  uint64_t version_ = 0;
};

// An enumerator over a fixed list of elements, kept alive by the owner.
class ListEnumerator final : public Object, public IEnumerator {
 public:
  ListEnumerator(std::shared_ptr<const Object> owner, std::vector<Value> items)
      : owner_(std::move(owner)), items_(std::move(items)) {}
  bool MoveNext() override;
  Value Current() const override;
  void Reset() override { position_ = -1; }

 private:
  std::shared_ptr<const Object> owner_;
  std::vector<Value> items_;
  std::ptrdiff_t position_ = -1;
};

// The interface an object offers, or null when it offers none: the object
// itself where it implements it, a view of it for the arrays member access
// hands out. The object stays alive while the result is held.
std::shared_ptr<ICollection> AsCollection(const Value& object);
std::shared_ptr<IEnumerable> AsEnumerable(const Value& object);

// The interface of a receiver handle: 0 or an unknown handle fails with
// "Arg_NullReferenceException", an object without it with
// "Arg_InvalidCastException".
std::shared_ptr<ICollection> NeedCollection(uint64_t handle);
std::shared_ptr<IEnumerable> NeedEnumerable(uint64_t handle);
std::shared_ptr<IDictionary> NeedDictionary(uint64_t handle);
std::shared_ptr<IEnumerator> NeedEnumerator(uint64_t handle);
std::shared_ptr<IDictionaryEnumerator> NeedDictionaryEnumerator(uint64_t handle);

// The exports through the generic collection and list interfaces, which no
// object implements: "Arg_NullReferenceException" for no object, else
// "Arg_InvalidCastException".
[[noreturn]] void NoGenericInterface(uint64_t handle);

// Calls the one public member of that name of target's type with args (a
// property is read without arguments). No target or no such member fails with
// "Arg_NullReferenceException", several with "Arg_AmbiguousMatchException",
// arguments it cannot take with "Arg_ParmCnt" or "Arg_ObjObjEx", a failure
// inside it with "Arg_TargetInvocationException".
Value CallByName(const Value& target, std::string_view name, const Arguments& args);

// CallByName on the object behind a receiver handle, which is resolved after
// the arguments: no object fails before any member is looked up.
Value CallOnHandle(uint64_t receiver, std::string_view name, const Arguments& args);
// The result read as a bool or an int32: none fails with
// "Arg_NullReferenceException", another kind with "Arg_InvalidCastException".
bool TruthResult(const Value& result);
int32_t Int32Result(const Value& result);

}  // namespace nelto::capi::values
