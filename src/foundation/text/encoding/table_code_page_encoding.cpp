// Code pages that ICU does not carry, converted from the tables generated
// offline from Python's codecs, glibc's gconv modules and Perl's Encode.
#include <algorithm>
#include <unordered_map>

#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/scalar_encoder.h"

namespace nelto::encoding {
namespace {

// 0xFFFF in the single-byte table: undefined; 0xFFFE: a lead byte.
constexpr char16_t kLeadByte = 0xFFFE;

struct DoubleByteEntry {
  uint16_t bytes;
  char16_t unit;
};

struct EncodeEntry {
  char16_t unit;
  uint8_t length;  // 0: the source cannot encode the unit
  uint16_t bytes;
};

// A byte or byte pair that decodes to more than one UTF-16 unit: count units
// of the page's sequence units from offset. Encoding never makes one: the
// characters are encoded one by one, as the pages' sources do.
struct SequenceEntry {
  uint16_t bytes;
  uint8_t length;
  uint8_t count;
  uint16_t offset;
};

struct GeneratedCodePage {
  int32_t codePage;
  const char16_t* single;
  std::span<const DoubleByteEntry> pairs;
  std::span<const EncodeEntry> encode;
  std::span<const SequenceEntry> sequences;  // by length, then bytes
  const char16_t* sequenceUnits;
  // The most units one byte decodes to.
  uint8_t unitsPerByte;
};

#include "foundation/text/encoding/code_page_tables.inc"

class TableCodePageEncoding final : public CodePageEncoding {
 public:
  TableCodePageEncoding(const CodePageRow& row, const GeneratedCodePage& table)
      : CodePageEncoding(row), table_(&table), encoder_(BuildEncoder(table)) {}

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    const size_t n = bytes.size();
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n; ++i) {
      const char16_t unit = table_->single[bytes[i]];
      if (unit < kLeadByte) {
        out.push_back(unit);
        continue;
      }
      if (unit == kLeadByte) {
        if (i + 1 == n && !flush) return i;
        if (i + 1 < n) {
          const uint16_t key = static_cast<uint16_t>((bytes[i] << 8) | bytes[i + 1]);
          const auto it = std::lower_bound(table_->pairs.begin(), table_->pairs.end(), key,
                                           [](const DoubleByteEntry& e, uint16_t k) { return e.bytes < k; });
          if (it != table_->pairs.end() && it->bytes == key) {
            out.push_back(it->unit);
            ++i;
            continue;
          }
          if (AppendSequence(2, key, out)) {
            ++i;
            continue;
          }
        }
      } else if (AppendSequence(1, bytes[i], out)) {
        continue;
      }
      // An undefined byte, or a lead byte without a valid trail: the trail is
      // read again on its own, so one bad byte never swallows a good one.
      AppendDecoderReplacement(bytes.subspan(i, 1), out);
    }
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + text.size());
    const EncodeMap& map = *encoder_;
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&](char32_t c) {
          if (c > 0xFFFF) return false;
          const auto it = map.find(static_cast<char16_t>(c));
          if (it == map.end()) return false;
          if ((it->second >> 16) == 2) out.push_back(static_cast<uint8_t>(it->second >> 8));
          out.push_back(static_cast<uint8_t>(it->second));
          return true;
        });
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<TableCodePageEncoding>(*this); }

 public:
  // As for any page of its shape, times the units one byte can become.
  int32_t GetMaxCharCount(int32_t byteCount) const override {
    return CheckedMaxCount(int64_t{CodePageEncoding::GetMaxCharCount(byteCount)} * table_->unitsPerByte, false);
  }

 private:
  // The units of a sequence of length bytes, appended; false when it is none.
  bool AppendSequence(uint8_t length, uint16_t key, std::u16string& out) const {
    const auto& entries = table_->sequences;
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair{length, key},
                                     [](const SequenceEntry& e, std::pair<uint8_t, uint16_t> k) {
                                       return e.length != k.first ? e.length < k.first : e.bytes < k.second;
                                     });
    if (it == entries.end() || it->length != length || it->bytes != key) return false;
    out.append(table_->sequenceUnits + it->offset, it->count);
    return true;
  }

  // unit -> (length << 16) | bytes
  using EncodeMap = std::unordered_map<char16_t, uint32_t>;

  // The encoder that the decoding table implies, the first byte sequence in
  // byte order winning, with the source's own choices laid over it.
  static std::shared_ptr<const EncodeMap> BuildEncoder(const GeneratedCodePage& table) {
    auto map = std::make_shared<EncodeMap>();
    for (int b = 0; b < 256; ++b) {
      if (table.single[b] < kLeadByte) map->emplace(table.single[b], static_cast<uint32_t>(0x10000 | b));
    }
    for (const DoubleByteEntry& pair : table.pairs) map->emplace(pair.unit, 0x20000u | pair.bytes);
    for (const EncodeEntry& entry : table.encode) {
      if (entry.length == 0) {
        map->erase(entry.unit);
      } else {
        (*map)[entry.unit] = (uint32_t{entry.length} << 16) | entry.bytes;
      }
    }
    return map;
  }
  const GeneratedCodePage* table_;
  std::shared_ptr<const EncodeMap> encoder_;
};

}  // namespace

std::shared_ptr<TextEncoding> MakeTableEncoding(const CodePageRow& row) {
  for (const GeneratedCodePage& table : kGeneratedCodePages) {
    if (table.codePage == row.codePage) return std::make_shared<TableCodePageEncoding>(row, table);
  }
  return nullptr;
}

}  // namespace nelto::encoding
