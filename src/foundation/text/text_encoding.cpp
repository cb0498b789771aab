/*
 * Supplies one shared UTF-8 encoding that turns bytes into UTF-16 text through Utf8ToUtf16.
 */
#include "foundation/text/text_encoding.h"

#include <string_view>

#include "foundation/utf.h"

namespace nelto {
namespace {

class Utf8Encoding final : public TextEncoding {
 public:
  std::u16string GetString(std::span<const uint8_t> bytes) const override {
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  int32_t CodePage() const override { return 65001; }
};

}  // namespace

const TextEncoding& TextEncoding::Utf8() {
  // Built once, on the first call, even when threads race; callers borrow the reference.
  static const Utf8Encoding encoding;
  return encoding;
}

}  // namespace nelto
