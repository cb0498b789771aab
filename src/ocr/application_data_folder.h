// The machine-wide application-data folder under which the built-in models are
// extracted ("/usr/share" by default, a build setting).
#pragma once

#include <string>

namespace nelto::ocr {

class ApplicationDataFolder {
 public:
  // The folder, or the empty text when it is missing or cannot be read, which
  // makes the model folders relative to the current directory.
  static std::u16string Get();

  // Redirects the folder for the rest of the process. For tests, which must
  // never write into the real folder; call it before the first built-in scan.
  // Not exported: hosts have no way to move the models.
  static void RedirectForTesting(const std::u16string& folder);
};

}  // namespace nelto::ocr
