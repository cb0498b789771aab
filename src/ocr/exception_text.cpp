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

}  // namespace

std::string DescribeException(const std::exception& failure) {
  std::string text = TypeName(typeid(failure)) + ": " + failure.what();
  // Lower failures are linked through exception_ptr; a depth cap guards
  // against a chain that loops back on itself.
  const Exception* current = dynamic_cast<const Exception*>(&failure);
  for (int depth = 0; current && current->Inner() && depth < 16; ++depth) {
    try {
      std::rethrow_exception(current->Inner());
    } catch (const std::exception& inner) {
      text += " ---> " + TypeName(typeid(inner)) + ": " + inner.what();
      current = dynamic_cast<const Exception*>(&inner);
      // The caught object stays alive through the exception_ptr held by the outer one.
    } catch (...) {
      text += " ---> unknown failure";
      current = nullptr;
    }
  }
  return text;
}

}  // namespace nelto::ocr
