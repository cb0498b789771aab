#include "decode_config.h"

namespace nelto::recogniser {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

DecodeConfig DecodeConfig::parse(std::string_view text) {
  DecodeConfig config;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // The template is stored with CR LF; the library converts it, but a
    // configuration written by hand may still carry the CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t keyEnd = 0;
    while (keyEnd < line.size() && !isBlank(line[keyEnd])) ++keyEnd;
    std::size_t valueStart = keyEnd;
    while (valueStart < line.size() && isBlank(line[valueStart])) ++valueStart;
    if (keyEnd == 0) continue;  // a line of blanks only
    config.entries_.emplace_back(std::string(line.substr(0, keyEnd)), std::string(line.substr(valueStart)));
  }
  return config;
}

const std::string* DecodeConfig::find(std::string_view key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

std::string DecodeConfig::valueOr(std::string_view key, std::string_view fallback) const {
  const std::string* v = find(key);
  return v ? *v : std::string(fallback);
}

std::string joinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (out.back() != '/' && (name.empty() || name.front() != '/')) out += '/';
  out += name;
  return out;
}

}  // namespace nelto::recogniser
