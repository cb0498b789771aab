/*
 * Translates a GDI polygon fill mode into a path node's and names any other value in the exception
 * it throws.
 */
#include "metafile/gdi/gdi_fill_mode_mapper.h"

#include <array>
#include <charconv>
#include <string>

#include "foundation/exception.h"

namespace nelto::metafile::GdiFillModeMapper {

int32_t ToNodeFillMode(int32_t mode) {
  if (mode == GdiFillMode::Alternate) return 0;
  if (mode == GdiFillMode::Winding) return 1;
  // The longest int32_t, -2147483648, takes 11 characters, so the conversion fits.
  std::array<char, 16> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), mode).ptr;
  throw InvalidOperationException("Unknown GDI fill mode[" + std::string(digits.data(), static_cast<size_t>(end - digits.data())) + "].");
}

}  // namespace nelto::metafile::GdiFillModeMapper
