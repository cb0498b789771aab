// Member access finds a table by an object's own type, and the kinds of
// encoding live inside the encoding service. So every encoding an export hands
// out first gets the encoding table under its own type, once per kind; making
// samples of each kind up front would open converters nobody asked for.
#pragma once

#include <memory>

#include "foundation/text/encoding/text_encoding.h"

namespace nelto::capi::values {

// The encoding, its kind now known to member access.
const std::shared_ptr<TextEncoding>& WithEncodingTable(const std::shared_ptr<TextEncoding>& encoding);

}  // namespace nelto::capi::values
