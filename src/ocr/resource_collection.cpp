/*
 * Builds a tree of in-memory resources from a zip package. Load reads the stream whole, opens it
 * as an archive, parses its index and makes one resource per index element, calling itself for
 * elements that are packages too. One byte budget is passed by reference through the whole
 * recursion, so nested packages draw on the same allowance as the outermost one. A failure at any
 * level discards what that level had built and is rethrown wrapped in a ResourceException.
 */
#include "ocr/resource_collection.h"

#include <pugixml.hpp>

#include "foundation/utf.h"
#include "ocr/image_input.h"
#include "ocr/ocr_xml.h"
#include "ocr/resource_type_registry.h"
#include "ocr/zip_archive.h"
#include "ocr/zip_stream_resource.h"

namespace nelto::ocr {

namespace {

constexpr const char* kNotCorrect = "Resource file is not correct.";

// A nested package is itself read as a package. A zip archive can contain
// itself (a zip quine), so the nesting is capped well above any real package.
constexpr int kMaxDepth = 16;

std::u16string RequiredAttribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute)
    throw NullReferenceException(std::string("The element \"") + node.name() + "\" has no \"" + name + "\" attribute.");
  return FromUtf8(attribute.value());
}

// The comparison is exact, case included. An unregistered name falls back to ResourceCollection,
// so Load then opens that entry as a package and fails if it is not one.
ResourceType TypeNamed(const std::u16string& text) {
  const ResourceTypeRegistry& registry = ResourceTypeRegistry::Instance();
  for (ResourceType value : registry.Values<ResourceType>())
    if (registry.NameOf(value) == text) return value;
  return ResourceType::ResourceCollection;
}

// Reads an entry whole and charges it to the load's budget.
std::vector<uint8_t> ReadCharged(const ZipArchive& archive, uint64_t index, uint64_t& budget) {
  // The remaining budget is also the read limit, so the result is never larger than budget and the
  // subtraction below cannot wrap around.
  std::vector<uint8_t> bytes = archive.Read(index, budget);
  budget -= bytes.size();
  return bytes;
}

std::vector<uint8_t> ReadIndex(const ZipArchive& archive, uint64_t& budget) {
  try {
    // A missing entry, a damaged one and one over the budget all end in the same message; the
    // inner exception tells them apart.
    return ReadCharged(archive, archive.Find("data.xml"), budget);
  } catch (...) {
    throw ResourceException("Can't find \"data.xml\" file in resources.", std::current_exception());
  }
}

}  // namespace

ResourceCollection::ResourceCollection(std::u16string name, std::shared_ptr<Stream> stream,
                                       std::vector<std::shared_ptr<Resource>> resources)
    : name_(std::move(name)), stream_(std::move(stream)), resources_(std::move(resources)) {}

std::shared_ptr<ResourceCollection> ResourceCollection::Load(std::shared_ptr<Stream> stream) {
  uint64_t budget = kMaxTotalBytes;
  return Load(std::move(stream), 0, budget);
}

std::shared_ptr<ResourceCollection> ResourceCollection::Load(std::shared_ptr<Stream> stream, int depth,
                                                             uint64_t& budget) {
  try {
    // Thrown inside the try, so a null stream also reaches the caller as a ResourceException.
    if (!stream) throw ArgumentNullException("stream");
    // The outermost package has depth 0, so 17 levels (0 to 16) load and the next one fails.
    if (depth > kMaxDepth) throw InvalidOperationException("The resource packages are nested too deeply.");
    const std::vector<uint8_t> bytes = ImageInput::ReadAll(*stream);
    // The archive only views bytes, so bytes is declared first and destroyed last.
    const ZipArchive archive(bytes);

    pugi::xml_document document;
    {
      // The parsed document holds its own copy of the text, so the index bytes are released at the
      // end of this block, before the entries are read.
      const std::vector<uint8_t> index = ReadIndex(archive, budget);
      try {
        LoadXmlBytes(document, index.data(), index.size());
      } catch (...) {
        throw ResourceException("Can't find \"data.xml\" file in resources.", std::current_exception());
      }
    }

    // The index is the declaration followed by the root element, nothing else
    // at the top level.
    size_t topLevel = 0;
    pugi::xml_node second;
    // Whitespace between top-level nodes produces no node and does not count. A comment between
    // the declaration and the root makes the count 3, and a missing declaration makes it 1; both
    // are refused.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
      if (++topLevel == 2) second = node;
    if (topLevel != 2 || second.type() != pugi::node_element || std::string_view(second.name()) != "resourcecollection")
      throw Exception("Resource main file not correct.");

    std::u16string name = RequiredAttribute(second, "name");
    std::vector<std::shared_ptr<Resource>> resources;
    for (pugi::xml_node node = second.first_child(); node; node = node.next_sibling()) {
      if (node.type() != pugi::node_element) continue;  // text and comments carry no attributes
      // The element's own name is not looked at; name, type and filename are required of every
      // child element, and one missing attribute fails the whole load.
      std::u16string resourceName = RequiredAttribute(node, "name");
      const std::u16string typeText = RequiredAttribute(node, "type");
      const std::u16string fileName = RequiredAttribute(node, "filename");
      const pugi::xml_attribute versionAttribute = node.attribute("version");
      std::u16string version = versionAttribute ? FromUtf8(versionAttribute.value()) : u"";

      // Charged per element, not per entry: two elements naming the same 10 MiB entry take 20 MiB
      // from the budget and hold separate copies.
      auto entry = std::make_shared<MemoryStream>(ReadCharged(archive, archive.Find(ToUtf8(fileName)), budget));
      switch (TypeNamed(typeText)) {
        case ResourceType::ResourceCollection: {
          // The nested package's own root name gives way to the name that describes it here.
          std::shared_ptr<ResourceCollection> nested = Load(entry, depth + 1, budget);
          // The new collection shares the resource objects of the nested one, which is then
          // dropped; only the pointers are copied.
          resources.push_back(std::make_shared<ResourceCollection>(std::move(resourceName), entry, nested->resources_));
          break;
        }
        case ResourceType::ZipStream:
          resources.push_back(std::make_shared<ZipStreamResource>(std::move(resourceName), entry, std::move(version)));
          break;
        case ResourceType::BinaryStream:
          resources.push_back(std::make_shared<BinaryStreamResource>(std::move(resourceName), entry));
          break;
      }
    }
    return std::make_shared<ResourceCollection>(std::move(name), std::move(stream), std::move(resources));
  } catch (...) {
    // Each level adds a wrapper: a failure inside a package nested once arrives under two of these
    // exceptions, so the cause has to be sought down the inner chain.
    throw ResourceException(kNotCorrect, std::current_exception());
  }
}

std::shared_ptr<Resource> ResourceCollection::Get(const std::u16string& name) const {
  // Looks at this level only; resources inside a nested collection have to be asked of that
  // collection.
  for (const auto& resource : resources_)
    if (resource->Name() == name) return resource;
  throw ArgumentException("Can't find resource \"" + ToUtf8(name) + "\"", "name");
}

}  // namespace nelto::ocr
