/*
 * Lets handles be used as collections, dictionaries and enumerators, and calls members by name. A
 * handle is resolved to its object, then to an interface the object has or, for arrays, to a view
 * built for it. ObjectDictionary keeps its entries in a vector and counts its changes; its
 * enumerators compare that count to notice a change. Key equality and CallByName both work through
 * the member table of the object's dynamic type.
 */
#include "capi/values/collections.h"

#include <typeinfo>

#include "capi/helper.h"
#include "capi/member_access/member_rows.h"
#include "capi/runtime.h"
#include "foundation/exception.h"

namespace nelto::capi::values {

namespace {

// Whether two keys are one key: the same object, or equal by the Equals of
// the first one's type.
bool SameKey(const Value& a, const Value& b) {
  // Also settles two null keys as equal, so below this line at most one is null.
  if (a == b) return true;
  if (!a || !b) return false;
  const Object& object = *a;
  if (const auto* table = FindMemberTable(typeid(object))) {
    for (const MemberInfo& m : *table) {
      // The first one-parameter Equals in the table decides, and an answer that is not a Boolean
      // counts as unequal. Without such a method, only the very same object matches, so two boxes
      // of one value would be two keys.
      if (m.kind != MemberKind::Method || m.name != "Equals" || m.parameters.size() != 1) continue;
      const Value answer = m.call(a, {b});
      const auto* truth = dynamic_cast<const Boxed<Boolean>*>(answer.get());
      return truth != nullptr && truth->value.value != 0;
    }
  }
  return false;
}

void CheckKey(const Value& key) {
  if (!key) throw ArgumentNullException("key");
}

// Walks the live dictionary, not a copy. Position -1 is before the first entry and the entry count
// is past the last; the version taken at the start must still hold at each MoveNext and Reset.
class DictionaryEnumerator final : public Object, public IDictionaryEnumerator {
 public:
  explicit DictionaryEnumerator(std::shared_ptr<const ObjectDictionary> dictionary)
      : dictionary_(std::move(dictionary)), version_(dictionary_->Version()) {}

  bool MoveNext() override {
    CheckVersion();
    const auto count = static_cast<std::ptrdiff_t>(dictionary_->Entries().size());
    // Stops at the count: over two entries the calls answer true, true, false, and further calls
    // stay false.
    if (position_ < count) ++position_;
    return position_ < count;
  }
  Value Current() const override { return std::make_shared<Boxed<DictionaryEntry>>(Entry()); }
  void Reset() override {
    CheckVersion();
    position_ = -1;
  }
  Value Key() const override { return Entry().key; }
  Value EntryValue() const override { return Entry().value; }

 private:
  void CheckVersion() const {
    if (dictionary_->Version() != version_) throw InvalidOperationException("InvalidOperation_EnumFailedVersion");
  }
  // Checks the position but not the version, so after a change the current entry is whatever now
  // stands at that position; the change is reported by the next MoveNext or Reset.
  const DictionaryEntry& Entry() const {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (position_ >= static_cast<std::ptrdiff_t>(dictionary_->Entries().size()))
      throw InvalidOperationException("InvalidOperation_EnumEnded");
    return dictionary_->Entries()[static_cast<size_t>(position_)];
  }

  // Must stay declared ahead of version_, whose initialiser calls Version() through it; members
  // are initialised in order of declaration.
  std::shared_ptr<const ObjectDictionary> dictionary_;
  uint64_t version_;
  std::ptrdiff_t position_ = -1;
};

// The arrays member access hands out, seen as collections. Their elements are
// fixed when the array is made, so the view lists them once.
class ArrayView final : public ICollection {
 public:
  ArrayView(Value array, std::vector<Value> items) : array_(std::move(array)), items_(std::move(items)) {}
  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
  std::shared_ptr<Object> GetEnumerator() const override { return std::make_shared<ListEnumerator>(array_, items_); }

 private:
  Value array_;
  std::vector<Value> items_;
};

// Object arrays lend their items as they are, while a byte array has each byte boxed into an
// element of its own. Other objects give null, which Need turns into InvalidCastException.
std::shared_ptr<ICollection> ArrayOf(const Value& object) {
  if (const auto* objects = dynamic_cast<const ObjectArray*>(object.get()))
    return std::make_shared<ArrayView>(object, objects->items);
  if (const auto* bytes = dynamic_cast<const Boxed<ByteArray>*>(object.get())) {
    std::vector<Value> items;
    items.reserve(bytes->value.size());
    for (uint8_t b : bytes->value) items.push_back(Box(b));
    return std::make_shared<ArrayView>(object, std::move(items));
  }
  return nullptr;
}

// The object's own interface I, kept alive by the object.
template <class I>
std::shared_ptr<I> Own(const Value& object) {
  auto* face = dynamic_cast<I*>(object.get());
  return face == nullptr ? nullptr : std::shared_ptr<I>(object, face);
}

// Separates two failures: a handle with no object behind it throws NullReferenceException, an
// object that find cannot serve throws InvalidCastException.
template <class I, class Find>
std::shared_ptr<I> Need(uint64_t handle, Find find) {
  const Value object = HandleTable::Find(handle);
  if (!object) throw NullReferenceException();
  std::shared_ptr<I> face = find(object);
  if (!face) throw InvalidCastException();
  return face;
}

}  // namespace

// A linear search that may call Equals on each stored key in turn, so its cost grows with the
// entries, and an exception from Equals passes through to the caller.
std::ptrdiff_t ObjectDictionary::Find(const Value& key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (SameKey(entries_[i].key, key)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

Value ObjectDictionary::Get(const Value& key) const {
  CheckKey(key);
  const std::ptrdiff_t at = Find(key);
  // A missing key and a key stored with null both answer null; Contains tells them apart.
  return at < 0 ? Value() : entries_[static_cast<size_t>(at)].value;
}

void ObjectDictionary::Set(const Value& key, const Value& value) {
  CheckKey(key);
  const std::ptrdiff_t at = Find(key);
  if (at < 0) entries_.push_back({key, value});
  else entries_[static_cast<size_t>(at)].value = value;
  // Overwriting a value counts as a change too, so a running enumerator throws at its next
  // MoveNext.
  ++version_;
}

void ObjectDictionary::Add(const Value& key, const Value& value) {
  CheckKey(key);
  if (Find(key) >= 0) throw ArgumentException("Argument_AddingDuplicate");
  entries_.push_back({key, value});
  ++version_;
}

bool ObjectDictionary::Contains(const Value& key) const {
  CheckKey(key);
  return Find(key) >= 0;
}

void ObjectDictionary::Remove(const Value& key) {
  CheckKey(key);
  const std::ptrdiff_t at = Find(key);
  // Removing an unknown key changes nothing and leaves running enumerators valid.
  if (at < 0) return;
  entries_.erase(entries_.begin() + at);
  ++version_;
}

void ObjectDictionary::Clear() {
  entries_.clear();
  ++version_;
}

// A copy of the keys at this moment, in entry order; later changes to the dictionary do not show
// in it.
std::shared_ptr<Object> ObjectDictionary::Keys() const {
  std::vector<Value> keys;
  for (const DictionaryEntry& e : entries_) keys.push_back(e.key);
  return std::make_shared<ObjectArray>(std::move(keys));
}

std::shared_ptr<Object> ObjectDictionary::Values() const {
  std::vector<Value> values;
  for (const DictionaryEntry& e : entries_) values.push_back(e.value);
  return std::make_shared<ObjectArray>(std::move(values));
}

std::shared_ptr<Object> ObjectDictionary::GetDictionaryEnumerator() const {
  // The enumerator shares ownership and so outlives the caller's reference. shared_from_this needs
  // the dictionary to be owned by a shared_ptr already.
  return std::make_shared<DictionaryEnumerator>(
      std::static_pointer_cast<const ObjectDictionary>(shared_from_this()));
}

bool ListEnumerator::MoveNext() {
  const auto count = static_cast<std::ptrdiff_t>(items_.size());
  if (position_ < count) ++position_;
  return position_ < count;
}

Value ListEnumerator::Current() const {
  if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
  if (position_ >= static_cast<std::ptrdiff_t>(items_.size())) throw InvalidOperationException("InvalidOperation_EnumEnded");
  return items_[static_cast<size_t>(position_)];
}

// An interface of the object's own wins; the array view is only the fallback.
std::shared_ptr<ICollection> AsCollection(const Value& object) {
  if (auto own = Own<ICollection>(object)) return own;
  return ArrayOf(object);
}

std::shared_ptr<IEnumerable> AsEnumerable(const Value& object) {
  if (auto own = Own<IEnumerable>(object)) return own;
  return ArrayOf(object);
}

std::shared_ptr<ICollection> NeedCollection(uint64_t handle) { return Need<ICollection>(handle, AsCollection); }
std::shared_ptr<IEnumerable> NeedEnumerable(uint64_t handle) { return Need<IEnumerable>(handle, AsEnumerable); }
// Dictionaries and enumerators have no array fallback: the object must implement the interface
// itself.
std::shared_ptr<IDictionary> NeedDictionary(uint64_t handle) { return Need<IDictionary>(handle, Own<IDictionary>); }
std::shared_ptr<IEnumerator> NeedEnumerator(uint64_t handle) { return Need<IEnumerator>(handle, Own<IEnumerator>); }
std::shared_ptr<IDictionaryEnumerator> NeedDictionaryEnumerator(uint64_t handle) {
  return Need<IDictionaryEnumerator>(handle, Own<IDictionaryEnumerator>);
}

// Never returns: the handle only decides which of the two exceptions is thrown.
void NoGenericInterface(uint64_t handle) {
  if (!HandleTable::Find(handle)) throw NullReferenceException();
  throw InvalidCastException();
}

Value CallOnHandle(uint64_t receiver, std::string_view name, const Arguments& args) {
  return CallByName(In<Object>(static_cast<Handle>(receiver)), name, args);
}

Value CallByName(const Value& target, std::string_view name, const Arguments& args) {
  if (!target) throw NullReferenceException();
  const Object& object = *target;
  const MemberInfo* member = nullptr;
  if (const auto* table = FindMemberTable(typeid(object))) {
    for (const MemberInfo& m : *table) {
      if (m.name != name) continue;
      // The search runs on after a match to catch this: two members of one name are refused even
      // when their parameter counts differ.
      if (member != nullptr) throw Exception("Arg_AmbiguousMatchException");
      member = &m;
    }
  }
  if (member == nullptr) throw NullReferenceException();
  const bool method = member->kind == MemberKind::Method;
  // A member that is not a method is read through its getter, so it accepts an empty argument list
  // only.
  const size_t wanted = method ? member->parameters.size() : 0;
  if (args.size() != wanted) throw ArgumentException("Arg_ParmCnt");
  for (size_t i = 0; i < wanted; ++i) {
    const TypeDesc& p = member->parameters[i];
    // A missing element is null, which only an object parameter takes as such.
    const bool accepted = args[i] ? p.isInstance(args[i].get()) : (p.isGeneralObject || p.tableType == p.type);
    if (!accepted) throw ArgumentException("Arg_ObjObjEx");
  }
  // Covers the member's own run alone. The checks above throw as themselves, while a failure
  // inside the member is wrapped and carries the original exception along.
  try {
    return method ? member->call(target, args) : member->get(target, {});
  } catch (...) {
    throw Exception("Arg_TargetInvocationException", std::current_exception());
  }
}

bool TruthResult(const Value& result) {
  if (!result) throw NullReferenceException();
  const auto* truth = dynamic_cast<const Boxed<Boolean>*>(result.get());
  if (truth == nullptr) throw InvalidCastException();
  return truth->value.value != 0;
}

// The box must hold exactly an int32_t: a number boxed as another type is refused, not converted.
int32_t Int32Result(const Value& result) {
  if (!result) throw NullReferenceException();
  const auto* number = dynamic_cast<const Boxed<int32_t>*>(result.get());
  if (number == nullptr) throw InvalidCastException();
  return number->value;
}

}  // namespace nelto::capi::values
