// The password of the built-in model archives. It is a build setting (Base64),
// never written into the code, and never logged or printed.
#pragma once

#include <string>

namespace nelto::ocr {

class ArchivePassword {
 public:
  // The setting decoded from Base64 and read as UTF-8.
  static std::string Get();
};

}  // namespace nelto::ocr
