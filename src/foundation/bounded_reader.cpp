/*
 * Throws for the failed checks of BoundedReader; without a context, the text in what is dropped.
 */
#include "foundation/bounded_reader.h"

#include <string>

namespace nelto {

void BoundedReader::Fail(std::string_view what) const {
  if (context_ == nullptr) throw EndOfStreamException();
  std::string message = "Invalid ";
  message += context_;
  message += " data: ";
  message += what;
  message += ".";
  throw FormatException(std::move(message));
}

}  // namespace nelto
