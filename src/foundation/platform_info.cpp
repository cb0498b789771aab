#include "foundation/platform_info.h"

#include <sys/stat.h>

namespace nelto {

namespace {

[[maybe_unused]] bool DirectoryExists(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PlatformKind PlatformInfo::GetKind() {
#if defined(_WIN32)
  return PlatformKind::Windows;
#elif defined(__APPLE__)
  return PlatformKind::MacOS;
#elif defined(__linux__)
  return PlatformKind::Linux;
#else
  // Another Unix: a macOS-like layout is taken as macOS.
  if (DirectoryExists("/Library") && DirectoryExists("/Applications")) return PlatformKind::MacOS;
  return PlatformKind::Linux;
#endif
}

bool PlatformInfo::IsUnixLike() { return GetKind() != PlatformKind::Windows; }

}  // namespace nelto
