// The digest identifiers that DigestFactory accepts.
#pragma once

#include <cstdint>

namespace nelto {

enum class DigestId : int32_t {
  Sha1 = 1,    // 20 bytes
  Sha224 = 2,  // 28 bytes
  Sha256 = 3,  // 32 bytes
  Sha384 = 4,  // 48 bytes
  Sha512 = 5,  // 64 bytes
  Md2 = 6,     // 16 bytes
  Md4 = 7,     // 16 bytes
  Md5 = 8,     // 16 bytes
};

}  // namespace nelto
