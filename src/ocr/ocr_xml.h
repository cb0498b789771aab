// Reading the OCR road's XML documents (ocr.xml, the override text, data.xml).
// No DTD and no external entities: pugixml processes neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace nelto::ocr {

// Parses a file, or fails with the XML reader's own error.
void LoadXmlFile(pugi::xml_document& document, std::u16string_view path);
void LoadXmlText(pugi::xml_document& document, std::u16string_view text);
void LoadXmlBytes(pugi::xml_document& document, const void* data, size_t size);

// All descendant text of an element, concatenated.
std::u16string InnerText(const pugi::xml_node& node);
// InnerText of the first child element with that name, nullopt when there is none.
std::optional<std::u16string> ChildText(const pugi::xml_node& parent, const char* name);

}  // namespace nelto::ocr
