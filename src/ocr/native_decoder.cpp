#include "ocr/native_decoder.h"

#include <dlfcn.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

namespace {

// The documented flags value 10 is RTLD_NOW | RTLD_DEEPBIND under glibc: the
// recogniser binds to its own copies of the libraries it brings. The address
// sanitizer aborts on RTLD_DEEPBIND, so sanitized builds load with RTLD_NOW only.
#ifdef NELTO_SANITIZE
constexpr int kOpenFlags = RTLD_NOW;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_DEEPBIND;
static_assert(kOpenFlags == 10, "dlopen flags must be 10");
#endif

}  // namespace

NativeLibraryLinux::NativeLibraryLinux(const std::u16string& libraryPath) {
  const std::string path = ToUtf8(libraryPath);
  ::dlerror();
  // Never closed: the recogniser keeps per-thread state, and a later load of the
  // same file returns the loaded copy.
  void* handle = ::dlopen(path.c_str(), kOpenFlags);
  if (!handle) {
    const char* text = ::dlerror();
    loadError_ = text ? text : path;
    return;
  }
  ::dlerror();
  void* address = ::dlsym(handle, "OcrDecode");
  if (!address) {
    const char* text = ::dlerror();
    throw ArgumentException(text ? text : "OcrDecode", "ptr");
  }
  function_ = reinterpret_cast<OcrDecodeFunction>(address);
}

const char* NativeLibraryLinux::Call(const std::u16string& config, const std::u16string& imagePath,
                                     const std::u16string& scrambledName) const {
  if (!function_) {
    throw DllNotFoundException("无法找到 OcrDecode 函数。",
                               std::make_exception_ptr(DllNotFoundException(loadError_)));
  }
  const std::string c = ToUtf8(config), p = ToUtf8(imagePath), s = ToUtf8(scrambledName);
  return function_(c.c_str(), p.c_str(), s.c_str());
}

std::u16string NativeDecoder::LibraryPath(const std::u16string& folder) {
  return OcrFileUtil::Join(folder, u"libnelto_ocrsystem") + u".so";
}

const char* NativeDecoder::Decode(const std::u16string& config, const std::u16string& imagePath,
                                  const std::u16string& scrambledName,
                                  const std::optional<std::u16string>& libraryFolder) {
  if (!libraryFolder) throw ArgumentNullException("path1");
#if defined(__linux__)
  NativeLibraryLinux library(LibraryPath(*libraryFolder));
  return library.Call(config, imagePath, scrambledName);
#else
  throw Exception("Don't support platform.");
#endif
}

}  // namespace nelto::ocr
