// Operating-system detection; the font code chooses the system font folders by it.
#pragma once

#include <cstdint>

namespace nelto {

enum class PlatformKind : int32_t { Windows = 0, Linux = 1, MacOS = 2 };

namespace PlatformInfo {
// Asked anew at every call (no cache): on an unknown Unix the file system decides.
PlatformKind GetKind();
bool IsUnixLike();
}  // namespace PlatformInfo

}  // namespace nelto
