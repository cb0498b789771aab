/*
 * Finds an encoding by code page or by name, and converts bytes from one encoding to another. Both
 * lookups ask the provider first and then turn to a base set of objects, each built on first
 * request and shared from then on. A name is lowered and turned into a number, through the
 * provider's rows or kBaseNames, so one switch picks the base object or the exception. Conversion
 * goes through text: the source decodes all the bytes, then the destination encodes the result.
 */
#include "foundation/text/encoding/encodings.h"

#include <algorithm>
#include <string>

#include "foundation/exception.h"
#include "foundation/text/encoding/base_encodings.h"
#include "foundation/text/encoding/code_page_provider.h"
#include "foundation/text/encoding/code_page_table.h"
#include "foundation/utf.h"

namespace nelto::encoding {
namespace {

// The base set's objects live for the whole process: handles and other
// threads may still use them while static objects are torn down.
template <class Make>
const std::shared_ptr<TextEncoding>& Single(Make make) {
  // Each caller passes its own lambda, and each lambda has its own type, so each gets a separate
  // static here. Function pointers of one type would instead share the first object built. The
  // initializer runs once even when threads race, and runs again on the next call if make throws.
  static const auto* encoding = new std::shared_ptr<TextEncoding>(make());
  return *encoding;
}

struct BaseName {
  std::string_view name;
  int32_t codePage;
};

// Names must be in lower case, because the input is lowered and then compared exactly. The search
// is linear, so order does not matter.
constexpr BaseName kBaseNames[] = {
    {"iso-10646-ucs-2", 1200}, {"ucs-2", 1200}, {"unicode", 1200}, {"utf-16", 1200}, {"utf-16le", 1200},
    {"unicodefffe", 1201}, {"utf-16be", 1201},
    {"utf-32", 12000}, {"utf-32le", 12000},
    {"utf-32be", 12001},
    {"ansi_x3.4-1968", 20127}, {"ansi_x3.4-1986", 20127}, {"ascii", 20127}, {"cp367", 20127},
    {"csascii", 20127}, {"ibm367", 20127}, {"iso-ir-6", 20127}, {"iso646-us", 20127},
    {"iso_646.irv:1991", 20127}, {"us", 20127}, {"us-ascii", 20127},
    {"cp819", 28591}, {"csisolatin1", 28591}, {"ibm819", 28591}, {"iso-8859-1", 28591},
    {"iso-ir-100", 28591}, {"iso8859-1", 28591}, {"iso_8859-1", 28591}, {"iso_8859-1:1987", 28591},
    {"l1", 28591}, {"latin1", 28591},
    {"csunicode11utf7", 65000}, {"unicode-1-1-utf-7", 65000}, {"unicode-2-0-utf-7", 65000},
    {"utf-7", 65000}, {"x-unicode-1-1-utf-7", 65000}, {"x-unicode-2-0-utf-7", 65000},
    {"unicode-1-1-utf-8", 65001}, {"unicode-2-0-utf-8", 65001}, {"utf-8", 65001},
    {"x-unicode-1-1-utf-8", 65001}, {"x-unicode-2-0-utf-8", 65001},
};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only A to Z change, whatever the locale; the bytes of non-ASCII UTF-8 characters pass
    // through untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::shared_ptr<TextEncoding> BaseSetByCodePage(int32_t codePage) {
  switch (codePage) {
    case 0:
      return Default();
    case 1200:
      return Unicode();
    case 1201:
      return BigEndianUnicode();
    case 12000:
      return Utf32();
    case 12001:
      return Utf32BigEndian();
    case 20127:
      return Ascii();
    case 28591:
      return Latin1();
    case 65001:
      return Utf8();
    case 65000:
      // The UTF-7 names of kBaseNames end here too, so "utf-7" fails as disabled, not as unknown.
      throw NotSupportedException("Encoding_UTF7_Disabled");
    case 1:
    case 2:
    case 3:
    case 42:
      throw ArgumentException("Argument_CodepageNotSupported, " + std::to_string(codePage), "codepage");
    default:
      break;
  }
  // Only numbers without a case above get here: -1 and 65536 are out of range, while 1252 is in
  // range but has no data in the base set.
  if (codePage < 0 || codePage > 65535)
    throw ArgumentOutOfRangeException("codepage", "ArgumentOutOfRange_Range, 0, 65535");
  throw NotSupportedException("NotSupported_NoCodepageData, " + std::to_string(codePage));
}

}  // namespace

// TextEncoding::Utf8 returns a bare reference to this object, which stays valid because Single
// keeps its own shared pointer.
std::shared_ptr<TextEncoding> Default() { return Single([] { return MakeUtf8(false); }); }
std::shared_ptr<TextEncoding> Utf8() { return Single([] { return MakeUtf8(true); }); }
std::shared_ptr<TextEncoding> Unicode() { return Single([] { return MakeUtf16(false); }); }
std::shared_ptr<TextEncoding> BigEndianUnicode() { return Single([] { return MakeUtf16(true); }); }
std::shared_ptr<TextEncoding> Utf32() { return Single([] { return MakeUtf32(false); }); }
std::shared_ptr<TextEncoding> Utf32BigEndian() { return Single([] { return MakeUtf32(true); }); }
std::shared_ptr<TextEncoding> Ascii() { return Single([] { return MakeAscii(); }); }
std::shared_ptr<TextEncoding> Latin1() { return Single([] { return MakeLatin1(); }); }
std::shared_ptr<TextEncoding> Utf7() { return Single([] { return MakeUtf7(); }); }

std::shared_ptr<TextEncoding> GetEncoding(int32_t codePage) {
  if (std::shared_ptr<TextEncoding> provided = ProvidedEncoding(codePage)) return provided;
  return BaseSetByCodePage(codePage);
}

std::shared_ptr<TextEncoding> GetEncoding(std::u16string_view name) {
  const std::string lower = LowerAscii(Utf16ToUtf8(name));
  if (IsCodePagesProviderRegistered()) {
    // A name of the set whose code page has no data here fails as that code
    // page does, naming the number rather than calling the name unknown.
    if (const CodePageRow* row = FindCodePageRowByName(lower)) return GetEncoding(row->codePage);
  }
  const auto* it = std::find_if(std::begin(kBaseNames), std::end(kBaseNames),
                                [&](const BaseName& entry) { return entry.name == lower; });
  if (it == std::end(kBaseNames))
    throw ArgumentException("Argument_EncodingNotSupported, " + Utf16ToUtf8(name), "name");
  // For example, u"Latin1" becomes "latin1", then 28591, then the Latin1 object.
  return BaseSetByCodePage(it->codePage);
}

std::vector<uint8_t> Convert(const TextEncoding* source, const TextEncoding* destination,
                             std::span<const uint8_t> bytes) {
  if (!source) throw ArgumentNullException("srcEncoding");
  if (!destination) throw ArgumentNullException("dstEncoding");
  return destination->GetBytes(source->GetString(bytes));
}

std::vector<uint8_t> Convert(const TextEncoding* source, const TextEncoding* destination,
                             std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  if (!source) throw ArgumentNullException("srcEncoding");
  if (!destination) throw ArgumentNullException("dstEncoding");
  if (index < 0 || count < 0)
    throw ArgumentOutOfRangeException(index < 0 ? "index" : "count", "ArgumentOutOfRange_NeedNonNegNum");
  // Subtracting in 64 bits avoids the overflow that index + count could cause in 32. With 10
  // bytes, index 4 and count 6 pass, since 6 < 6 is false, and count 7 fails. Index 10 with count
  // 0 is an empty range; index 11 fails even with count 0, since -1 < 0.
  if (static_cast<int64_t>(bytes.size()) - index < count)
    throw ArgumentOutOfRangeException("bytes", "ArgumentOutOfRange_IndexCountBuffer");
  return Convert(source, destination,
                 bytes.subspan(static_cast<size_t>(index), static_cast<size_t>(count)));
}

}  // namespace nelto::encoding

namespace nelto {

// Here rather than beside the base class: the default encoding is one of the
// implementations, which the base class does not know.
const TextEncoding& TextEncoding::Utf8() { return *encoding::Default(); }

}  // namespace nelto
