// What an encoding emits for a character it cannot represent (encoder
// fallback) and what it yields for bytes that do not decode (decoder
// fallback). Fallbacks are shared objects that a clone may take from another
// encoding; they hold no state of a conversion.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/object.h"

namespace nelto {

class EncoderFallback : public Object {
 public:
  // The length of the longest replacement, the F of the largest-count rules.
  virtual int32_t MaxCharCount() const = 0;
  // The text that stands for one code point, or one unpaired surrogate unit.
  virtual std::u16string Replacement(char32_t unknown) const = 0;
  virtual bool Equals(const EncoderFallback& other) const = 0;
  virtual int32_t GetHashCode() const = 0;
};

class DecoderFallback : public Object {
 public:
  virtual int32_t MaxCharCount() const = 0;
  virtual std::u16string Replacement(std::span<const uint8_t> bytes) const = 0;
  virtual bool Equals(const DecoderFallback& other) const = 0;
  virtual int32_t GetHashCode() const = 0;
};

// A fixed text, such as "?" or U+FFFD, for every unrepresentable character.
class EncoderReplacementFallback final : public EncoderFallback {
 public:
  explicit EncoderReplacementFallback(std::u16string text) : text_(std::move(text)) {}
  int32_t MaxCharCount() const override { return static_cast<int32_t>(text_.size()); }
  std::u16string Replacement(char32_t) const override { return text_; }
  bool Equals(const EncoderFallback& other) const override;
  int32_t GetHashCode() const override;
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// A fixed text for every maximal invalid subsequence.
class DecoderReplacementFallback final : public DecoderFallback {
 public:
  explicit DecoderReplacementFallback(std::u16string text) : text_(std::move(text)) {}
  int32_t MaxCharCount() const override { return static_cast<int32_t>(text_.size()); }
  std::u16string Replacement(std::span<const uint8_t>) const override { return text_; }
  bool Equals(const DecoderFallback& other) const override;
  int32_t GetHashCode() const override;

 private:
  std::u16string text_;
};

// A similar-looking character (the same letter without its accent, a plain
// quote for a curly one, a full-width form for a half-width one), else "?".
// The encoding that uses it encodes the answer; one it cannot represent in
// turn becomes "?".
class EncoderBestFitFallback final : public EncoderFallback {
 public:
  int32_t MaxCharCount() const override { return 1; }
  std::u16string Replacement(char32_t unknown) const override;
  bool Equals(const EncoderFallback& other) const override;
  int32_t GetHashCode() const override;
};

// UTF-7's own decoder fallback: each byte that does not decode is kept as the
// character of the same value, so nothing of the input is lost.
class DecoderByteValueFallback final : public DecoderFallback {
 public:
  int32_t MaxCharCount() const override { return 1; }
  std::u16string Replacement(std::span<const uint8_t> bytes) const override;
  bool Equals(const DecoderFallback& other) const override;
  int32_t GetHashCode() const override;
};

// The one best-fit candidate for a code point, or 0 when it has none.
char16_t BestFitCandidate(char32_t codePoint);

}  // namespace nelto
