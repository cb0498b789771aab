// ICU converter handles for the code pages that ICU converts. Internal to the
// encoding service.
#pragma once

#include <unicode/ucnv.h>

#include <string_view>

#include "foundation/unique_handle.h"

namespace nelto::encoding {

using ConverterPtr = UniqueHandle<UConverter, ucnv_close>;

// Opens a converter by its canonical name; null when ICU has no such table.
ConverterPtr OpenConverter(std::string_view name);
// A converter of its own for one conversion: ICU converters keep state and
// must not be shared between threads. Fails only when memory is exhausted.
ConverterPtr CloneConverter(const UConverter* prototype);
[[noreturn]] void ThrowIcuFailure(UErrorCode error);

}  // namespace nelto::encoding
