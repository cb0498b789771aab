// The provider of the extra code pages: registered once per process, it makes
// each code page's encoding on first request and keeps it for the life of the
// process.
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/code_page_provider.h"

namespace nelto::encoding {
namespace {

std::atomic<bool> gRegistered{false};

class CodePageCache {
 public:
  std::shared_ptr<TextEncoding> Get(const CodePageRow& row) {
    {
      std::shared_lock lock(mutex_);
      if (const auto it = made_.find(row.codePage); it != made_.end()) return it->second;
    }
    std::unique_lock lock(mutex_);
    if (const auto it = made_.find(row.codePage); it != made_.end()) return it->second;
    std::shared_ptr<TextEncoding> encoding = Make(row);
    // A code page without data is remembered as such too: the answer stays
    // the same for the life of the process.
    made_.emplace(row.codePage, encoding);
    return encoding;
  }

 private:
  static std::shared_ptr<TextEncoding> Make(const CodePageRow& row) {
    switch (row.source) {
      case CodePageSource::Icu:
        return MakeIcuEncoding(row);
      case CodePageSource::Table:
        return MakeTableEncoding(row);
      case CodePageSource::Iso2022Jp:
        return MakeIso2022JpEncoding(row);
      case CodePageSource::None:
        break;
    }
    return nullptr;
  }

  std::shared_mutex mutex_;
  std::unordered_map<int32_t, std::shared_ptr<TextEncoding>> made_;
};

CodePageCache& Cache() {
  static auto* cache = new CodePageCache();  // never destroyed: encodings outlive static teardown
  return *cache;
}

}  // namespace

void RegisterCodePagesProvider() { gRegistered.store(true, std::memory_order_release); }

bool IsCodePagesProviderRegistered() { return gRegistered.load(std::memory_order_acquire); }

std::shared_ptr<TextEncoding> ProvidedEncoding(int32_t codePage) {
  if (!IsCodePagesProviderRegistered()) return nullptr;
  const CodePageRow* row = FindCodePageRow(codePage);
  return row ? Cache().Get(*row) : nullptr;
}

std::shared_ptr<TextEncoding> ProvidedEncoding(std::string_view name) {
  if (!IsCodePagesProviderRegistered()) return nullptr;
  const CodePageRow* row = FindCodePageRowByName(name);
  return row ? Cache().Get(*row) : nullptr;
}

}  // namespace nelto::encoding
