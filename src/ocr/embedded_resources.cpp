/*
 * Looks resources up in a table linked into the library; Get and GetText both build on Find, so
 * they share its matching rule.
 */
#include "ocr/embedded_resources.h"

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::ocr::detail {

// Written by the generated assembler file: name, data and size per resource,
// ended by an all-zero entry.
struct EmbeddedResourceEntry {
  // The order and widths of these fields are a contract with the generated table. A null name
  // marks the end.
  const char* name;
  const uint8_t* data;
  uint64_t size;
};

}  // namespace nelto::ocr::detail

// C linkage keeps the symbol name unmangled, so that it matches the assembler file. The array's
// length is unknown here.
extern "C" const nelto::ocr::detail::EmbeddedResourceEntry nelto_embedded_resources[];

namespace nelto::ocr {

std::optional<std::span<const uint8_t>> EmbeddedResources::Find(std::string_view name) {
  // An exact, case-sensitive linear search; with duplicate names the first entry wins.
  for (const detail::EmbeddedResourceEntry* entry = nelto_embedded_resources; entry->name; ++entry)
    if (name == entry->name) return std::span<const uint8_t>(entry->data, static_cast<size_t>(entry->size));
  return std::nullopt;
}

std::span<const uint8_t> EmbeddedResources::Get(std::string_view name) {
  const auto found = Find(name);
  if (!found) throw InvalidOperationException("The library carries no resource \"" + std::string(name) + "\".");
  return *found;
}

std::u16string EmbeddedResources::GetText(std::string_view name) {
  const std::span<const uint8_t> bytes = Get(name);
  return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace nelto::ocr
