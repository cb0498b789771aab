/*
 * Decomposes text through ICU's NFKD instance and copies the result out, or copies the input when
 * ICU reports failure.
 */
#include "foundation/unicode/normalization.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace nelto {

std::u16string Normalization::ToFormKD(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status) || nfkd == nullptr) return std::u16string(text);
  // This aliases the caller's characters without copying; false says no NUL need follow them.
  const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
  const icu::UnicodeString result = nfkd->normalize(source, status);
  if (U_FAILURE(status)) return std::u16string(text);
  return std::u16string(result.getBuffer(), static_cast<size_t>(result.length()));
}

}  // namespace nelto
