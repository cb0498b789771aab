// Build-time packer of the library's resource packages: a zip archive with a
// "data.xml" index and one entry per resource. A zip-stream resource is itself
// a zip archive of the given files, its entries encrypted with the built-in
// archive password (traditional PKWARE); a binary resource is one file as is.
//
//   nelto_resource_packer OUTPUT COLLECTION RESOURCE...
//   RESOURCE: NAME:ZipStream[:VERSION]=FILE[,FILE...]  or  NAME:BinaryStream=FILE
//
// The password comes from the generated header that the library also uses, so
// it never appears on a command line or in the build log.
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "nelto_archive_password.h"

namespace {

// One parsed RESOURCE argument. After parsing, the name is not empty, type is one of the two
// accepted words, version is empty when none was given, and files has at least one element,
// exactly one for a BinaryStream.
struct ResourceArgument {
  std::string name;
  std::string type;
  std::string version;
  std::vector<std::string> files;
};

// "a/b.bin" gives "b.bin"; a path without a slash comes back unchanged.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps empty parts and returns at least one: "a,,b" gives "a", "", "b", and an empty text gives
// one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// "m:ZipStream:2=x/a.bin,b.bin" gives name m, type ZipStream, version 2 and the files x/a.bin and
// b.bin. Throws on malformed text, which main reports.
ResourceArgument ParseResourceArgument(const std::string& text) {
  // The first '=' divides the argument, so a file path may contain another one but the name may
  // not.
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw std::runtime_error("resource without '=': " + text);
  const std::vector<std::string> head = Split(text.substr(0, equals), ':');
  if (head.size() < 2 || head.size() > 3 || head[0].empty()) throw std::runtime_error("bad resource: " + text);
  ResourceArgument resource{head[0], head[1], head.size() == 3 ? head[2] : "", Split(text.substr(equals + 1), ',')};
  if (resource.type != "ZipStream" && resource.type != "BinaryStream") throw std::runtime_error("bad type: " + resource.type);
  // Split returns at least one part, so this rejects only lists of two or more files.
  if (resource.type == "BinaryStream" && resource.files.size() != 1) throw std::runtime_error("one file per binary resource");
  return resource;
}

// Throws when the file cannot be opened. An empty file gives an empty vector, which AddEntry
// accepts.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects six bits per character and emits three bytes for every four characters. "TWFu" has the
// values 19, 22, 5, 46, which join to 0x4D616E, the bytes of "Man".
std::string DecodeBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.empty() || text.size() % 4 != 0) throw std::runtime_error("the archive password setting is not Base64");
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Padding ends the loop; count then tells how many characters of the last group carried data.
    if (c == '=') break;
    const int v = value(c);
    if (v < 0) throw std::runtime_error("the archive password setting is not Base64");
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      // The cast keeps only the low eight bits, so no masking is needed after the shifts.
      bytes += static_cast<char>(bits >> 16);
      bytes += static_cast<char>(bits >> 8);
      bytes += static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  // Two characters hold 12 bits, of which the lowest 4 are filler: "TQ==" gives 1232, and 1232 >>
  // 4 is 77, 'M'.
  if (count == 2) bytes += static_cast<char>(bits >> 4);
  // Three characters hold 18 bits, the lowest 2 being filler, so the two bytes start at bits 10
  // and 2.
  if (count == 3) {
    bytes += static_cast<char>(bits >> 10);
    bytes += static_cast<char>(bits >> 2);
  }
  return bytes;
}

// Takes the reason from the archive's own error state, so call it right after the libzip call that
// failed.
[[noreturn]] void Fail(zip_t* archive, const std::string& what) {
  throw std::runtime_error(what + ": " + zip_strerror(archive));
}

// Adds a copy of the bytes; libzip frees its copy when the archive is written.
zip_int64_t AddEntry(zip_t* archive, const std::string& name, const std::vector<uint8_t>& bytes) {
  // malloc(0) may return null, which would look like lack of memory, so an empty entry still asks
  // for one byte. It must be malloc because libzip releases the buffer with free.
  void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
  if (!copy) throw std::bad_alloc();
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  // The final 1 hands the copy over to the source; from here on, freeing the source frees the copy
  // too.
  zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
  if (!source) {
    std::free(copy);
    Fail(archive, "cannot make a source for " + name);
  }
  // On success the archive owns the source. With ZIP_FL_OVERWRITE a later entry of the same name
  // replaces the earlier one, so files packed together need distinct base names.
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A failed add leaves the source with the caller.
    zip_source_free(source);
    Fail(archive, "cannot add " + name);
  }
  return index;
}

// A zip archive of the files, built in memory, every entry encrypted.
std::vector<uint8_t> EncryptedArchive(const std::vector<std::string>& files, const std::string& password) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw std::runtime_error("cannot make an archive buffer");
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer);
    throw std::runtime_error(std::string("cannot open an archive buffer: ") + zip_error_strerror(&error));
  }
  // The archive took over the buffer when it was opened, and zip_close drops that reference. This
  // extra one keeps the buffer alive so the finished bytes can be read back, and every path after
  // the close must release it.
  zip_source_keep(buffer);
  for (const std::string& file : files) {
    const zip_int64_t index = AddEntry(archive, BaseName(file), ReadFile(file));
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0)
      Fail(archive, "cannot compress " + file);
    // No zip_file_set_mtime on an encrypted entry: libzip 1.7.3 then writes it unencrypted.
    if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
      Fail(archive, "cannot encrypt " + file);
  }
  // libzip does the compressing, encrypting and writing here, not in the calls above. A failed
  // close leaves the archive open, so its error text is copied first and the archive then
  // discarded.
  if (zip_close(archive) != 0) {
    const std::string text = zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(buffer);
    throw std::runtime_error("cannot write an inner archive: " + text);
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  std::vector<uint8_t> bytes;
  // Only after the close does the buffer hold the finished archive, so its size is asked for here.
  if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
    zip_source_free(buffer);
    throw std::runtime_error("cannot read an inner archive back");
  }
  bytes.resize(static_cast<size_t>(stat.size));
  const zip_int64_t n = zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (n < 0 || static_cast<size_t>(n) != bytes.size()) throw std::runtime_error("short inner archive");
  return bytes;
}

// For values placed between double quotes; a single quote passes unchanged. Working character by
// character means the ampersands it adds are not escaped again.
std::string EscapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Writes to a ".partial" file beside the output and renames it at the end, so a failure on the way
// leaves an existing output as it was.
void Pack(const std::string& output, const std::string& collection, const std::vector<ResourceArgument>& resources) {
  const std::string password = DecodeBase64(kNeltoArchivePasswordBase64);
  const std::string partial = output + ".partial";
  std::remove(partial.c_str());
  int code = 0;
  zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create " + partial);

  // The index: the declaration, then the root element, nothing else at the top.
  std::string index = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resourcecollection name=\"" +
                      EscapeAttribute(collection) + "\">\n";
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  for (const ResourceArgument& resource : resources) {
    const bool zipped = resource.type == "ZipStream";
    // A zip resource named m becomes the entry m.zip, whereas a binary one keeps its file's base
    // name, whatever the resource is called.
    const std::string entry = zipped ? resource.name + ".zip" : BaseName(resource.files.front());
    // The type goes in unescaped because parsing admits only the two fixed words.
    index += "  <resource name=\"" + EscapeAttribute(resource.name) + "\" type=\"" + resource.type + "\"";
    if (!resource.version.empty()) index += " version=\"" + EscapeAttribute(resource.version) + "\"";
    index += " filename=\"" + EscapeAttribute(entry) + "\" />\n";
    entries.emplace_back(entry, zipped ? EncryptedArchive(resource.files, password) : ReadFile(resource.files.front()));
  }
  index += "</resourcecollection>\n";
  // The index is complete only after the loop, yet it goes in front so that data.xml is the first
  // entry of the package.
  entries.insert(entries.begin(), {"data.xml", std::vector<uint8_t>(index.begin(), index.end())});

  for (const auto& [name, bytes] : entries) {
    const zip_int64_t i = AddEntry(archive, name, bytes);
    // The inner archives are compressed already.
    const bool store = name != "data.xml";
    // Everything but the index is stored as is, binary resources included. Level 0 asks for the
    // method's default level.
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(i), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
      Fail(archive, "cannot set the compression of " + name);
    // A fixed time (1980-01-01) keeps the outer package the same from build to build.
    if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(i), 315532800, 0) != 0)
      Fail(archive, "cannot set the time of " + name);
  }
  // The partial file gets its contents here, so it must succeed before the rename.
  if (zip_close(archive) != 0) {
    const std::string text = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("cannot write " + partial + ": " + text);
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) throw std::runtime_error("cannot rename to " + output);
}

}  // namespace

// Returns 0 when the package is written, 1 when parsing or packing throws, and 2 for too few
// arguments; at least one resource is required.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT COLLECTION NAME:TYPE[:VERSION]=FILE[,FILE...]...\n", argv[0]);
    return 2;
  }
  try {
    std::vector<ResourceArgument> resources;
    // Parses every argument before Pack runs, so a malformed one stops the program before any file
    // is touched.
    for (int i = 3; i < argc; ++i) resources.push_back(ParseResourceArgument(argv[i]));
    Pack(argv[1], argv[2], resources);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "nelto_resource_packer: %s\n", failure.what());
    return 1;
  }
  return 0;
}
