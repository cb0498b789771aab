// Loads Nelto.Ocr.Base.so the way a host program does (dlopen) and finds each
// export under its symbol version, so the tests see exactly the ABI hosts see.
#pragma once

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "capi_exports_sig.h"
#include "nelto/nelto.h"

namespace host {

class Library {
 public:
  static Library& Get() {
    static Library library;
    return library;
  }

  template <class F>
  F* Find(const char* name) const {
    void* symbol = ::dlvsym(handle_, name, "V1.0");
    if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<F*>(symbol);
  }

 private:
  Library() {
    handle_ = ::dlopen(NELTO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(::dlerror());
  }
  void* handle_ = nullptr;
};

}  // namespace host

// NL(Export) is the host's typed pointer to that export.
#define NL(name) (host::Library::Get().Find<decltype(name)>(#name))
// NLW(Export) is the same export under the register-wide prototype its thunk is
// defined with: what a host reads from a truth-byte (NeltoBool) result, which
// the calling convention leaves zero-extended, and what the function sanitizer
// accepts as the callee's own type.
#define NLW(name) (host::Library::Get().Find<nelto::capi::sig::name>(#name))

// An error slot as a host keeps it: cleared before each call, released after.
struct ErrorSlot {
  char* text = nullptr;
  char** operator&() { return &text; }
  bool failed() const { return text != nullptr; }
  std::string message() const { return text ? std::string(text) : std::string(); }
  // The failure's own message: the text up to its last ':' ("message:trace").
  std::string head() const {
    std::string m = message();
    const size_t colon = m.find(":   at ");
    return colon == std::string::npos ? m : m.substr(0, colon);
  }
  void clear() {
    if (text) NL(Nelto_FreeHGlobal)(text);
    text = nullptr;
  }
  ~ErrorSlot() { clear(); }
};

// Reads and releases a UTF-8 result block.
inline std::string TakeText(char* block) {
  if (block == nullptr) return "<null>";
  std::string s(block);
  NL(Nelto_FreeHGlobal)(block);
  return s;
}
