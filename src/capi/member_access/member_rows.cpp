#include "capi/member_access/member_rows.h"

#include <bit>
#include <cstring>

#include "capi/marshal.h"
#include "foundation/date_time.h"
#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::capi {

HostText::HostText(const Value& value) {
  const auto* text = dynamic_cast<const String*>(value.get());
  if (text == nullptr) throw InvalidCastException();
  const std::u16string& units = text->value;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    units_.push_back(static_cast<NeltoChar>(c));
  }
}

FailureSlot::~FailureSlot() {
  if (text_ != nullptr) AllocatedList::Free(text_);
}

void FailureSlot::Check() {
  if (text_ == nullptr) return;
  std::string text(text_);
  AllocatedList::Free(text_);
  text_ = nullptr;
  throw MemberFailure(std::move(text));
}

Value TakeHandle(Handle handle) {
  Value object = HandleTable::Find(handle);
  HandleTable::Free(handle);
  return object;
}

Value TakeText(char* block) {
  if (block == nullptr) return Value();
  std::u16string text = Utf8ToUtf16(block);
  AllocatedList::Free(block);
  return Box(std::move(text));
}

Value TakeObjects(const IntPtrArray& array) {
  // The all-zero record is how the exports hand out a missing array.
  std::vector<std::shared_ptr<Object>> items;
  if (array.count <= 0) return Value();
  const auto count = static_cast<size_t>(array.count);
  const intptr_t* handles = array.data;
  void* block = nullptr;
  if (count > 10) {
    block = reinterpret_cast<void*>(array.data[0]);
    handles = static_cast<const intptr_t*>(block);
  }
  for (size_t i = 0; i < count; ++i) items.push_back(TakeHandle(handles[i]));
  if (block != nullptr) AllocatedList::Free(block);
  return std::make_shared<ObjectArray>(std::move(items));
}

Value TakeBytes(const IntPtrArray& array) {
  ByteArray bytes;
  auto* block = reinterpret_cast<uint8_t*>(array.data[0]);
  if (array.count > 0 && block != nullptr) bytes.assign(block, block + array.count);
  if (block != nullptr) AllocatedList::Free(block);
  return Box(std::move(bytes));
}

Value TextValue(std::u16string_view text) { return Box(std::u16string(text)); }

const std::u16string& TextOfValue(const Value& value) {
  const auto* text = dynamic_cast<const String*>(value.get());
  if (text == nullptr) throw InvalidCastException();
  return text->value;
}

Value ReferenceEquals(const Value& self, const Arguments& args) { return Box(args.at(0).get() == self.get()); }

Value ReferenceHash(const Value& self, const Arguments&) {
  // Identity: the object's address, folded to 32 bits.
  const auto address = reinterpret_cast<uintptr_t>(self.get());
  return Box(static_cast<int32_t>(static_cast<uint32_t>(address) ^ static_cast<uint32_t>(address >> 32)));
}

int32_t HashOfValue(int32_t value) { return value; }
int32_t HashOfValue(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) ^ static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}
int32_t HashOfValue(uint32_t value) { return static_cast<int32_t>(value); }
int32_t HashOfValue(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32)); }
int32_t HashOfValue(float value) {
  // Both zeros and every NaN share a code, as they compare.
  if (value == 0.0f) return 0;
  if (value != value) return 0x7FC00000;
  return static_cast<int32_t>(std::bit_cast<uint32_t>(value));
}
int32_t HashOfValue(const DateTime& value) { return HashOfValue(value.ticks); }

}  // namespace nelto::capi
