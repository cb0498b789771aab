// Internal to the encoding service: the registered provider's answers.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/text/encoding/text_encoding.h"

namespace nelto::encoding {

// Null before registration, for a code page or name outside the set, and for
// a code page whose conversion data this system lacks.
std::shared_ptr<TextEncoding> ProvidedEncoding(int32_t codePage);
std::shared_ptr<TextEncoding> ProvidedEncoding(std::string_view name);

}  // namespace nelto::encoding
