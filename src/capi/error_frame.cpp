/*
 * Turns the exception being handled into text and stores it, with the place it came from, in the
 * host's error slot.
 */
#include "capi/error_frame.h"

#include <new>

#include "capi/marshal.h"
#include "foundation/exception.h"

namespace nelto::capi {

std::string CurrentFailureMessage() noexcept {
  try {
    // Rethrows the exception in flight, so a catch handler must be active; otherwise
    // std::terminate runs.
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    return "Arg_OutOfMemoryException";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Arg_Exception";
  }
}

void ReportFailure(char** errorSlot, const char* where) noexcept {
  if (errorSlot == nullptr) return;
  try {
    std::string text = CurrentFailureMessage();
    text += ":   at ";
    text += where;
    *errorSlot = Utf8ToPtr(text);
  } catch (...) {
    // Composing or listing the text failed (memory exhausted): no text.
  }
}

}  // namespace nelto::capi
