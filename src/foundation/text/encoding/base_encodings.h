// The encodings of the base set, with the row of names and flags each one
// reports. Internal to the encoding service.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/text/encoding/text_encoding.h"

namespace nelto::encoding {

struct BaseSetRow {
  int32_t codePage;
  std::string_view webName;
  std::string_view encodingName;
  int32_t windowsCodePage;
  bool browserDisplay, browserSave, mailDisplay, mailSave;
  bool singleByte;
};

// Names, flags and code page from its row; the conversions are the subclass's.
class BaseSetEncoding : public TextEncoding {
 public:
  std::string_view WebName() const override { return row_->webName; }
  std::string_view EncodingName() const override { return row_->encodingName; }
  int32_t WindowsCodePage() const override { return row_->windowsCodePage; }
  bool IsBrowserDisplay() const override { return row_->browserDisplay; }
  bool IsBrowserSave() const override { return row_->browserSave; }
  bool IsMailNewsDisplay() const override { return row_->mailDisplay; }
  bool IsMailNewsSave() const override { return row_->mailSave; }
  bool IsSingleByte() const override { return row_->singleByte; }

 protected:
  BaseSetEncoding(const BaseSetRow& row, std::shared_ptr<EncoderFallback> encoderFallback,
                  std::shared_ptr<DecoderFallback> decoderFallback)
      : TextEncoding(row.codePage, std::move(encoderFallback), std::move(decoderFallback)), row_(&row) {}

 private:
  const BaseSetRow* row_;
};

std::shared_ptr<TextEncoding> MakeUtf8(bool preamble);
std::shared_ptr<TextEncoding> MakeUtf16(bool bigEndian);
std::shared_ptr<TextEncoding> MakeUtf32(bool bigEndian);
std::shared_ptr<TextEncoding> MakeAscii();
std::shared_ptr<TextEncoding> MakeLatin1();
std::shared_ptr<TextEncoding> MakeUtf7();

// The shared "?" fallbacks of ASCII and the extra code pages.
std::shared_ptr<EncoderFallback> QuestionMarkEncoderFallback();
std::shared_ptr<DecoderFallback> QuestionMarkDecoderFallback();

// Largest counts multiply up to three factors of int32 size; a product past
// int64 saturates so that the range check still fails it.
int64_t Product(int64_t a, int64_t b, int64_t c = 1);

}  // namespace nelto::encoding
