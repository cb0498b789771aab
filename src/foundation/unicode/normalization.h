// Unicode normalisation forms, through ICU.
#pragma once

#include <string>
#include <string_view>

namespace nelto {

namespace Normalization {
// Compatibility decomposition (form KD). Text ICU cannot normalise (an
// unpaired surrogate) is returned unchanged.
std::u16string ToFormKD(std::u16string_view text);
}  // namespace Normalization

}  // namespace nelto
