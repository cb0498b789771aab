// The resources embedded in the library at build time, looked up by name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nelto::ocr {

class EmbeddedResources {
 public:
  // The bytes of the named resource, or nullopt when the library carries none
  // of that name. The bytes live as long as the library.
  static std::optional<std::span<const uint8_t>> Find(std::string_view name);
  // As Find, but an absent resource fails with an InvalidOperationException.
  static std::span<const uint8_t> Get(std::string_view name);
  // The resource read whole as UTF-8 text.
  static std::u16string GetText(std::string_view name);
};

}  // namespace nelto::ocr
