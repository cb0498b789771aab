/*
 * Lays a CFF font out again and writes its bytes. The two font Write methods work on copies of the
 * DICTs: they set placeholder offsets, measure the parts, put in the real offsets, and only then
 * send bytes to the output. This works because WrittenSize equals what an INDEX writes and because
 * offset operands take five bytes whatever their value. Offsets count from the first header byte,
 * so the writer's own position does not matter. Subset replaces the charstring INDEX that Write
 * measures, so it has to run before Write.
 */
#include "fonts/cff/cff_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// Lead bytes of DICT operands: a 16-bit integer follows 28, a 32-bit one follows 29, packed
// nibbles follow 30.
constexpr int32_t kShortInt = 28, kLongInt = 29, kReal = 30;
constexpr uint8_t kEndChar = 14;

CffOperand Int(int32_t v) { return {false, v, 0}; }

// Offsets, counts and lengths stay below 2^31 in the font we read; laid out
// again they still do, or the DICT operand cannot hold them.
int32_t CheckedOffset(int64_t v) {
  if (v < 0 || v > INT32_MAX) throw InvalidOperationException("Invalid offset.");
  return static_cast<int32_t>(v);
}

}  // namespace

CffWriter::CffWriter(ByteWriter& writer) : writer_(writer) {
  if (writer.Order() != ByteOrder::kBigEndian) throw ArgumentException("CFF data is big-endian.", "writer");
}

void CffWriter::WriteOffSize(int32_t offSize) {
  if (offSize < 0 || offSize > 4) throw InvalidOperationException("Invalid offset.");
  writer_.U8(static_cast<uint8_t>(offSize));
}

void CffWriter::WriteOffsets(std::span<const int32_t> offsets, int32_t offSize) {
  if (offSize < 1 || offSize > 4) throw InvalidOperationException("Unexpected offset size.");
  for (const int32_t offset : offsets) {
    // The casts below keep only the low bytes, so the size must fit the largest offset: 301
    // (0x12D) is 01 2D in two bytes but would become 2D in one.
    const auto v = static_cast<uint32_t>(offset);
    switch (offSize) {
      case 1: writer_.U8(static_cast<uint8_t>(v)); break;
      case 2: writer_.U16(static_cast<uint16_t>(v)); break;
      case 3: writer_.U24(v); break;
      default: writer_.U32(v);
    }
  }
}

CffIndex CffIndex::FromItems(const std::vector<std::span<const uint8_t>>& items) {
  CffIndex index;
  if (items.empty()) return index;
  // The count field has 16 bits.
  if (items.size() > 0xFFFF) throw InvalidOperationException("Invalid CFF data.");
  int64_t total = 0;
  for (const auto& item : items) total += static_cast<int64_t>(item.size());
  // The last offset is total + 1; testing it in 64 bits first means the 32-bit running sum below
  // cannot wrap.
  if (total + 1 > INT32_MAX) throw InvalidOperationException("Invalid offset.");
  // Offsets in four bytes (Write picks the smallest size), then the data.
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  const size_t offsetBytes = 4 * (items.size() + 1);
  ByteWriter w(ByteOrder::kBigEndian);
  // Items of 3, 0 and 5 bytes give the offsets 1, 4, 4, 9: an empty item repeats an offset, and
  // the last one is one past the data.
  uint32_t offset = 1;
  w.U32(offset);
  for (const auto& item : items) {
    offset += static_cast<uint32_t>(item.size());
    w.U32(offset);
  }
  for (const auto& item : items) w.Bytes(item);
  *bytes = w.Take();
  index.count_ = static_cast<int32_t>(items.size());
  index.offSize_ = 4;
  index.offsets_ = std::span<const uint8_t>(*bytes).first(offsetBytes);
  index.data_ = std::span<const uint8_t>(*bytes).subspan(offsetBytes);
  // The views point into the vector's storage, which stays in place when the shared_ptr moves.
  // Copies of the index share it, so the views last as long as any copy.
  index.owned_ = std::move(bytes);
  return index;
}

// The + 1 decides the edges: 254 bytes end at offset 255 and need one byte, 255 bytes end at 256
// and need two.
int32_t CffIndex::OffSizeFor(int64_t length) {
  if (length + 1 < 0x100) return 1;
  if (length + 1 < 0x10000) return 2;
  if (length + 1 < 0x1000000) return 3;
  return 4;
}

// Must match Write byte for byte, since the layouts place whatever follows an INDEX by it. The 3
// is the count and the offset size byte: two items of 300 bytes in all take 300 + 2 * 3 + 3 = 309.
int64_t CffIndex::WrittenSize() const {
  if (count_ == 0) return 2;
  const auto length = static_cast<int64_t>(data_.size());
  return length + OffSizeFor(length) * (int64_t{count_} + 1) + 3;
}

void CffIndex::Write(CffWriter& writer) const {
  writer.Out().U16(static_cast<uint16_t>(count_));
  if (count_ == 0) return;
  const int32_t offSize = OffSizeFor(static_cast<int64_t>(data_.size()));
  writer.WriteOffSize(offSize);
  std::vector<int32_t> offsets(static_cast<size_t>(count_) + 1);
  for (int32_t i = 0; i <= count_; ++i) offsets[static_cast<size_t>(i)] = Offset(i);
  writer.WriteOffsets(offsets, offSize);
  writer.Out().Bytes(data_);
}

// Keeps the entry's position when the key exists, so a placeholder can be replaced without adding
// a second entry.
void CffDict::Set(int32_t key, std::vector<CffOperand> operands) {
  for (auto& [k, values] : entries) {
    if (k == key) {
      values = std::move(operands);
      return;
    }
  }
  entries.emplace_back(key, std::move(operands));
}

void CffDict::Remove(int32_t key) {
  std::erase_if(entries, [key](const auto& entry) { return entry.first == key; });
}

std::vector<uint8_t> CffDict::ToBytes() const {
  ByteWriter w(ByteOrder::kBigEndian);
  CffDictCodec::WriteDict(w, *this);
  return w.Take();
}

// Top DICT operators first (ROS right after SyntheticBase, FDSelect before
// FDArray, Private last but one), then the Private DICT's, Subrs last.
const std::array<int32_t, 52> CffDictCodec::OperatorOrder = {
    1220, 1230, 0,    1,    1200, 2,    3,    4,    1201, 1202, 1203, 1204, 1205, 1206, 1207, 13, 5,  1208,
    14,   15,   16,   17,   1221, 1222, 1223, 1231, 1232, 1233, 1234, 1235, 1237, 1236, 1238, 18, 6,  7,
    8,    9,    1209, 1210, 1211, 10,   11,   1212, 1213, 1214, 1217, 1218, 1219, 20,   21,   19};

// An operator whose operands are filled in after measuring has to be listed here. Otherwise it
// would get the shortest integer form, and a change from 0 to 5000 would grow it from one byte to
// three and shift all that follows.
bool CffDictCodec::IsOffsetOperator(int32_t key) {
  switch (key) {
    case CffDictOperator::kCharset:
    case CffDictOperator::kEncoding:
    case CffDictOperator::kCharStrings:
    case CffDictOperator::kPrivate:
    case CffDictOperator::kSubrs:
    case CffDictOperator::kFdArray:
    case CffDictOperator::kFdSelect:
      return true;
    default:
      return false;
  }
}

void CffDictCodec::WriteDict(ByteWriter& writer, const CffDict& dict) {
  const auto rank = [](int32_t key) {
    for (size_t i = 0; i < OperatorOrder.size(); ++i) {
      if (OperatorOrder[i] == key) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(OperatorOrder.size());
  };
  struct Entry {
    int32_t rank;
    int32_t key;
    const std::vector<CffOperand>* operands;
  };
  std::vector<Entry> ordered;
  ordered.reserve(dict.entries.size());
  for (const auto& [key, operands] : dict.entries) ordered.push_back({rank(key), key, &operands});
  // A stable exchange sort by rank: unlisted keys keep their entry order.
  for (size_t i = 1; i < ordered.size(); ++i) {
    for (size_t j = i; j > 0 && ordered[j - 1].rank > ordered[j].rank; --j) std::swap(ordered[j - 1], ordered[j]);
  }
  for (const Entry& entry : ordered) WriteEntry(writer, entry.key, *entry.operands);
}

void CffDictCodec::WriteEntry(ByteWriter& writer, int32_t key, const std::vector<CffOperand>& operands) {
  // Key 12 is refused because its byte starts an escaped operator. Key 1230 passes and is written
  // as 12 30.
  const bool valid = (key >= 0 && key <= 21 && key != CffDictOperator::kEscape) ||
                     (key >= CffDictOperator::kEscaped && key <= CffDictOperator::kEscaped + 255);
  if (!valid) throw InvalidOperationException("Invalid operator.");
  const bool offset = IsOffsetOperator(key);
  for (const CffOperand& operand : operands) {
    // A Private entry therefore takes 11 bytes, two operands of five and the operator, for any
    // size and offset.
    if (offset) {
      if (operand.isReal) throw InvalidOperationException("Unsupported operand type.");
      writer.U8(kLongInt);
      writer.I32(operand.integer);
    } else if (operand.isReal) {
      WriteReal(writer, operand.real);
    } else {
      WriteInteger(writer, operand.integer);
    }
  }
  if (key >= CffDictOperator::kEscaped) {
    writer.U8(CffDictOperator::kEscape);
    writer.U8(static_cast<uint8_t>(key - CffDictOperator::kEscaped));
  } else {
    writer.U8(static_cast<uint8_t>(key));
  }
}

// The first byte tells the forms apart: 32 to 246 is a whole value, 247 to 250 starts a positive
// pair, 251 to 254 a negative one.
void CffDictCodec::WriteInteger(ByteWriter& writer, int32_t v) {
  if (v >= -107 && v <= 107) {
    writer.U8(static_cast<uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    // 1000 gives w = 892, written as 3 + 247 = 250 and 124.
    const int32_t w = v - 108;
    writer.U8(static_cast<uint8_t>(w / 256 + 247));
    writer.U8(static_cast<uint8_t>(w % 256));
  } else if (v >= -1131 && v <= -108) {
    const int32_t w = -v - 108;
    writer.U8(static_cast<uint8_t>(w / 256 + 251));
    writer.U8(static_cast<uint8_t>(w % 256));
  } else if (v >= -32768 && v <= 32767) {
    writer.U8(kShortInt);
    writer.I16(static_cast<int16_t>(v));
  } else {
    writer.U8(kLongInt);
    writer.I32(v);
  }
}

std::string CffDictCodec::RealText(double value) {
  // The shortest round-trip digits come from the scientific form d.ddde±x;
  // its digits and exponent are then laid out as the DICT reader expects.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  // An infinity or NaN has no exponent to split off; its text goes on to WriteReal, which rejects
  // it.
  if (!std::isfinite(value)) return text;
  const size_t e = text.find('e');
  std::string digits;
  bool negative = false;
  // 1234.5 arrives as 1.2345e+03 and leaves the digits 12345 and the exponent 3.
  for (size_t i = 0; i < e; ++i) {
    if (text[i] == '-') {
      negative = true;
    } else if (text[i] != '.') {
      digits.push_back(text[i]);
    }
  }
  int32_t exponent = 0;
  // from_chars accepts a minus sign but no plus, so a plus is skipped along with the e.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  std::string out = negative ? "-" : "";
  if (exponent > -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      // 0.001 has the digit 1 and the exponent -3, so two zeros go in before the digit.
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      // The number of digits before the point: with exponent 3, digits 12345 become 1234.5 and a
      // lone 5 is padded to 5000.
      const auto whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) out += '0';
  out += magnitude;
  return out;
}

void CffDictCodec::WriteReal(ByteWriter& writer, double value) {
  const std::string text = RealText(value);
  std::vector<uint8_t> nibbles;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      nibbles.push_back(static_cast<uint8_t>(c - '0'));
    } else if (c == '.') {
      nibbles.push_back(0xA);
    } else if (c == '-') {
      nibbles.push_back(0xE);
    } else if (c == 'E' && i + 1 < text.size() && text[i + 1] == '-') {
      // This nibble means E and minus together, so the sign is skipped; otherwise it would be
      // coded again as 0xE.
      nibbles.push_back(0xC);
      ++i;
    } else if (c == 'E') {
      nibbles.push_back(0xB);
      if (i + 1 < text.size() && text[i + 1] == '+') ++i;
    } else {
      throw ArgumentException("Invalid nibble value.");
    }
  }
  // 0xF ends the number, and a second one fills the last byte if needed: -0.5 gives the nibbles E
  // 0 A 5 F F, written after the lead byte as E0 A5 FF.
  nibbles.push_back(0xF);
  if (nibbles.size() % 2 != 0) nibbles.push_back(0xF);
  writer.U8(kReal);
  for (size_t i = 0; i < nibbles.size(); i += 2) writer.U8(static_cast<uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
}

// Walks the glyphs and usedGlyphs side by side in one pass, so usedGlyphs must ascend by its first
// member; a key placed after a larger one would be missed. Repeated keys and keys outside the
// glyph range have no effect, and the second members are not read.
void CffFont::Subset(const std::vector<std::pair<int32_t, int32_t>>& usedGlyphs) {
  static constexpr uint8_t kEmpty[] = {kEndChar};
  std::vector<std::span<const uint8_t>> items;
  items.reserve(static_cast<size_t>(charStrings.Count()));
  auto used = usedGlyphs.begin();
  for (int32_t i = 0; i < charStrings.Count(); ++i) {
    while (used != usedGlyphs.end() && used->first < i) ++used;
    const bool keep = used != usedGlyphs.end() && used->first == i;
    items.push_back(keep ? charStrings.Get(i) : std::span<const uint8_t>(kEmpty));
  }
  // FromItems copies the bytes before the assignment drops the INDEX that the kept items view.
  charStrings = CffIndex::FromItems(items);
}

std::vector<uint8_t> CffFont::ToBytes() const {
  ByteWriter w(ByteOrder::kBigEndian);
  Write(w);
  return w.Take();
}

namespace {

// The start of the data after the four INDEXes that follow the header.
int64_t AfterGlobalSubrs(const CffFont& font, const CffDict& topDict) {
  // topDict must already hold each operator it will be written with. Its INDEX has one item and so
  // two offsets: a 100-byte DICT takes 100 + 2 * 1 + 3 = 105 bytes.
  const auto t = static_cast<int64_t>(topDict.ToBytes().size());
  return static_cast<int64_t>(font.header.size()) + font.nameIndex.WrittenSize() +
         (t + 2 * CffIndex::OffSizeFor(t) + 3) + font.stringIndex.WrittenSize() + font.globalSubrs.WrittenSize();
}

// Must write the same parts that AfterGlobalSubrs adds up, or the offsets based on that sum point
// to the wrong place.
void WriteHead(CffWriter& w, const CffFont& font, const CffDict& topDict) {
  w.Out().Bytes(font.header);
  font.nameIndex.Write(w);
  const std::vector<uint8_t> top = topDict.ToBytes();
  CffIndex::FromItems({top}).Write(w);
  font.stringIndex.Write(w);
  font.globalSubrs.Write(w);
}

}  // namespace

void CffCidFont::Write(ByteWriter& writer) const {
  CffDict top = topDict;
  std::vector<CffDict> fonts = fontDicts, privates = privateDicts;
  top.Remove(CffDictOperator::kEncoding);
  top.Remove(CffDictOperator::kPrivate);
  if (!charset) top.Remove(CffDictOperator::kCharset);
  for (auto& dict : fonts) {
    dict.Remove(CffDictOperator::kCharset);
    dict.Remove(CffDictOperator::kEncoding);
  }
  for (size_t i = 0; i < privates.size(); ++i) {
    // A Subrs operator kept without an INDEX would still carry its parsed offset, which has no
    // meaning in the new layout.
    if (i >= localSubrs.size() || !localSubrs[i]) privates[i].Remove(CffDictOperator::kSubrs);
  }
  // Every offset operator is present before the Top DICT is measured; their
  // five-byte operands keep the size whatever values they get.
  if (charset) top.Set(CffDictOperator::kCharset, {Int(0)});
  top.Set(CffDictOperator::kFdSelect, {Int(0)});
  top.Set(CffDictOperator::kCharStrings, {Int(0)});
  top.Set(CffDictOperator::kFdArray, {Int(0)});
  // The charset, if there is one, starts at a. With a = 1000, a 201-byte charset and a 50-byte
  // FDSelect, FDSelect lies at 1201 and the charstrings at 1251.
  const int64_t a = AfterGlobalSubrs(*this, top);
  const int64_t c = charset ? static_cast<int64_t>(charset->RawData().size()) : 0;
  if (charset) top.Set(CffDictOperator::kCharset, {Int(CheckedOffset(a))});
  top.Set(CffDictOperator::kFdSelect, {Int(CheckedOffset(a + c))});
  const int64_t charStringsAt = a + c + static_cast<int64_t>(fdSelect.rawData.size());
  top.Set(CffDictOperator::kCharStrings, {Int(CheckedOffset(charStringsAt))});
  const int64_t fdArrayAt = charStringsAt + charStrings.WrittenSize();
  top.Set(CffDictOperator::kFdArray, {Int(CheckedOffset(fdArrayAt))});
  for (auto& dict : fonts) dict.Set(CffDictOperator::kPrivate, {Int(0), Int(0)});
  std::vector<std::vector<uint8_t>> fontBytes;
  for (const auto& dict : fonts) fontBytes.push_back(dict.ToBytes());
  std::vector<std::span<const uint8_t>> fontItems(fontBytes.begin(), fontBytes.end());
  // Built here only for its size, which tells where the Private DICTs start; it is built again
  // once their offsets are known.
  CffIndex fdArray = CffIndex::FromItems(fontItems);
  int64_t p = fdArrayAt + fdArray.WrittenSize();
  std::vector<std::vector<uint8_t>> privateBytes;
  // Font DICT i is paired with Private DICT i, so privateDicts needs at least as many entries as
  // fontDicts.
  for (size_t i = 0; i < fonts.size(); ++i) {
    const bool hasSubrs = i < localSubrs.size() && localSubrs[i];
    if (hasSubrs) privates[i].Set(CffDictOperator::kSubrs, {Int(0)});
    // With p = 6000, s = 40 and a 100-byte subroutine INDEX, Private gets 40 and 6000, Subrs gets
    // 40 as it counts from the Private DICT's start, and the next Private DICT begins at 6140.
    const auto s = static_cast<int64_t>(privates[i].ToBytes().size());
    fonts[i].Set(CffDictOperator::kPrivate, {Int(CheckedOffset(s)), Int(CheckedOffset(p))});
    p += s;
    if (hasSubrs) {
      privates[i].Set(CffDictOperator::kSubrs, {Int(CheckedOffset(s))});
      p += localSubrs[i]->WrittenSize();
    }
    privateBytes.push_back(privates[i].ToBytes());
  }
  fontBytes.clear();
  for (const auto& dict : fonts) fontBytes.push_back(dict.ToBytes());
  // The spans must be renewed too, because clear released the buffers they viewed.
  fontItems.assign(fontBytes.begin(), fontBytes.end());
  fdArray = CffIndex::FromItems(fontItems);

  // The output is untouched up to here, so an offset that CheckedOffset refuses leaves no partial
  // font behind.
  CffWriter w(writer);
  WriteHead(w, *this, top);
  if (charset) writer.Bytes(charset->RawData());
  writer.Bytes(fdSelect.rawData);
  charStrings.Write(w);
  fdArray.Write(w);
  for (size_t i = 0; i < fonts.size(); ++i) {
    writer.Bytes(privateBytes[i]);
    if (i < localSubrs.size() && localSubrs[i]) localSubrs[i]->Write(w);
  }
}

void CffNameKeyedFont::Write(ByteWriter& writer) const {
  CffDict top = topDict;
  CffDict priv = privateDict;
  if (!charset) top.Remove(CffDictOperator::kCharset);
  if (!localSubrs) priv.Remove(CffDictOperator::kSubrs);
  top.Set(CffDictOperator::kEncoding, {Int(0)});
  if (charset) top.Set(CffDictOperator::kCharset, {Int(0)});
  top.Set(CffDictOperator::kCharStrings, {Int(0)});
  top.Set(CffDictOperator::kPrivate, {Int(0), Int(0)});
  const int64_t a = AfterGlobalSubrs(*this, top);
  // A predefined encoding is named by its id and takes no room; a custom one is stored at a, ahead
  // of the charset.
  top.Set(CffDictOperator::kEncoding, {Int(encoding.EncodingOperand(CheckedOffset(a)))});
  // The length counts here for both kinds, but the bytes are written only for a custom encoding,
  // so a predefined one must have empty rawData for the later offsets to hold.
  const int64_t e = encoding.ByteLength();
  const int64_t c = charset ? static_cast<int64_t>(charset->RawData().size()) : 0;
  if (charset) top.Set(CffDictOperator::kCharset, {Int(CheckedOffset(a + e))});
  const int64_t charStringsAt = a + e + c;
  top.Set(CffDictOperator::kCharStrings, {Int(CheckedOffset(charStringsAt))});
  if (localSubrs) priv.Set(CffDictOperator::kSubrs, {Int(0)});
  // Measured with the Subrs placeholder in place. The subroutines follow the Private DICT
  // directly, so s serves both as its size and as the Subrs offset.
  const auto s = static_cast<int64_t>(priv.ToBytes().size());
  top.Set(CffDictOperator::kPrivate,
          {Int(CheckedOffset(s)), Int(CheckedOffset(charStringsAt + charStrings.WrittenSize()))});
  if (localSubrs) priv.Set(CffDictOperator::kSubrs, {Int(CheckedOffset(s))});

  CffWriter w(writer);
  WriteHead(w, *this, top);
  if (encoding.predefinedId < 0) writer.Bytes(encoding.rawData);
  if (charset) writer.Bytes(charset->RawData());
  charStrings.Write(w);
  writer.Bytes(priv.ToBytes());
  if (localSubrs) localSubrs->Write(w);
}

}  // namespace nelto::fonts
