// The failure of a binary reader that needs more bytes than the data holds.
#pragma once

#include <string>

#include "foundation/exception.h"

namespace nelto::imaging {

class EndOfStreamException : public IOException {
 public:
  EndOfStreamException() : IOException("Unable to read beyond the end of the stream.") {}
};

}  // namespace nelto::imaging
