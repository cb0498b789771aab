// The 'CFF ' table (Compact Font Format 1) parsed into the structures a
// subset writer reassembles: DICTs parsed, INDEXes, charsets, encodings and
// FDSelect kept as checked views of the font's bytes. Charstrings are never
// interpreted; a CID-keyed font's 15 MB of them stay in the file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bounded_reader.h"

namespace nelto {
class ByteWriter;
}

namespace nelto::fonts {

class CffWriter;

class CffIndex {
 public:
  // Offsets start at 1, never decrease and stay inside the data, or the read
  // fails with "Invalid CFF data.": an offset of 0 would make the data length
  // Offsets[Count] - 1 negative.
  static CffIndex Read(BoundedReader& reader);
  int32_t Count() const { return count_; }
  // Offset i (1-based, as in the file), for i in 0..Count.
  int32_t Offset(int32_t i) const;
  std::span<const uint8_t> Data() const { return data_; }
  // Item i; out of range: argument error "index".
  std::span<const uint8_t> Get(int32_t i) const;

  // An INDEX of these items, holding its own bytes: offsets from 1, each
  // item's start after the one before it. An empty list is the empty INDEX.
  static CffIndex FromItems(const std::vector<std::span<const uint8_t>>& items);
  // The smallest offset size for data of this length: its last offset is length + 1.
  static int32_t OffSizeFor(int64_t length);
  // The bytes Write gives: 2 when empty, else count, offSize, the offsets and the data.
  int64_t WrittenSize() const;
  // Count, then (when not empty) the offsets in the smallest offset size and the data.
  void Write(CffWriter& writer) const;

 private:
  int32_t count_ = 0;
  uint8_t offSize_ = 0;
  std::span<const uint8_t> offsets_;
  std::span<const uint8_t> data_;
  // The bytes of an INDEX built from items; a read INDEX views the font's.
  std::shared_ptr<const std::vector<uint8_t>> owned_;
};

struct CffOperand {
  bool isReal = false;
  int32_t integer = 0;
  double real = 0;
};

// The DICT operators the reader follows. One-byte operators are keyed by
// their byte, escaped ones (12 b1) by 1200 + b1.
struct CffDictOperator {
  enum : int32_t {
    kCharset = 15,
    kEncoding = 16,
    kCharStrings = 17,
    // Size and offset of the Private DICT.
    kPrivate = 18,
    // In a Private DICT: the local subroutines, from the Private DICT's start.
    kSubrs = 19,
    kEscape = 12,
    kEscaped = 1200,
    // Registry, ordering, supplement: the font is CID-keyed.
    kRos = kEscaped + 30,
    kFdArray = kEscaped + 36,
    kFdSelect = kEscaped + 37,
  };
};

class CffDict {
 public:
  // Operands by operator, in the order the DICT holds them.
  std::vector<std::pair<int32_t, std::vector<CffOperand>>> entries;
  const std::vector<CffOperand>* Find(int32_t key) const;
  bool Has(int32_t key) const { return Find(key) != nullptr; }
  // The first operand of an offset operator as an integer, or 0 when absent.
  int32_t OffsetOperand(int32_t key, size_t index = 0) const;
  // Replaces the operands of key, or adds key last.
  void Set(int32_t key, std::vector<CffOperand> operands);
  void Remove(int32_t key);
  // WriteDict's bytes.
  std::vector<uint8_t> ToBytes() const;
};

class CffDictCodec {
 public:
  static CffDict ReadDict(std::span<const uint8_t> data);

  // The rank of each operator in a written DICT; keys not listed go after
  // all listed ones.
  static const std::array<int32_t, 52> OperatorOrder;

  // The entries in OperatorOrder, the unlisted ones after them in their own
  // order.
  static void WriteDict(ByteWriter& writer, const CffDict& dict);
  // Operands, then the operator (12 b1 for an escaped one). The operands of
  // an offset operator are integers in the five-byte form, so a DICT has the
  // same size whatever its offsets: "Invalid operator." for a key that is no
  // operator, "Unsupported operand type." for an operand of the wrong kind.
  static void WriteEntry(ByteWriter& writer, int32_t key, const std::vector<CffOperand>& operands);
  // The shortest of the one-, two-, three- and five-byte forms.
  static void WriteInteger(ByteWriter& writer, int32_t value);
  // The shortest digits that read back as the same double, in nibbles;
  // "Invalid nibble value." (argument error) for an infinity or NaN.
  static void WriteReal(ByteWriter& writer, double value);
  // The text WriteReal codes: fixed notation for a decimal exponent e with
  // -5 < e < 15, else digits, "E", a sign and at least two exponent digits.
  static std::string RealText(double value);
  static bool IsOffsetOperator(int32_t key);
};

class CffCharset {
 public:
  static std::shared_ptr<CffCharset> Read(BoundedReader& reader, int32_t glyphCount);
  std::span<const uint8_t> RawData() const { return raw_; }
  int32_t Format() const { return raw_.empty() ? -1 : raw_[0]; }
  // Glyph index to SID (CID in a CID-keyed font), glyph 0 to 0; built on first use.
  const std::vector<int32_t>& GlyphToName() const;

 private:
  std::span<const uint8_t> raw_;
  int32_t glyphCount_ = 0;
  mutable std::once_flag once_;
  mutable std::vector<int32_t> glyphToName_;
};

struct CffEncoding {
  // 0 standard, 1 expert, -1 custom.
  int32_t predefinedId = 0;
  std::span<const uint8_t> rawData;
  static CffEncoding Read(BoundedReader& reader, uint64_t start, int32_t offset);
  int32_t EncodingOperand(int32_t offset) const { return predefinedId >= 0 ? predefinedId : offset; }
  int32_t ByteLength() const { return static_cast<int32_t>(rawData.size()); }
};

struct CffFDSelect {
  std::span<const uint8_t> rawData;
  static CffFDSelect Read(BoundedReader& reader, int32_t glyphCount);
};

class CffFont {
 public:
  virtual ~CffFont() = default;
  // The CFF data from the reader's position.
  static std::shared_ptr<CffFont> Parse(BoundedReader& reader);
  virtual bool IsCidKeyed() const = 0;

  // Empties the charstring of every glyph that is not a key of usedGlyphs
  // (an endchar alone); the glyph count and indexes stay.
  void Subset(const std::vector<std::pair<int32_t, int32_t>>& usedGlyphs);
  // The whole CFF data, laid out again: every offset recomputed, the DICTs
  // re-encoded, the INDEXes in their smallest offset size.
  virtual void Write(ByteWriter& writer) const = 0;
  std::vector<uint8_t> ToBytes() const;

  std::span<const uint8_t> header;
  CffIndex nameIndex;
  CffDict topDict;
  CffIndex stringIndex, globalSubrs, charStrings;
  std::shared_ptr<CffCharset> charset;
  CffEncoding encoding;
};

class CffCidFont final : public CffFont {
 public:
  bool IsCidKeyed() const override { return true; }
  void Write(ByteWriter& writer) const override;
  CffFDSelect fdSelect;
  std::vector<CffDict> fontDicts, privateDicts;
  std::vector<std::optional<CffIndex>> localSubrs;
};

class CffNameKeyedFont final : public CffFont {
 public:
  bool IsCidKeyed() const override { return false; }
  void Write(ByteWriter& writer) const override;
  CffDict privateDict;
  std::optional<CffIndex> localSubrs;
};

}  // namespace nelto::fonts
