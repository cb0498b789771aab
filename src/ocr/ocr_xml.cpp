/*
 * Parses XML from a file, UTF-16 text or raw bytes into a pugixml document, and reads element text
 * back out as UTF-16. The three loaders share one set of parse options and one result check, so
 * malformed input throws whichever way it arrives. Text is gathered as UTF-8 by a walk over the
 * subtree and converted once at the end.
 */
#include "ocr/ocr_xml.h"

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::ocr {

namespace {

// Declaration, comment, document-type and processing-instruction nodes are kept
// so that a document's top-level nodes can be counted as written.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_doctype | pugi::parse_pi;

void Check(const pugi::xml_parse_result& result) {
  if (!result) {
    throw FormatException(std::string("Xml_ParseError, ") + result.description() + " at offset " +
                          std::to_string(result.offset));
  }
}

// Walks the subtree without recursion: a hostile file may nest elements deeply.
void AppendText(const pugi::xml_node& root, std::string& out) {
  // Visits nodes in document order: for an element holding "x", a child holding "y", then "z", it
  // descends for "y", climbs back to the child and steps on to "z", giving "xyz".
  pugi::xml_node node = root.first_child();
  while (node && node != root) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node != root) node = node.next_sibling();
  }
}

}  // namespace

void LoadXmlFile(pugi::xml_document& document, std::u16string_view path) {
  const std::string narrow = ToUtf8(path);
  const pugi::xml_parse_result result = document.load_file(narrow.c_str(), kParseOptions);
  // Tested before Check, which would report a file that cannot be opened as a FormatException.
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
    throw FileNotFoundException("IO_FileNotFound_FileName, " + narrow);
  Check(result);
}

void LoadXmlText(pugi::xml_document& document, std::u16string_view text) {
  const std::string utf8 = ToUtf8(text);
  Check(document.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8));
}

void LoadXmlBytes(pugi::xml_document& document, const void* data, size_t size) {
  // No encoding is passed, so pugixml detects it from the bytes.
  Check(document.load_buffer(data, size, kParseOptions));
}

std::u16string InnerText(const pugi::xml_node& node) {
  std::string text;
  AppendText(node, text);
  return FromUtf8(text);
}

std::optional<std::u16string> ChildText(const pugi::xml_node& parent, const char* name) {
  const pugi::xml_node child = parent.child(name);
  if (!child) return std::nullopt;
  // A child that is present but empty gives an empty string, not nullopt.
  return InnerText(child);
}

}  // namespace nelto::ocr
