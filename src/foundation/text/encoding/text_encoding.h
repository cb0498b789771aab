// A text encoding: the conversion between the library's UTF-16 text and the
// bytes of one code page, with the names and properties hosts read from it.
// Encodings are shared objects; every one the library hands out is read-only
// except a clone, whose two fallbacks may be replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object.h"

namespace nelto {

class EncoderFallback;
class DecoderFallback;
class Decoder;

class TextEncoding : public Object {
 public:
  ~TextEncoding() override;

  int32_t CodePage() const { return codePage_; }
  virtual std::string_view WebName() const = 0;
  virtual std::string_view BodyName() const { return WebName(); }
  virtual std::string_view HeaderName() const { return WebName(); }
  // The English description, such as "Unicode (UTF-8)".
  virtual std::string_view EncodingName() const = 0;
  // The family code page and the four browser and mail flags exist for the
  // base set only; the extra code pages fail with "NotSupported_NoCodepageData".
  virtual int32_t WindowsCodePage() const = 0;
  virtual bool IsBrowserDisplay() const = 0;
  virtual bool IsBrowserSave() const = 0;
  virtual bool IsMailNewsDisplay() const = 0;
  virtual bool IsMailNewsSave() const = 0;
  virtual bool IsSingleByte() const = 0;
  bool IsReadOnly() const { return readOnly_; }
  // Whether every text this encoding decodes is already in the normalisation
  // form given by its number (1 = composed form C); the form is not checked.
  virtual bool IsAlwaysNormalized(int32_t form) const;
  // The byte-order mark the encoding would write before a document; no
  // conversion of this class writes it.
  virtual std::span<const uint8_t> Preamble() const { return {}; }

  // Encodes without a preamble; characters the encoding cannot represent go
  // through the encoder fallback.
  std::vector<uint8_t> GetBytes(std::u16string_view text) const;
  // Always the size of GetBytes for the same text; 64 bits because a long
  // text can encode to more bytes than an int32 counts.
  int64_t GetByteCount(std::u16string_view text) const;
  // Decodes; bytes that do not decode go through the decoder fallback. A
  // byte-order mark is decoded as U+FEFF, never removed.
  std::u16string GetString(std::span<const uint8_t> bytes) const;
  // The same text as UTF-8 (an unpaired surrogate as U+FFFD), for a caller
  // that hands UTF-8 on: encodings whose characters map to UTF-8 directly
  // skip the UTF-16 text.
  virtual std::string GetUtf8(std::span<const uint8_t> bytes) const;
  // GetBytes of a host's UTF-32 text (a unit that is no scalar value read as
  // U+FFFD, as Utf32ToUtf16 reads it), written into the memory `allocate`
  // gives for the byte count, which it answers: UTF-8 writes the bytes there
  // in one pass, the others encode the UTF-16 reading and copy it.
  virtual size_t EncodeHostText(std::u32string_view text,
                                const std::function<uint8_t*(size_t)>& allocate) const;
  // Largest counts, failing with "ArgumentOutOfRange_NeedNonNegNum" for a
  // negative count and with "ArgumentOutOfRange_GetByteCountOverflow" or
  // "ArgumentOutOfRange_GetCharCountOverflow" past the int32 range.
  virtual int32_t GetMaxByteCount(int32_t charCount) const = 0;
  virtual int32_t GetMaxCharCount(int32_t byteCount) const = 0;

  const std::shared_ptr<EncoderFallback>& GetEncoderFallback() const { return encoderFallback_; }
  const std::shared_ptr<DecoderFallback>& GetDecoderFallback() const { return decoderFallback_; }
  // On a read-only encoding: "InvalidOperation_ReadOnly"; then a null
  // fallback: "ArgumentNull_Generic" naming "value".
  void SetEncoderFallback(std::shared_ptr<EncoderFallback> fallback);
  void SetDecoderFallback(std::shared_ptr<DecoderFallback> fallback);

  // A writable copy sharing the code page, the settings and the fallback objects.
  std::shared_ptr<TextEncoding> Clone() const;
  // A new stateful decoder that keeps an incomplete sequence for the next call.
  virtual std::shared_ptr<Decoder> GetDecoder() const;

  // Same kind, same settings (for UTF-8 the preamble choice) and equal fallbacks.
  bool Equals(const Object* other) const;
  int32_t GetHashCode() const;

  // UTF-8 without preamble, each maximal invalid subsequence replaced by U+FFFD.
  static const TextEncoding& Utf8();

  // Decodes as much of bytes as can be decided: without flush, a trailing
  // incomplete sequence is left unread and its length not counted in the
  // result, so that a decoder can prepend it to the next bytes (an encoding
  // whose decoders keep that state themselves always reads to the end).
  // Public so the decoders of every encoding reach it; GetString is the
  // usual entry.
  virtual size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const = 0;

 protected:
  TextEncoding(int32_t codePage, std::shared_ptr<EncoderFallback> encoderFallback,
               std::shared_ptr<DecoderFallback> decoderFallback);
  TextEncoding(const TextEncoding&) = default;

  virtual void Encode(std::u16string_view text, std::vector<uint8_t>& out) const = 0;
  // A copy of the most derived object; Clone then makes it writable.
  virtual std::shared_ptr<TextEncoding> Copy() const = 0;
  // Settings beyond the code page that tell two encodings of one kind apart.
  virtual bool SameSettings(const TextEncoding& other) const;
  virtual int32_t SettingsHash() const { return 0; }

  void AppendDecoderReplacement(std::span<const uint8_t> bad, std::u16string& out) const;
  // F of the largest-count rules: the longest replacement when above 1, else 1.
  int64_t EncoderFactor() const;
  int64_t DecoderFactor() const;
  // Largest counts checked against the int32 range they are returned in.
  static int32_t CheckedMaxCount(int64_t count, bool bytes);
  static void CheckCountArgument(int32_t count, bool bytes);

 private:
  int32_t codePage_;
  bool readOnly_ = true;
  std::shared_ptr<EncoderFallback> encoderFallback_;
  std::shared_ptr<DecoderFallback> decoderFallback_;
};

// A stateful decoder: bytes of a sequence split across calls decode as if
// given in one call.
class Decoder : public Object {
 public:
  virtual std::u16string Decode(std::span<const uint8_t> bytes, bool flush) = 0;
  virtual void Reset() = 0;
};

}  // namespace nelto
