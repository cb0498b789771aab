// The platform and encoding IDs that 'cmap' encoding records and 'name'
// records carry.
#pragma once

#include <cstdint>

namespace nelto::fonts {

struct PlatformId {
  enum : uint16_t { kUnicode = 0, kMacintosh = 1, kWindows = 3 };
};

struct WindowsEncodingId {
  enum : uint16_t { kSymbol = 0, kUnicodeBmp = 1, kUnicodeFullRepertoire = 10 };
};

struct MacintoshEncodingId {
  enum : uint16_t { kRoman = 0, kJapanese = 1, kChineseTraditional = 2, kKorean = 3, kChineseSimplified = 25 };
};

}  // namespace nelto::fonts
