#include "ocr/ocr_file_util.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>
#include <vector>

#include "foundation/exception.h"
#include "foundation/file_descriptor_io.h"
#include "foundation/utf.h"

namespace nelto::ocr {

std::u16string OcrFileUtil::Join(std::u16string_view a, std::u16string_view b) {
  if (a.empty()) return std::u16string(b);
  if (a.back() == u'/' || (!b.empty() && b.front() == u'/')) return std::u16string(a) + std::u16string(b);
  return std::u16string(a) + u"/" + std::u16string(b);
}

std::u16string OcrFileUtil::Combine(std::u16string_view a, std::u16string_view b) {
  if ((!b.empty() && b.front() == u'/') || a.empty()) return std::u16string(b);
  return Join(a, b);
}

std::u16string OcrFileUtil::CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) ThrowIoError(errno, "");
    buffer.resize(buffer.size() * 2);
  }
  return FromUtf8(buffer.data());
}

std::u16string OcrFileUtil::ToFullPath(std::u16string_view path) {
  const std::u16string absolute =
      !path.empty() && path.front() == u'/' ? std::u16string(path) : Combine(CurrentDirectory(), path);
  std::vector<std::u16string_view> segments;
  std::u16string_view rest = absolute;
  while (!rest.empty()) {
    const size_t slash = rest.find(u'/');
    const std::u16string_view segment = rest.substr(0, slash);
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == u".") continue;
    if (segment == u"..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::u16string full;
  for (auto s : segments) {
    full += u'/';
    full += s;
  }
  // A trailing separator names the same folder; keep it, as callers join onto it.
  if (absolute.size() > 1 && absolute.back() == u'/') full += u'/';
  return full.empty() ? u"/" : full;
}

bool OcrFileUtil::FileExists(std::u16string_view path) {
  struct stat st;
  return !path.empty() && ::stat(ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OcrFileUtil::DirectoryExists(std::u16string_view path) {
  struct stat st;
  return !path.empty() && ::stat(ToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

constexpr std::array<char16_t, 5> kScrambleKey = {NELTO_SCRAMBLE_KEY};
static_assert(kScrambleKey.size() == 5, "the scramble key has five units");

constexpr const char* kLogFileName = "nelto_ocr_log.txt";

int Base64Value(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a' + 26;
  if (c >= u'0' && c <= u'9') return c - u'0' + 52;
  if (c == u'+') return 62;
  if (c == u'/') return 63;
  return -1;
}

bool IsBase64Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The white space that integer parsing allows around a number: tab to carriage
// return, and the blank.
bool IsNumberBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

std::u16string OcrFileUtil::DecodeBase64Text(std::u16string_view base64) {
  std::u16string compact;
  compact.reserve(base64.size());
  for (char16_t c : base64)
    if (!IsBase64Blank(c)) compact += c;
  const FormatException bad("Format_BadBase64Char");
  if (compact.size() % 4 != 0) throw bad;
  size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == u'=') ++padding;
  std::string bytes;
  bytes.reserve(compact.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < compact.size() - padding; ++i) {
    const int value = Base64Value(compact[i]);
    if (value < 0) throw bad;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      bytes += static_cast<char>((bits >> 16) & 0xFF);
      bytes += static_cast<char>((bits >> 8) & 0xFF);
      bytes += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  // With padding the last quantum holds 2 or 3 symbols.
  if (count == 2) {
    bytes += static_cast<char>((bits >> 4) & 0xFF);
  } else if (count == 3) {
    bytes += static_cast<char>((bits >> 10) & 0xFF);
    bytes += static_cast<char>((bits >> 2) & 0xFF);
  }
  return FromUtf8(bytes);
}

std::u16string OcrFileUtil::NewTempFilePath() {
  if (::mkdir("Temp", 0777) != 0 && errno != EEXIST) ThrowIoError(errno, "Temp");
  // A version-4 GUID from the kernel's random source: names must not be
  // guessable, since another local user could otherwise plant a file there.
  uint8_t guid[16];
  size_t filled = 0;
  while (filled < sizeof guid) {
    const ssize_t n = ::getrandom(guid + filled, sizeof guid - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIoError(errno, "");
    }
    filled += static_cast<size_t>(n);
  }
  guid[6] = static_cast<uint8_t>((guid[6] & 0x0F) | 0x40);
  guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string name;
  for (uint8_t b : guid) {
    name += kHex[b >> 4];
    name += kHex[b & 0x0F];
  }
  name += u".tmp";
  return Combine(u"Temp", name);
}

void OcrFileUtil::AppendLog(std::u16string_view line) {
  // O_NOFOLLOW: a symbolic link planted under the log's name must not redirect
  // the appended text into another file.
  const int fd = ::open(kLogFileName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) ThrowIoError(errno, kLogFileName);
  std::string bytes = ToUtf8(line);
  bytes += '\n';
  try {
    WriteFully(fd, bytes.data(), bytes.size(), kLogFileName);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void OcrFileUtil::TryAppendLog(std::u16string_view line) noexcept {
  try {
    AppendLog(line);
  } catch (...) {
  }
}

std::u16string OcrFileUtil::ScrambledFileNameOf(std::u16string_view path) {
  const size_t slash = path.rfind(u'/');
  return ScrambleFileName(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string OcrFileUtil::ScrambleFileName(std::u16string_view name) {
  std::u16string scrambled(name.size(), u'\0');
  for (size_t i = 0; i < name.size(); ++i) scrambled[i] = static_cast<char16_t>(name[i] ^ kScrambleKey[i % 5]);
  return scrambled;
}

std::optional<int32_t> OcrFileUtil::TryParseInt32(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsNumberBlank(text[begin])) ++begin;
  while (end > begin && IsNumberBlank(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) negative = text[begin++] == u'-';
  if (begin == end) return std::nullopt;
  int64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace nelto::ocr
