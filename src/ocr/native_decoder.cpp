#include "ocr/native_decoder.h"

#include <dlfcn.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

namespace {

// The documented flags value 10 is RTLD_NOW | RTLD_DEEPBIND under glibc: the
// recogniser binds to its own copies of the libraries it brings.
constexpr int kDocumentedFlags = RTLD_NOW | RTLD_DEEPBIND;
static_assert(kDocumentedFlags == 10, "dlopen flags must be 10");

// The address and thread sanitizers kill the process on a dlopen with
// RTLD_DEEPBIND (the recogniser would bypass their allocator), so inside a host
// that runs one the recogniser is loaded with RTLD_NOW alone. The runtime is
// seen by its entry point, whether this library was built with it or not.
int OpenFlags() {
#ifdef NELTO_SANITIZE
  return RTLD_NOW;
#else
  static const bool sanitized =
      ::dlsym(RTLD_DEFAULT, "__asan_init") != nullptr || ::dlsym(RTLD_DEFAULT, "__tsan_init") != nullptr;
  return sanitized ? RTLD_NOW : kDocumentedFlags;
#endif
}

// The folder of the file this code was loaded from (the shared library, or
// the program it is linked into), or empty when the loader cannot tell.
std::u16string OwnFolder() {
  static const std::u16string folder = [] {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return std::u16string();
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::u16string() : FromUtf8(path.substr(0, slash));
  }();
  return folder;
}

}  // namespace

NativeLibraryLinux::NativeLibraryLinux(const std::u16string& libraryPath) {
  const std::string path = ToUtf8(libraryPath);
  ::dlerror();
  // Never closed: the recogniser keeps per-thread state, and a later load of the
  // same file returns the loaded copy.
  void* handle = ::dlopen(path.c_str(), OpenFlags());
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
  if (libraryFolder->empty()) {
    // The bare name is looked up first in this library's own run-time path (its
    // own folder). A sanitizer's dlopen interceptor makes the runtime the
    // caller and so hides that path: the folder is therefore tried by name.
    const std::u16string folder = OwnFolder();
    if (!folder.empty()) {
      NativeLibraryLinux beside(LibraryPath(folder));
      if (beside.IsLoaded()) return beside.Call(config, imagePath, scrambledName);
    }
  }
  NativeLibraryLinux library(LibraryPath(*libraryFolder));
  return library.Call(config, imagePath, scrambledName);
#else
  throw Exception("Don't support platform.");
#endif
}

}  // namespace nelto::ocr
