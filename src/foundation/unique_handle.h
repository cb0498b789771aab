// Ownership of an object that a C library hands out and frees with a function
// of its own (a Cairo context, a FreeType face, a fontconfig pattern, an ICU
// converter): a std::unique_ptr whose deleter calls that function, so such an
// object is freed once, on every road out, and cannot be copied by mistake.
#pragma once

#include <memory>

namespace nelto {

template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* object) const noexcept {
    Free(object);
  }
};

// UniqueHandle<cairo_t, cairo_destroy>: a null handle frees nothing.
template <typename T, auto Free>
using UniqueHandle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace nelto
