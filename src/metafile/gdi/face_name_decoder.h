// How the 8-bit face names and text of a LOGFONT read: the symbol charset
// maps each byte into the private-use area, every other charset decodes with
// its code page (Windows-1252 where the charset has none).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nelto {
class TextEncoding;
}

namespace nelto::metafile {

class FaceNameDecoder {
 public:
  static constexpr int32_t kSymbolCharset = 2;

  virtual ~FaceNameDecoder() = default;
  virtual std::u16string DecodeFaceName(std::span<const uint8_t> bytes) const = 0;
  virtual std::u16string DecodeText(std::span<const uint8_t> bytes) const = 0;
  // The bytes of one character in this charset's 8-bit text.
  virtual int32_t ByteCount(int32_t codePoint) const = 0;

  // Shared decoders, one per charset, made on first use.
  static std::shared_ptr<const FaceNameDecoder> ForCharset(int32_t charset);
};

class SymbolFaceNameDecoder final : public FaceNameDecoder {
 public:
  SymbolFaceNameDecoder();
  // Windows-1252.
  std::u16string DecodeFaceName(std::span<const uint8_t> bytes) const override;
  // Byte b becomes U+F000 + b, where symbol fonts map their glyphs.
  std::u16string DecodeText(std::span<const uint8_t> bytes) const override;
  int32_t ByteCount(int32_t) const override { return 1; }

 private:
  std::shared_ptr<TextEncoding> faceNames_;
};

class CodePageFaceNameDecoder final : public FaceNameDecoder {
 public:
  explicit CodePageFaceNameDecoder(std::shared_ptr<TextEncoding> encoding) : encoding_(std::move(encoding)) {}
  std::u16string DecodeFaceName(std::span<const uint8_t> bytes) const override;
  std::u16string DecodeText(std::span<const uint8_t> bytes) const override;
  int32_t ByteCount(int32_t codePoint) const override;
  const TextEncoding& Encoding() const { return *encoding_; }

 private:
  std::shared_ptr<TextEncoding> encoding_;
};

}  // namespace nelto::metafile
