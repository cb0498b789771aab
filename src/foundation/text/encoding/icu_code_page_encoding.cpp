// Code pages converted by ICU. ICU converters keep shift and partial-sequence
// state and are not safe to share between threads, so each conversion works on
// its own clone of a prototype that is opened once and never used directly.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <string>

#include "foundation/exception.h"
#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/fallbacks.h"
#include "foundation/text/encoding/icu_converter.h"

namespace nelto::encoding {
namespace {

// What the callbacks of one conversion need; lives on the caller's stack.
struct CallbackContext {
  const EncoderFallback* encoderFallback = nullptr;
  const DecoderFallback* decoderFallback = nullptr;
  int depth = 0;
};

bool IsConversionFailure(UConverterCallbackReason reason) {
  return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

void FromUnicodeCallback(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                         UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* error) {
  if (!IsConversionFailure(reason)) return;
  auto* state = const_cast<CallbackContext*>(static_cast<const CallbackContext*>(context));
  *error = U_ZERO_ERROR;
  if (state->depth > 0) {
    // The replacement itself has no bytes here: it becomes the "?" that every
    // converter is given as its substitution, never a further fallback.
    ucnv_cbFromUWriteSub(args, 0, error);
    return;
  }
  const std::u16string replacement = state->encoderFallback->Replacement(static_cast<char32_t>(codePoint));
  if (replacement.empty()) return;
  const UChar* source = reinterpret_cast<const UChar*>(replacement.data());
  ++state->depth;
  ucnv_cbFromUWriteUChars(args, &source, source + replacement.size(), 0, error);
  --state->depth;
}

void ToUnicodeCallback(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits,
                       int32_t length, UConverterCallbackReason reason, UErrorCode* error) {
  if (!IsConversionFailure(reason)) return;
  const auto* state = static_cast<const CallbackContext*>(context);
  *error = U_ZERO_ERROR;
  const auto* bytes = reinterpret_cast<const uint8_t*>(codeUnits);
  const std::u16string replacement =
      state->decoderFallback->Replacement(std::span<const uint8_t>(bytes, static_cast<size_t>(length)));
  if (replacement.empty()) return;
  ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(replacement.data()),
                        static_cast<int32_t>(replacement.size()), 0, error);
}

class Prototype {
 public:
  explicit Prototype(ConverterPtr converter) : converter_(std::move(converter)) {}
  // A fresh clone with this conversion's callbacks.
  ConverterPtr Clone(CallbackContext* context) const {
    ConverterPtr clone = CloneConverter(converter_.get());
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(clone.get(), FromUnicodeCallback, context, nullptr, nullptr, &error);
    ucnv_setToUCallBack(clone.get(), ToUnicodeCallback, context, nullptr, nullptr, &error);
    if (U_FAILURE(error)) ThrowIcuFailure(error);
    return clone;
  }

 private:
  ConverterPtr converter_;
};

// Runs one ICU conversion, step being ucnv_fromUnicode or ucnv_toUnicode,
// appending to out (bytes or UTF-16) and growing it until all input is read.
template <class Target, class Output, class Source, class Step>
void Convert(const Source* source, const Source* sourceEnd, Output& out, Step step) {
  size_t used = out.size();
  out.resize(used + static_cast<size_t>(sourceEnd - source) + 16);
  for (;;) {
    Target* const base = reinterpret_cast<Target*>(out.data());
    Target* target = base + used;
    UErrorCode error = U_ZERO_ERROR;
    step(&target, base + out.size(), &source, sourceEnd, &error);
    used = static_cast<size_t>(target - base);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() * 2);
      continue;
    }
    if (U_FAILURE(error)) ThrowIcuFailure(error);
    break;
  }
  out.resize(used);
}

void EncodeWith(UConverter* converter, std::u16string_view text, std::vector<uint8_t>& out) {
  const auto* source = reinterpret_cast<const UChar*>(text.data());
  Convert<char>(source, source + text.size(), out,
                [converter](char** target, char* end, const UChar** from, const UChar* fromEnd, UErrorCode* error) {
                  ucnv_fromUnicode(converter, target, end, from, fromEnd, nullptr, true, error);
                });
}

void DecodeWith(UConverter* converter, std::span<const uint8_t> bytes, bool flush, std::u16string& out) {
  const auto* source = reinterpret_cast<const char*>(bytes.data());
  Convert<UChar>(source, source + bytes.size(), out,
                 [converter, flush](UChar** target, UChar* end, const char** from, const char* fromEnd,
                                    UErrorCode* error) {
                   ucnv_toUnicode(converter, target, end, from, fromEnd, nullptr, flush, error);
                 });
}

// ICU's IBM PC tables order three controls as IBM does; the Windows code
// pages map each to itself. The three units arise only from those three
// bytes, so exchanging them in the text is exact.
char16_t ToIbmControl(char16_t c) {
  return c == 0x1A ? 0x1C : c == 0x1C ? 0x7F : c == 0x7F ? 0x1A : c;
}
char16_t FromIbmControl(char16_t c) {
  return c == 0x1C ? 0x1A : c == 0x7F ? 0x1C : c == 0x1A ? 0x7F : c;
}

void FromIbmControls(std::u16string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) text[i] = FromIbmControl(text[i]);
}

// ICU's HZ writer starts with a needless "~}" and leaves the text in GB mode
// after a final Chinese character, so that whatever a host appends would be
// read as GB2312. HZ text starts and ends in ASCII mode.
void EndHzInAscii(std::vector<uint8_t>& out, size_t start) {
  if (out.size() >= start + 2 && out[start] == '~' && out[start + 1] == '}')
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(start + 2));
  bool gb = false;
  for (size_t i = start; i < out.size();) {
    if (out[i] == '~' && i + 1 < out.size()) {
      if (out[i + 1] == '{') gb = true;
      if (out[i + 1] == '}') gb = false;
      i += 2;
    } else {
      i += gb ? 2 : 1;
    }
  }
  if (gb) {
    out.push_back('~');
    out.push_back('}');
  }
}

class IcuDecoder final : public Decoder {
 public:
  IcuDecoder(std::shared_ptr<const TextEncoding> encoding, const Prototype& prototype)
      : encoding_(std::move(encoding)),
        context_{nullptr, encoding_->GetDecoderFallback().get(), 0},
        converter_(prototype.Clone(&context_)),
        ibmControls_(static_cast<const CodePageEncoding&>(*encoding_).Row().ibmControls) {}

  std::u16string Decode(std::span<const uint8_t> bytes, bool flush) override {
    std::u16string out;
    DecodeWith(converter_.get(), bytes, flush, out);
    if (ibmControls_) FromIbmControls(out, 0);
    if (flush) ucnv_resetToUnicode(converter_.get());
    return out;
  }
  void Reset() override { ucnv_resetToUnicode(converter_.get()); }

 private:
  std::shared_ptr<const TextEncoding> encoding_;
  CallbackContext context_;
  ConverterPtr converter_;
  bool ibmControls_;
};

class IcuCodePageEncoding final : public CodePageEncoding {
 public:
  IcuCodePageEncoding(const CodePageRow& row, std::shared_ptr<const Prototype> prototype)
      : CodePageEncoding(row), prototype_(std::move(prototype)) {}

  // The converter keeps an incomplete sequence itself, so a decoder holds a
  // converter of its own instead of the bytes.
  std::shared_ptr<Decoder> GetDecoder() const override {
    return std::make_shared<IcuDecoder>(std::static_pointer_cast<const TextEncoding>(shared_from_this()),
                                        *prototype_);
  }

  // Always to the end: an incomplete sequence waits inside an IcuDecoder's
  // own converter, never in the caller's bytes.
  size_t Decode(std::span<const uint8_t> bytes, bool, std::u16string& out) const override {
    CallbackContext context{nullptr, GetDecoderFallback().get(), 0};
    ConverterPtr converter = prototype_->Clone(&context);
    const size_t start = out.size();
    DecodeWith(converter.get(), bytes, true, out);
    if (Row().ibmControls) FromIbmControls(out, start);
    return bytes.size();
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    CallbackContext context{GetEncoderFallback().get(), nullptr, 0};
    ConverterPtr converter = prototype_->Clone(&context);
    const size_t start = out.size();
    if (Row().ibmControls) {
      std::u16string ibm(text);
      for (char16_t& c : ibm) c = ToIbmControl(c);
      EncodeWith(converter.get(), ibm, out);
    } else {
      EncodeWith(converter.get(), text, out);
    }
    if (Row().converter == "HZ") EndHzInAscii(out, start);
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<IcuCodePageEncoding>(*this); }

 private:
  std::shared_ptr<const Prototype> prototype_;
};

}  // namespace

std::shared_ptr<TextEncoding> MakeIcuEncoding(const CodePageRow& row) {
  ConverterPtr converter = OpenConverter(row.converter);
  if (!converter) return nullptr;
  // ICU's own substitution differs by table (0x1A, 0x3F, 0x7F, 0xFEFE); every
  // code page of the library writes "?" in its own bytes.
  UErrorCode error = U_ZERO_ERROR;
  ucnv_setSubstString(converter.get(), u"?", 1, &error);
  if (U_FAILURE(error)) return nullptr;
  // ICU's fallback mappings of the Windows tables are their best-fit entries.
  ucnv_setFallback(converter.get(), row.bestFit);
  return std::make_shared<IcuCodePageEncoding>(row, std::make_shared<const Prototype>(std::move(converter)));
}

}  // namespace nelto::encoding
