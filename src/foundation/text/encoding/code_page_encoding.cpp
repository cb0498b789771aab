/*
 * Base of the extra code pages' encodings: it hands the row's number and a pair of fallbacks to
 * TextEncoding, throws for the five properties the rows cannot answer, and bounds output sizes
 * from the row's shape and bytes per unit.
 */
#include "foundation/text/encoding/code_page_encoding.h"

#include <string>

#include "foundation/exception.h"
#include "foundation/text/encoding/base_encodings.h"
#include "foundation/text/encoding/fallbacks.h"

namespace nelto::encoding {

CodePageEncoding::CodePageEncoding(const CodePageRow& row)
    : TextEncoding(row.codePage,
                   row.bestFit ? std::make_shared<EncoderBestFitFallback>() : QuestionMarkEncoderFallback(),
                   QuestionMarkDecoderFallback()),
      row_(&row) {}

void CodePageEncoding::ThrowNoData() const {
  throw NotSupportedException("NotSupported_NoCodepageData, " + std::to_string(row_->codePage));
}

int32_t CodePageEncoding::WindowsCodePage() const { ThrowNoData(); }
bool CodePageEncoding::IsBrowserDisplay() const { ThrowNoData(); }
bool CodePageEncoding::IsBrowserSave() const { ThrowNoData(); }
bool CodePageEncoding::IsMailNewsDisplay() const { ThrowNoData(); }
bool CodePageEncoding::IsMailNewsSave() const { ThrowNoData(); }

int32_t CodePageEncoding::GetMaxByteCount(int32_t n) const {
  CheckCountArgument(n, true);
  // n is widened before the addition, so the largest int32 cannot overflow. For code page 932, n =
  // 10 gives 11 x 2 x the encoder factor.
  return CheckedMaxCount(Product(int64_t{n} + 1, row_->maxBytesPerUnit, EncoderFactor()), true);
}

int32_t CodePageEncoding::GetMaxCharCount(int32_t n) const {
  CheckCountArgument(n, false);
  // For n = 0 a single-byte page yields 0, the others one unit times the factor.
  const int64_t units = row_->shape == CodePageShape::SingleByte ? int64_t{n} : int64_t{n} + 1;
  return CheckedMaxCount(Product(units, DecoderFactor()), false);
}

}  // namespace nelto::encoding
