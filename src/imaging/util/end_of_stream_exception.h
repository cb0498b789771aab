// The failure of a binary reader that needs more bytes than the data holds.
#pragma once

#include "foundation/bounded_reader.h"

namespace nelto::imaging {

using nelto::EndOfStreamException;

}  // namespace nelto::imaging
