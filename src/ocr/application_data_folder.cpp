/*
 * Keeps one process-wide folder setting behind a mutex and checks on each read that the folder is
 * usable, so a folder that appears or vanishes later is noticed.
 */
#include "ocr/application_data_folder.h"

#include <unistd.h>

#include <mutex>

#include "foundation/utf.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

namespace {

struct Setting {
  std::mutex lock;
  std::u16string folder = FromUtf8(NELTO_COMMON_APPDATA);
};

Setting& TheSetting() {
  // Built on first use, which avoids any dependence on static initialisation order.
  static Setting setting;
  return setting;
}

}  // namespace

std::u16string ApplicationDataFolder::Get() {
  Setting& setting = TheSetting();
  std::u16string folder;
  {
    // Only the copy is made under the lock; the file system checks run outside it.
    std::lock_guard guard(setting.lock);
    folder = setting.folder;
  }
  if (!OcrFileUtil::DirectoryExists(folder) || ::access(ToUtf8(folder).c_str(), R_OK) != 0) return u"";
  return folder;
}

void ApplicationDataFolder::RedirectForTesting(const std::u16string& folder) {
  Setting& setting = TheSetting();
  std::lock_guard guard(setting.lock);
  setting.folder = folder;
}

}  // namespace nelto::ocr
