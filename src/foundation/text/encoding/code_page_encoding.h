// The extra code pages: names from the committed table, conversions from ICU,
// from the generated tables or from our ISO-2022-JP. Internal to the service.
#pragma once

#include <memory>

#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/text_encoding.h"

namespace nelto::encoding {

class CodePageEncoding : public TextEncoding {
 public:
  std::string_view WebName() const override { return row_->webName; }
  std::string_view BodyName() const override { return row_->bodyName; }
  std::string_view HeaderName() const override { return row_->headerName; }
  std::string_view EncodingName() const override { return row_->encodingName; }
  // The code-page data carries no family code page or browser and mail flags
  // for hosts: these fail with "NotSupported_NoCodepageData".
  int32_t WindowsCodePage() const override;
  bool IsBrowserDisplay() const override;
  bool IsBrowserSave() const override;
  bool IsMailNewsDisplay() const override;
  bool IsMailNewsSave() const override;
  bool IsSingleByte() const override { return row_->shape == CodePageShape::SingleByte; }
  // (n + 1) x bytes per unit x F bytes; n x F characters for a single-byte
  // page (one character per byte), (n + 1) x F for the others (a shift or an
  // incomplete sequence at the end adds one).
  int32_t GetMaxByteCount(int32_t charCount) const override;
  int32_t GetMaxCharCount(int32_t byteCount) const override;
  const CodePageRow& Row() const { return *row_; }

 protected:
  explicit CodePageEncoding(const CodePageRow& row);

 private:
  [[noreturn]] void ThrowNoData() const;
  const CodePageRow* row_;
};

// Null when the row's data is missing on this system (no ICU converter of
// that name): the code page is then refused like one that does not exist.
std::shared_ptr<TextEncoding> MakeIcuEncoding(const CodePageRow& row);
std::shared_ptr<TextEncoding> MakeTableEncoding(const CodePageRow& row);
std::shared_ptr<TextEncoding> MakeIso2022JpEncoding(const CodePageRow& row);

}  // namespace nelto::encoding
