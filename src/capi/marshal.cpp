#include "capi/marshal.h"

#include <cstring>
#include <iterator>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::capi {

static_assert(sizeof(NeltoChar) == 4, "host strings are UTF-32 units on this platform");

std::u16string PtrToString(const NeltoChar* text) {
  if (text == nullptr) return {};
  return Utf32ToUtf16(reinterpret_cast<const char32_t*>(text));
}

std::u16string_view PtrToStringView(const NeltoChar* text, ShortHostText& buffer) {
  const std::u32string_view units = Utf32View(reinterpret_cast<const char32_t*>(text));
  // Below the surrogates every unit is its own UTF-16 unit; anything else (a
  // pair, a surrogate, no character), or a longer text, takes the full
  // conversion.
  if (units.size() <= std::size(buffer.units) && NarrowBelowSurrogates(units, buffer.units) == units.size())
    return {buffer.units, units.size()};
  buffer.spill = Utf32ToUtf16(units);
  return buffer.spill;
}

char* Utf8ToPtr(std::string_view utf8) {
  auto* block = static_cast<char*>(AllocatedList::Allocate(utf8.size() + 1));
  std::memcpy(block, utf8.data(), utf8.size());
  block[utf8.size()] = '\0';
  return block;
}

char* StringToPtr(std::u16string_view text) {
  // Straight into the block the host receives.
  const size_t n = Utf16ToUtf8Length(text);
  auto* block = static_cast<char*>(AllocatedList::Allocate(n + 1));
  Utf16ToUtf8Into(text, block);
  block[n] = '\0';
  return block;
}

void* ByteArrayToPtr(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  void* block = AllocatedList::Allocate(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

namespace {

IntPtrArray Zero() {
  IntPtrArray a;
  std::memset(&a, 0, sizeof a);
  return a;
}

int32_t CheckedCount(size_t n) {
  if (n > static_cast<size_t>(INT32_MAX)) throw OverflowException();
  return static_cast<int32_t>(n);
}

// A listed block for n bytes; no bytes still get one, holding a zero.
uint8_t* NewBlock(size_t n) {
  auto* block = static_cast<uint8_t*>(AllocatedList::Allocate(n == 0 ? 1 : n));
  if (n == 0) *block = 0;
  return block;
}

void* CopyBlock(const void* data, size_t n) {
  uint8_t* block = NewBlock(n);
  if (n != 0) std::memcpy(block, data, n);
  return block;
}

}  // namespace

IntPtrArray GetIntPtrArray(const std::vector<std::shared_ptr<Object>>* objects) {
  IntPtrArray a = Zero();
  if (objects == nullptr) return a;
  a.count = CheckedCount(objects->size());
  std::vector<intptr_t> handles;
  handles.reserve(objects->size());
  for (const auto& o : *objects) handles.push_back(HandleTable::Register(o));
  if (handles.size() <= 10) {
    for (size_t i = 0; i < handles.size(); ++i) a.data[i] = handles[i];
  } else {
    a.data[0] = reinterpret_cast<intptr_t>(CopyBlock(handles.data(), handles.size() * sizeof(intptr_t)));
  }
  return a;
}

IntPtrArray GetIntPtrArray(const std::vector<std::u16string>* strings) {
  IntPtrArray a = Zero();
  if (strings == nullptr) return a;
  a.count = CheckedCount(strings->size());
  std::vector<intptr_t> addresses;
  addresses.reserve(strings->size());
  for (const auto& s : *strings) addresses.push_back(reinterpret_cast<intptr_t>(StringToPtr(s)));
  a.data[0] = reinterpret_cast<intptr_t>(CopyBlock(addresses.data(), addresses.size() * sizeof(intptr_t)));
  return a;
}

IntPtrArray GetIntPtrArray(const std::vector<uint8_t>* bytes) {
  IntPtrArray a = Zero();
  if (bytes == nullptr) return a;
  a.count = CheckedCount(bytes->size());
  a.data[0] = reinterpret_cast<intptr_t>(CopyBlock(bytes->data(), bytes->size()));
  return a;
}

IntPtrArray GetIntPtrArray(const TextEncoding& encoding, const NeltoChar* text) {
  IntPtrArray a = Zero();
  encoding.EncodeHostText(Utf32View(reinterpret_cast<const char32_t*>(text)), [&a](size_t count) {
    a.count = CheckedCount(count);
    uint8_t* block = NewBlock(count);
    a.data[0] = reinterpret_cast<intptr_t>(block);
    return block;
  });
  return a;
}

IntPtrArray GetIntPtrArray(Stream* stream) {
  IntPtrArray a = Zero();
  if (stream == nullptr) return a;
  const int64_t length = stream->Length();
  if (length <= 0) return a;
  if (length > INT32_MAX) throw OverflowException();
  stream->SetPosition(0);
  // One read of the whole length; bytes a short read does not deliver stay zero.
  std::vector<uint8_t> buffer(static_cast<size_t>(length), 0);
  stream->Read(buffer);
  a.count = static_cast<int32_t>(length);
  a.data[0] = reinterpret_cast<intptr_t>(CopyBlock(buffer.data(), buffer.size()));
  return a;
}

std::vector<std::shared_ptr<Object>> PtrToObjectArray(const NeltoHandle* handles, int32_t count,
                                                      std::string_view paramName) {
  if (count < 0) throw OverflowException("Arg_OverflowException");
  if (handles == nullptr && count > 0) throw ArgumentNullException(paramName);
  std::vector<std::shared_ptr<Object>> out;
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    NeltoHandle h;
    std::memcpy(&h, reinterpret_cast<const uint8_t*>(handles) + 8 * static_cast<size_t>(i), sizeof h);
    out.push_back(HandleTable::Find(h));
  }
  return out;
}

}  // namespace nelto::capi
