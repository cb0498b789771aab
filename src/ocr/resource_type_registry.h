// The names of the resource types as data.xml writes them, both ways.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ocr/ocr_exception.h"
#include "ocr/resource.h"

namespace nelto::ocr {

class ResourceTypeRegistry {
 public:
  static const ResourceTypeRegistry& Instance();

  // The registered values of an enumeration, in registration order. Only
  // ResourceType is registered here; asking for any other enumeration fails.
  template <class E>
  std::vector<E> Values() const {
    if constexpr (std::is_same_v<E, ResourceType>) {
      std::vector<ResourceType> values;
      for (const auto& [value, name] : entries_) values.push_back(value);
      return values;
    } else {
      throw OcrException("Unknow type. Use ResourceType or DrFontStyle only.");
    }
  }

  std::optional<std::u16string> NameOf(ResourceType value) const;
  std::optional<ResourceType> ValueOf(const std::u16string& name) const;

 private:
  ResourceTypeRegistry();
  std::vector<std::pair<ResourceType, std::u16string>> entries_;
};

}  // namespace nelto::ocr
