/*
 * Parses CFF font data into a CffFont, throwing on malformed input instead of returning a partly
 * filled font. CffFont::Parse drives the rest: it reads the header and four INDEX structures that
 * follow one another, then uses offsets in the top DICT to seek to the glyph programs, encoding,
 * charset and private data. Those offsets count from the start of the CFF data, not of the reader.
 * INDEX items and the header are spans over the reader's bytes, which must therefore outlive the
 * font, and the charset is decoded only when first asked for.
 */
#include "fonts/cff/cff_font.h"

#include <string>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"
#include "foundation/invariant_number.h"

namespace nelto::fonts {

namespace {

[[noreturn]] void ThrowInvalid() { throw InvalidOperationException("Invalid CFF data."); }
[[noreturn]] void ThrowInvalidDict() { throw InvalidOperationException("Invalid CFF DICT data."); }

// Reads the i-th big-endian number of offSize bytes: with offSize 2, the bytes 00 01 00 05 hold 1
// at i = 0 and 5 at i = 1. The caller must ensure that the bytes are there.
uint32_t ReadOffset(std::span<const uint8_t> bytes, uint8_t offSize, size_t i) {
  uint32_t v = 0;
  for (size_t k = 0; k < offSize; ++k) v = v << 8 | bytes[i * offSize + k];
  return v;
}

}  // namespace

CffIndex CffIndex::Read(BoundedReader& r) {
  CffIndex index;
  index.count_ = r.U16();
  // An empty INDEX is the count alone: no offset size or offsets follow, so the reader already
  // stands behind it.
  if (index.count_ == 0) return index;
  index.offSize_ = r.U8();
  if (index.offSize_ < 1 || index.offSize_ > 4) throw InvalidOperationException("Unexpected offset size.");
  const uint64_t offsetCount = static_cast<uint64_t>(index.count_) + 1;
  r.RequireElements(offsetCount, index.offSize_);
  index.offsets_ = r.Bytes(offsetCount * index.offSize_);
  // Offsets count from the byte before the data, so the first must be 1. Offsets 1, 4, 6 describe
  // two items in 5 bytes of data: bytes 0 to 2 and bytes 3 to 4.
  if (ReadOffset(index.offsets_, index.offSize_, 0) != 1) ThrowInvalid();
  // One pass per offset size: a CID-keyed font's CharStrings INDEX has 65536 offsets.
  const auto checkOrder = [&index, offsetCount](auto offsetAt) {
    uint32_t last = 1;
    for (size_t i = 1; i < offsetCount; ++i) {
      const uint32_t offset = offsetAt(index.offsets_.data() + i * index.offSize_);
      // Equal neighbours are allowed and mean an empty item. Get relies on this order, as its
      // unsigned to - from would wrap if an offset went down.
      if (offset < last) ThrowInvalid();
      last = offset;
    }
    return last;
  };
  uint32_t previous = 1;
  switch (index.offSize_) {
    case 1: previous = checkOrder([](const uint8_t* p) { return uint32_t{p[0]}; }); break;
    case 2: previous = checkOrder([](const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }); break;
    case 3: previous = checkOrder([](const uint8_t* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; }); break;
    default:
      previous = checkOrder([](const uint8_t* p) {
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
      });
  }
  // Offsets are kept as int32 values: one above that range cannot be an item end.
  if (previous > 0x7FFFFFFFu || previous - 1 > r.Remaining()) ThrowInvalid();
  // Taking exactly the data leaves the reader behind the INDEX, where Parse expects the next one
  // to begin.
  index.data_ = r.Bytes(previous - 1);
  return index;
}

// Gives the stored offset, which starts at 1, whereas Get subtracts 1 to index into data_.
int32_t CffIndex::Offset(int32_t i) const {
  ArgumentChecks::CheckRange(i, 0, count_, "index");
  return static_cast<int32_t>(ReadOffset(offsets_, offSize_, static_cast<size_t>(i)));
}

std::span<const uint8_t> CffIndex::Get(int32_t i) const {
  if (i < 0 || i >= count_) throw ArgumentOutOfRangeException("index");
  const uint32_t from = ReadOffset(offsets_, offSize_, static_cast<size_t>(i)) - 1;
  const uint32_t to = ReadOffset(offsets_, offSize_, static_cast<size_t>(i) + 1) - 1;
  return data_.subspan(from, to - from);
}

// Null means the operator is absent; an operator without operands gives a pointer to an empty
// vector. The pointer leads into entries, so it must not be kept across a change to them.
const std::vector<CffOperand>* CffDict::Find(int32_t key) const {
  for (const auto& [k, operands] : entries) {
    if (k == key) return &operands;
  }
  return nullptr;
}

// An absent operator gives 0, which the callers take as "no such table" or as a default. One that
// is present but has too few operands, or a real where an integer is needed, throws.
int32_t CffDict::OffsetOperand(int32_t key, size_t index) const {
  const auto* operands = Find(key);
  if (operands == nullptr) return 0;
  if (index >= operands->size()) throw ArgumentOutOfRangeException("index");
  const CffOperand& operand = (*operands)[index];
  if (operand.isReal) throw InvalidCastException();
  return operand.integer;
}

// Operands come before their operator, so they collect in a list that the next operator takes over
// as its entry. Operands after the last operator are dropped, a repeated operator throws, and so
// does data that ends inside an operand.
CffDict CffDictCodec::ReadDict(std::span<const uint8_t> data) {
  CffDict dict;
  std::vector<CffOperand> operands;
  size_t p = 0;
  const auto next = [&data, &p]() -> int32_t {
    if (p >= data.size()) ThrowInvalidDict();
    return data[p++];
  };
  const auto integer = [&operands](int32_t v) { operands.push_back({false, v, 0}); };
  // The first byte tells an operator (0-21) from the operand encodings:
  // small integers in one byte (32-246) or two (247-254), shortint (28),
  // longint (29) and real (30), whose nibbles are digits and signs.
  constexpr int32_t kLastOperator = 21, kShortInt = 28, kLongInt = 29, kReal = 30;
  while (p < data.size()) {
    const int32_t b0 = data[p++];
    if (b0 <= kLastOperator) {
      const int32_t key = b0 == CffDictOperator::kEscape ? CffDictOperator::kEscaped + next() : b0;
      if (dict.Find(key) != nullptr) throw InvalidOperationException(std::string(collection_messages::DuplicateKey));
      dict.entries.emplace_back(key, std::move(operands));
      // A moved-from vector has no specified content, so it is emptied before the next operator's
      // operands arrive.
      operands.clear();
    } else if (b0 >= 32 && b0 <= 246) {
      integer(b0 - 139);
    } else if (b0 >= 247 && b0 <= 250) {
      // Carries on where the one-byte form stops at 107: 247, 0 gives 108 and 250, 255 gives 1131.
      // The next branch mirrors this from -108 to -1131.
      integer((b0 - 247) * 256 + next() + 108);
    } else if (b0 >= 251 && b0 <= 254) {
      integer(-(b0 - 251) * 256 - next() - 108);
    } else if (b0 == kShortInt) {
      // Read in a statement of its own because the operands of | have no fixed evaluation order.
      // The cast restores the sign: FF 38 gives -200.
      const int32_t hi = next();
      integer(static_cast<int16_t>(hi << 8 | next()));
    } else if (b0 == kLongInt) {
      uint32_t v = 0;
      for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<uint32_t>(next());
      integer(static_cast<int32_t>(v));
    } else if (b0 == kReal) {
      std::u16string text;
      bool done = false;
      while (!done) {
        const int32_t b = next();
        // The high nibble comes first, and F ends the number even there, leaving the low nibble
        // unread. The bytes 0A 5F spell "0.5".
        for (int32_t nibble : {b >> 4, b & 0xF}) {
          if (nibble == 0xF) {
            done = true;
            break;
          }
          if (nibble <= 9) {
            text.push_back(static_cast<char16_t>(u'0' + nibble));
          } else if (nibble == 0xA) {
            text.push_back(u'.');
          } else if (nibble == 0xB) {
            text.push_back(u'E');
          } else if (nibble == 0xC) {
            text += u"E-";
          } else if (nibble == 0xE) {
            text.push_back(u'-');
          } else {
            throw ArgumentException("Invalid nibble value.");
          }
        }
      }
      operands.push_back({true, 0, InvariantNumber::ParseDoubleOrZero(text)});
    }
    // 22-27, 31 and 255 are reserved and skipped.
  }
  return dict;
}

// Finds how many bytes the charset takes, keeps them undecoded and leaves the reader behind them.
// Glyph 0 has no entry, so format 0 with 5 glyphs takes 1 + 2 * 4 = 9 bytes. In format 1, 10
// glyphs covered by ranges with 4 and 3 left take 7 bytes, as glyph goes from 1 to 6 to 10.
std::shared_ptr<CffCharset> CffCharset::Read(BoundedReader& r, int32_t glyphCount) {
  auto charset = std::make_shared<CffCharset>();
  charset->glyphCount_ = glyphCount;
  const uint64_t start = r.Position();
  const uint8_t format = r.U8();
  uint64_t length = 1;
  if (format == 0) {
    const uint64_t n = glyphCount > 1 ? static_cast<uint64_t>(glyphCount) - 1 : 0;
    length = 1 + 2 * n;
  } else if (format == 1 || format == 2) {
    // Ranges are walked once here to find the length; each covers at least
    // one glyph, so there are at most glyphCount of them.
    int64_t glyph = 1;
    const uint64_t rangeSize = format == 1 ? 3 : 4;
    while (glyph < glyphCount) {
      const uint64_t at = start + length;
      const int64_t left = format == 1 ? r.U8At(at + 2) : r.U16At(at + 2);
      r.U16At(at);
      glyph += left + 1;
      length += rangeSize;
    }
  } else {
    throw InvalidOperationException("Unknown CFF charset format.");
  }
  charset->raw_ = r.Slice(start, length);
  r.Seek(start + length);
  return charset;
}

// Decodes raw_ once, even when several threads ask first at the same time. The result can hold
// more than glyphCount_ entries: for 3 glyphs, a range from 100 with 4 left gives 0 and 100 to
// 104.
const std::vector<int32_t>& CffCharset::GlyphToName() const {
  std::call_once(once_, [this] {
    BoundedReader r(raw_, ByteOrder::kBigEndian);
    const uint8_t format = r.U8();
    // Entry 0 stands for glyph 0, which the data leaves out. Assigning also discards what an
    // earlier attempt added before it threw, since call_once then runs the function again.
    glyphToName_.assign(1, 0);
    if (format == 0) {
      for (int32_t g = 1; g < glyphCount_; ++g) glyphToName_.push_back(r.U16());
      return;
    }
    // A last range running past the glyph count is taken whole.
    while (static_cast<int32_t>(glyphToName_.size()) < glyphCount_) {
      const int32_t first = r.U16();
      const int32_t left = format == 1 ? r.U8() : r.U16();
      for (int32_t k = 0; k <= left; ++k) glyphToName_.push_back(first + k);
    }
  });
  return glyphToName_;
}

// Offsets 0 and 1 name predefined encodings and read nothing; otherwise predefinedId is -1 and
// rawData holds the undecoded table. With 3 codes the table takes 5 bytes; 2 supplements add a
// count byte and 6 more, 12 in all.
CffEncoding CffEncoding::Read(BoundedReader& r, uint64_t start, int32_t offset) {
  CffEncoding encoding;
  if (offset == 0 || offset == 1) {
    encoding.predefinedId = offset;
    return encoding;
  }
  encoding.predefinedId = -1;
  const uint64_t at = start + static_cast<uint64_t>(static_cast<int64_t>(offset));
  const uint8_t format = r.U8At(at);
  uint64_t length;
  // The high bit of the format announces supplements after the codes or
  // ranges; the count of either follows the format.
  constexpr uint8_t kHasSupplements = 0x80;
  const uint8_t kind = format & static_cast<uint8_t>(~kHasSupplements);
  if (kind == 0) {
    length = uint64_t{r.U8At(at + 1)} + 2;  // nCodes, one byte each
  } else if (kind == 1) {
    length = 2 * uint64_t{r.U8At(at + 1)} + 2;  // nRanges of first, nLeft
  } else {
    throw InvalidOperationException("Unknown CFF encoding format.");
  }
  // nSups of code, SID.
  if (format & kHasSupplements) length += 3 * uint64_t{r.U8At(at + length)} + 1;
  encoding.rawData = r.Slice(at, length);
  return encoding;
}

CffFDSelect CffFDSelect::Read(BoundedReader& r, int32_t glyphCount) {
  const uint64_t start = r.Position();
  const uint8_t format = r.U8At(start);
  uint64_t length;
  if (format == 0) {
    length = static_cast<uint64_t>(glyphCount) + 1;
  } else if (format == 3) {
    // Format byte, two-byte range count, three bytes per range and a two-byte end marker: 2 ranges
    // take 11 bytes.
    length = 3 * uint64_t{r.U16At(start + 1)} + 5;
  } else {
    throw InvalidOperationException("Unknown CFF FDSelect format.");
  }
  return {r.Slice(start, length)};
}

namespace {

// Moves to `offset` from the CFF data's start; a negative offset fails as
// one past the end does.
void SeekTo(BoundedReader& r, uint64_t start, int32_t offset) {
  // Tested before the cast, which would turn -1 into the largest uint64 and make the sum wrap to
  // start - 1.
  if (offset < 0) r.Fail("negative offset");
  r.Seek(start + static_cast<uint64_t>(offset));
}

// The owner's entry holds the size first and the offset second; a missing entry reads as offset 0
// and is rejected. localSubrs is left as it was when the private DICT names no subroutines.
void ReadPrivate(BoundedReader& r, uint64_t start, const CffDict& owner, CffDict& privateDict,
                 std::optional<CffIndex>& localSubrs) {
  const int32_t size = owner.OffsetOperand(CffDictOperator::kPrivate, 0);
  const int32_t offset = owner.OffsetOperand(CffDictOperator::kPrivate, 1);
  if (offset == 0) ThrowInvalid();
  SeekTo(r, start, offset);
  if (size < 0) r.Fail("negative size");
  privateDict = CffDictCodec::ReadDict(r.Bytes(static_cast<uint64_t>(size)));
  const int32_t subrs = privateDict.OffsetOperand(CffDictOperator::kSubrs);
  if (subrs != 0) {
    // This offset counts from the private DICT, not from the CFF start: a DICT at 500 with
    // subroutines at 40 puts them at start + 540.
    SeekTo(r, start, static_cast<int32_t>(static_cast<int64_t>(offset) + subrs));
    localSubrs = CffIndex::Read(r);
  }
}

}  // namespace

std::shared_ptr<CffFont> CffFont::Parse(BoundedReader& r) {
  const uint64_t start = r.Position();
  // Header: major, minor, hdrSize, offSize.
  const uint8_t hdrSize = r.U8At(start + 2);
  // Steps over the four fixed header bytes; the Seek below then goes by hdrSize, so a longer
  // header is skipped in full.
  r.U32();
  std::span<const uint8_t> header = r.Slice(start, hdrSize);
  r.Seek(start + hdrSize);
  CffIndex nameIndex = CffIndex::Read(r);
  if (nameIndex.Count() != 1) throw InvalidOperationException("CFF data with multiple fonts is not supported.");
  CffIndex topIndex = CffIndex::Read(r);
  if (topIndex.Count() != 1) throw InvalidOperationException("CFF data with multiple fonts is not supported.");
  CffDict topDict = CffDictCodec::ReadDict(topIndex.Get(0));
  CffIndex strings = CffIndex::Read(r);
  CffIndex globalSubrs = CffIndex::Read(r);
  const int32_t charStringsOffset = topDict.OffsetOperand(CffDictOperator::kCharStrings);
  if (charStringsOffset == 0) ThrowInvalid();
  SeekTo(r, start, charStringsOffset);
  // Must be read before the charset and the FDSelect table, whose sizes depend on the glyph count
  // it supplies.
  CffIndex charStrings = CffIndex::Read(r);
  const int32_t encodingOffset = topDict.OffsetOperand(CffDictOperator::kEncoding);
  CffEncoding encoding = CffEncoding::Read(r, start, encodingOffset);
  std::shared_ptr<CffCharset> charset;
  const int32_t charsetOffset = topDict.OffsetOperand(CffDictOperator::kCharset);
  if (charsetOffset != 0) {
    SeekTo(r, start, charsetOffset);
    charset = CffCharset::Read(r, charStrings.Count());
  }

  std::shared_ptr<CffFont> font;
  if (topDict.Has(CffDictOperator::kRos)) {
    auto cid = std::make_shared<CffCidFont>();
    const int32_t fdSelectOffset = topDict.OffsetOperand(CffDictOperator::kFdSelect);
    const int32_t fdArrayOffset = topDict.OffsetOperand(CffDictOperator::kFdArray);
    if (fdSelectOffset == 0 || fdArrayOffset == 0) ThrowInvalid();
    SeekTo(r, start, fdSelectOffset);
    cid->fdSelect = CffFDSelect::Read(r, charStrings.Count());
    SeekTo(r, start, fdArrayOffset);
    const CffIndex fdArray = CffIndex::Read(r);
    for (int32_t i = 0; i < fdArray.Count(); ++i) {
      cid->fontDicts.push_back(CffDictCodec::ReadDict(fdArray.Get(i)));
      // Both slots are added before ReadPrivate fills them through back(), so index i means the
      // same font DICT in all three lists, even where it has no local subroutines.
      cid->privateDicts.emplace_back();
      cid->localSubrs.emplace_back();
      ReadPrivate(r, start, cid->fontDicts.back(), cid->privateDicts.back(), cid->localSubrs.back());
    }
    font = cid;
  } else {
    auto named = std::make_shared<CffNameKeyedFont>();
    ReadPrivate(r, start, topDict, named->privateDict, named->localSubrs);
    font = named;
  }
  // The shared fields are filled last because topDict is moved from here, and the name-keyed
  // branch above still reads its private entry.
  font->header = header;
  font->nameIndex = nameIndex;
  font->topDict = std::move(topDict);
  font->stringIndex = strings;
  font->globalSubrs = globalSubrs;
  font->charStrings = charStrings;
  font->charset = std::move(charset);
  font->encoding = encoding;
  return font;
}

}  // namespace nelto::fonts
