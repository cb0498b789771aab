#include "ocr/exception_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "foundation/exception.h"

namespace nelto::ocr {

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Calls visit with the failure and then with each lower failure it wraps, or
// with null for a lower failure that is no std::exception. Lower failures are
// linked through exception_ptr; a depth cap guards against a chain that loops
// back on itself.
template <typename Visit>
void WalkChain(const std::exception& failure, Visit visit) {
  visit(&failure);
  const Exception* current = dynamic_cast<const Exception*>(&failure);
  for (int depth = 0; current && current->Inner() && depth < 16; ++depth) {
    try {
      std::rethrow_exception(current->Inner());
    } catch (const std::exception& inner) {
      visit(&inner);
      current = dynamic_cast<const Exception*>(&inner);
      // The caught object stays alive through the exception_ptr held by the outer one.
    } catch (...) {
      visit(nullptr);
      current = nullptr;
    }
  }
}

}  // namespace

std::string DescribeException(const std::exception& failure) {
  std::string text;
  WalkChain(failure, [&text](const std::exception* link) {
    if (!text.empty()) text += " ---> ";
    text += link ? TypeName(typeid(*link)) + ": " + link->what() : std::string("unknown failure");
  });
  return text;
}

std::string DescribeCauses(const std::exception& failure) {
  std::string text;
  WalkChain(failure, [&text](const std::exception* link) {
    std::string message = link ? link->what() : "unknown failure";
    // An outer message that ends in a full stop or a blank ("Error occurred
    // during ocr. ") reads better joined without its trailing blanks.
    while (!message.empty() && message.back() == ' ') message.pop_back();
    if (message.empty()) return;
    if (!text.empty()) text += ": ";
    text += message;
  });
  return text;
}

}  // namespace nelto::ocr
