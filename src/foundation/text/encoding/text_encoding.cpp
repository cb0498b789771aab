/*
 * Implements what encodings have in common on top of the virtual Encode, Decode and Copy that a
 * concrete encoding supplies. GetBytes runs Encode into a fresh buffer, and the byte count and
 * host text reuse it, while GetString runs Decode with flush on. A stateful decoder passes on the
 * caller's flush and keeps what Decode left unread. The two fallbacks can be replaced only while
 * readOnly_ is false, a state that Clone sets up.
 */
#include "foundation/text/encoding/text_encoding.h"

#include <cstring>
#include <limits>
#include <typeinfo>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "foundation/text/encoding/fallbacks.h"

namespace nelto {
namespace {

// Keeps the bytes of a sequence split across calls and decodes them with the
// next ones; the encoding itself stays stateless.
class BufferedDecoder final : public Decoder {
 public:
  explicit BufferedDecoder(std::shared_ptr<const TextEncoding> encoding) : encoding_(std::move(encoding)) {}

  std::u16string Decode(std::span<const uint8_t> bytes, bool flush) override {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::u16string out;
    // Decode answers how many bytes it settled, and only those are erased. UTF-7 "+AG" without
    // flush settles 0, so all three bytes wait; after "E-" arrives, "+AGE-" is read from its start
    // and gives "a".
    const size_t used = encoding_->Decode(pending_, flush, out);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    return out;
  }
  void Reset() override { pending_.clear(); }

 private:
  std::shared_ptr<const TextEncoding> encoding_;
  std::vector<uint8_t> pending_;
};

}  // namespace

TextEncoding::TextEncoding(int32_t codePage, std::shared_ptr<EncoderFallback> encoderFallback,
                           std::shared_ptr<DecoderFallback> decoderFallback)
    : codePage_(codePage),
      encoderFallback_(std::move(encoderFallback)),
      decoderFallback_(std::move(decoderFallback)) {}

TextEncoding::~TextEncoding() = default;

bool TextEncoding::IsAlwaysNormalized(int32_t) const { return false; }

std::vector<uint8_t> TextEncoding::GetBytes(std::u16string_view text) const {
  std::vector<uint8_t> out;
  Encode(text, out);
  return out;
}

int64_t TextEncoding::GetByteCount(std::u16string_view text) const {
  // Costs a full encoding, and the fallback is asked as in GetBytes.
  return static_cast<int64_t>(GetBytes(text).size());
}

std::u16string TextEncoding::GetString(std::span<const uint8_t> bytes) const {
  std::u16string out;
  // With flush on, a sequence cut off at the end is decoded now instead of being left unread, so
  // the returned length is not needed.
  Decode(bytes, true, out);
  return out;
}

std::string TextEncoding::GetUtf8(std::span<const uint8_t> bytes) const { return Utf16ToUtf8(GetString(bytes)); }

size_t TextEncoding::EncodeHostText(std::u32string_view text,
                                    const std::function<uint8_t*(size_t)>& allocate) const {
  const std::vector<uint8_t> bytes = GetBytes(Utf32ToUtf16(text));
  uint8_t* out = allocate(bytes.size());
  // allocate is called even for 0 bytes and may then answer null, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  return bytes.size();
}

void TextEncoding::SetEncoderFallback(std::shared_ptr<EncoderFallback> fallback) {
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  if (!fallback) throw ArgumentNullException("value");
  encoderFallback_ = std::move(fallback);
}

void TextEncoding::SetDecoderFallback(std::shared_ptr<DecoderFallback> fallback) {
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  if (!fallback) throw ArgumentNullException("value");
  decoderFallback_ = std::move(fallback);
}

std::shared_ptr<TextEncoding> TextEncoding::Clone() const {
  std::shared_ptr<TextEncoding> copy = Copy();
  // The copy constructor carries readOnly_ over, so without this the setters would refuse the
  // clone.
  copy->readOnly_ = false;
  return copy;
}

std::shared_ptr<Decoder> TextEncoding::GetDecoder() const {
  // The encoding must already be owned by a shared_ptr; the decoder then keeps it alive.
  return std::make_shared<BufferedDecoder>(
      std::static_pointer_cast<const TextEncoding>(shared_from_this()));
}

bool TextEncoding::SameSettings(const TextEncoding&) const { return true; }

bool TextEncoding::Equals(const Object* other) const {
  const auto* encoding = dynamic_cast<const TextEncoding*>(other);
  if (!encoding) return false;
  if (encoding == this) return true;
  // The type test comes first, so a SameSettings override may downcast its argument. readOnly_ is
  // not compared.
  return typeid(*encoding) == typeid(*this) && encoding->codePage_ == codePage_ &&
         SameSettings(*encoding) && encoderFallback_->Equals(*encoding->encoderFallback_) &&
         decoderFallback_->Equals(*encoding->decoderFallback_);
}

int32_t TextEncoding::GetHashCode() const {
  // The shift keeps two equal fallback hashes from cancelling out.
  return codePage_ ^ encoderFallback_->GetHashCode() ^ (decoderFallback_->GetHashCode() << 1) ^
         SettingsHash();
}

void TextEncoding::AppendDecoderReplacement(std::span<const uint8_t> bad, std::u16string& out) const {
  out += decoderFallback_->Replacement(bad);
}

int64_t TextEncoding::EncoderFactor() const {
  const int32_t longest = encoderFallback_->MaxCharCount();
  // A longest replacement of 0 still gives 1, since a character that needs no fallback takes its
  // own room.
  return longest > 1 ? longest : 1;
}

int64_t TextEncoding::DecoderFactor() const {
  const int32_t longest = decoderFallback_->MaxCharCount();
  return longest > 1 ? longest : 1;
}

void TextEncoding::CheckCountArgument(int32_t count, bool bytes) {
  if (count < 0)
    throw ArgumentOutOfRangeException(bytes ? "charCount" : "byteCount", "ArgumentOutOfRange_NeedNonNegNum");
}

// count is 64 bits wide so that a product can pass the int32 range before the test: 2147483647 is
// returned, 2147483648 throws. bytes tells what is being counted, so the argument named is the
// opposite one.
int32_t TextEncoding::CheckedMaxCount(int64_t count, bool bytes) {
  if (count < 0 || count > std::numeric_limits<int32_t>::max()) {
    throw ArgumentOutOfRangeException(bytes ? "charCount" : "byteCount",
                                      bytes ? "ArgumentOutOfRange_GetByteCountOverflow"
                                            : "ArgumentOutOfRange_GetCharCountOverflow");
  }
  return static_cast<int32_t>(count);
}

}  // namespace nelto
