/*
 * Keeps a fixed list of resource types and their names and searches it in either direction,
 * comparing names exactly.
 */
#include "ocr/resource_type_registry.h"

namespace nelto::ocr {

ResourceTypeRegistry::ResourceTypeRegistry()
    : entries_{{ResourceType::ResourceCollection, u"ResourceCollection"},
               {ResourceType::ZipStream, u"ZipStream"},
               {ResourceType::BinaryStream, u"BinaryStream"}} {}

const ResourceTypeRegistry& ResourceTypeRegistry::Instance() {
  // Built on the first call; C++ makes that initialisation thread-safe, and the const list needs
  // no lock afterwards.
  static const ResourceTypeRegistry instance;
  return instance;
}

std::optional<std::u16string> ResourceTypeRegistry::NameOf(ResourceType value) const {
  for (const auto& [v, name] : entries_)
    if (v == value) return name;
  return std::nullopt;
}

std::optional<ResourceType> ResourceTypeRegistry::ValueOf(const std::u16string& name) const {
  for (const auto& [value, n] : entries_)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace nelto::ocr
