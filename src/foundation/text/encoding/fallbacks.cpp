/*
 * Supplies replacement text for characters and bytes that do not convert, and compares fallbacks
 * by value. Two fallbacks are equal when they have the same class and, where they carry a text,
 * the same text; the hashes follow that rule. Best fit looks its answer up in a sorted table.
 */
#include "foundation/text/encoding/fallbacks.h"

#include <algorithm>
#include <functional>

namespace nelto {
namespace {

// Entries must ascend by codePoint, or the binary search in BestFitCandidate misses some. A
// candidate of 0 would read as no match.
struct BestFitEntry {
  char16_t codePoint;
  char16_t candidate;
};

#include "foundation/text/encoding/best_fit_table.inc"

int32_t HashText(std::u16string_view text) {
  return static_cast<int32_t>(std::hash<std::u16string_view>{}(text));
}

}  // namespace

char16_t BestFitCandidate(char32_t codePoint) {
  if (codePoint > 0xFFFF) return 0;
  const auto* end = std::end(kBestFit);
  const auto* it = std::lower_bound(std::begin(kBestFit), end, codePoint,
                                    [](const BestFitEntry& e, char32_t c) { return e.codePoint < c; });
  // lower_bound stops at the first entry not below codePoint, which may be a different character
  // or the end.
  return it != end && it->codePoint == codePoint ? it->candidate : 0;
}

bool EncoderReplacementFallback::Equals(const EncoderFallback& other) const {
  const auto* same = dynamic_cast<const EncoderReplacementFallback*>(&other);
  return same && same->text_ == text_;
}

int32_t EncoderReplacementFallback::GetHashCode() const { return HashText(text_); }

bool DecoderReplacementFallback::Equals(const DecoderFallback& other) const {
  const auto* same = dynamic_cast<const DecoderReplacementFallback*>(&other);
  return same && same->text_ == text_;
}

// The XOR gives a decoder fallback a different hash from an encoder fallback with the same text.
int32_t DecoderReplacementFallback::GetHashCode() const { return HashText(text_) ^ 0x5A5A; }

std::u16string EncoderBestFitFallback::Replacement(char32_t unknown) const {
  const char16_t candidate = BestFitCandidate(unknown);
  return std::u16string(1, candidate != 0 ? candidate : u'?');
}

bool EncoderBestFitFallback::Equals(const EncoderFallback& other) const {
  return dynamic_cast<const EncoderBestFitFallback*>(&other) != nullptr;
}

int32_t EncoderBestFitFallback::GetHashCode() const { return 0x0BE5F17; }

// Each byte widens to one unit: 41 FF gives U+0041 U+00FF.
std::u16string DecoderByteValueFallback::Replacement(std::span<const uint8_t> bytes) const {
  return std::u16string(bytes.begin(), bytes.end());
}

bool DecoderByteValueFallback::Equals(const DecoderFallback& other) const {
  return dynamic_cast<const DecoderByteValueFallback*>(&other) != nullptr;
}

int32_t DecoderByteValueFallback::GetHashCode() const { return 0x0B17E5; }

}  // namespace nelto
