#include "file_name_scramble.h"

#include "utf8_text.h"

namespace nelto::recogniser {

namespace {
constexpr char16_t kScrambleKey[5] = {NELTO_SCRAMBLE_KEY};
}  // namespace

std::u16string scrambleFileName(std::u16string_view name) {
  std::u16string out(name.size(), u'\0');
  for (std::size_t i = 0; i < name.size(); ++i)
    out[i] = static_cast<char16_t>(name[i] ^ kScrambleKey[i % 5]);
  return out;
}

std::string_view fileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool scrambledNameMatches(std::string_view imagePath, std::string_view scrambledUtf8) {
  const auto name = utf8ToUtf16(fileNamePart(imagePath));
  const auto scrambled = utf8ToUtf16(scrambledUtf8);
  if (!name || !scrambled || name->empty()) return false;
  return scrambleFileName(*name) == *scrambled;
}

}  // namespace nelto::recogniser
