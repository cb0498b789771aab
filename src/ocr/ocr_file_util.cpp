#include "ocr/ocr_file_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "foundation/exception.h"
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

}  // namespace nelto::ocr
