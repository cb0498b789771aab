// Loading the native recogniser libnelto_ocrsystem and calling its one entry
// point, OcrDecode.
#pragma once

#include <optional>
#include <string>

namespace nelto::ocr {

// OcrDecode(decode configuration, image path, scrambled file name): NUL-terminated
// UTF-8 arguments; the answer is NUL-terminated UTF-8 JSON, or null, and stays
// the recogniser's memory.
using OcrDecodeFunction = const char* (*)(const char* config, const char* imagePath, const char* scrambledName);

// The Linux loader: dlopen with flags 10 (RTLD_NOW | RTLD_DEEPBIND; RTLD_NOW
// alone inside a host that runs a sanitizer), then dlsym.
class NativeLibraryLinux {
 public:
  // A library that cannot be loaded is not reported here but at the call; one
  // that loads without OcrDecode fails with an argument error.
  explicit NativeLibraryLinux(const std::u16string& libraryPath);
  // Fails with "无法找到 OcrDecode 函数。" (library not found) when the library
  // could not be loaded; the loader's own text travels as the inner failure.
  const char* Call(const std::u16string& config, const std::u16string& imagePath,
                   const std::u16string& scrambledName) const;
  bool IsLoaded() const { return function_ != nullptr; }

 private:
  OcrDecodeFunction function_ = nullptr;
  std::string loadError_;
};

class NativeDecoder {
 public:
  // Loads the recogniser from the folder and calls OcrDecode once. With an
  // empty folder the recogniser beside this library is tried first, then the
  // bare name through the system's search. An absent folder is an argument error.
  static const char* Decode(const std::u16string& config, const std::u16string& imagePath,
                            const std::u16string& scrambledName, const std::optional<std::u16string>& libraryFolder);
  // join(folder, "libnelto_ocrsystem") + ".so".
  static std::u16string LibraryPath(const std::u16string& folder);
};

}  // namespace nelto::ocr
