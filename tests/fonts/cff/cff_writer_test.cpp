// The CFF writer: operand and operator encodings, DICT order, INDEX layout,
// and installed CID-keyed and name-keyed fonts written again and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_writer.h"
#include "fonts/font_test_support.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {
namespace {

using namespace testing;
using Bytes = std::vector<uint8_t>;

// Runs the callback on a fresh big-endian writer and hands back what it wrote, so each case can
// compare whole byte strings.
template <typename Write>
Bytes Written(const Write& write) {
  ByteWriter w(ByteOrder::kBigEndian);
  write(w);
  return w.Take();
}

// The fields are the real flag, the integer and the real value; the one not in use stays 0.
CffOperand Int(int32_t v) { return {false, v, 0}; }
CffOperand Real(double v) { return {true, 0, v}; }

// The values sit on both sides of each change of form: one byte (value + 139) up to 107 either
// way, two bytes up to 1131, then 0x1C with 16 bits and 0x1D with 32. For example 1132 is 0x046C
// and no longer fits the two-byte form.
TEST(CffWriter, Integers) {
  const struct {
    int32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x8B}},          {107, {0xF6}},          {108, {0xF7, 0x00}},          {1131, {0xFA, 0xFF}},
      {1132, {0x1C, 0x04, 0x6C}}, {-1131, {0xFE, 0xFF}}, {-1132, {0x1C, 0xFB, 0x94}}, {32767, {0x1C, 0x7F, 0xFF}},
      {32768, {0x1D, 0x00, 0x00, 0x80, 0x00}}, {-107, {0x20}}, {-108, {0xFB, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Written([&](ByteWriter& w) { CffDictCodec::WriteInteger(w, c.value); }), c.bytes);
  }
}

TEST(CffWriter, RealsInShortestDigits) {
  const struct {
    double value;
    const char* text;
    // Nibbles are packed two to a byte and closed with F, and a second F fills a half-empty last
    // byte: 1E+20 is 1, B, 2, 0, F, F, where B stands for "E" and C for "E-". An empty list means
    // that only the text and the reading back are checked.
    Bytes bytes;
  } cases[] = {
      {0.5, "0.5", {0x1E, 0x0A, 0x5F}},
      {-2.25, "-2.25", {0x1E, 0xE2, 0xA2, 0x5F}},
      {1e20, "1E+20", {0x1E, 0x1B, 0x20, 0xFF}},
      {1e-5, "1E-05", {0x1E, 0x1C, 0x05, 0xFF}},
      // Fixed notation for decimal exponents -4 to 14; to_chars alone gives 1e-04 and 1e+05.
      {0.0001, "0.0001", {0x1E, 0x0A, 0x00, 0x01, 0xFF}},
      {100000, "100000", {0x1E, 0x10, 0x00, 0x00, 0xFF}},
      {0.001, "0.001", {0x1E, 0x0A, 0x00, 0x1F}},
      {123456789012345.0, "123456789012345", {}},
      {1e15, "1E+15", {}},
      {1.5e-7, "1.5E-07", {}},
      {0.1 + 0.2, "0.30000000000000004", {}},
      {-1e100, "-1E+100", {}},
      {0, "0", {0x1E, 0x0F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CffDictCodec::RealText(c.value), c.text);
    const Bytes bytes = Written([&](ByteWriter& w) { CffDictCodec::WriteReal(w, c.value); });
    if (!c.bytes.empty()) {
      EXPECT_EQ(bytes, c.bytes);
    }
    // The reader gives the same double back.
    Bytes entry = bytes;
    // Operator 10 ends the operand, so the bytes form a complete DICT that the reader accepts.
    entry.push_back(0x0A);
    EXPECT_EQ(CffDictCodec::ReadDict(entry).Find(10)->at(0).real, c.value);
  }
  // Infinities and NaN have no spelling in nibbles, so writing throws rather than leaving an
  // operand that cannot be read.
  for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(FailureOf([bad] { Written([bad](ByteWriter& w) { CffDictCodec::WriteReal(w, bad); }); }),
              "Invalid nibble value.");
  }
}

TEST(CffWriter, EntriesAndDictOrder) {
  // Operator 17 holds an offset, so its integer takes the five-byte form even for 100, which would
  // fit in one byte. The entry's size therefore does not depend on the offset's value.
  EXPECT_EQ(Written([](ByteWriter& w) { CffDictCodec::WriteEntry(w, 17, {Int(100)}); }),
            (Bytes{0x1D, 0x00, 0x00, 0x00, 0x64, 0x11}));
  // For other operators integers stay short: 0 is the single byte 0x8B. Key 1207 is written as the
  // escape 12 followed by 7.
  EXPECT_EQ(Written([](ByteWriter& w) { CffDictCodec::WriteEntry(w, 1207, {Real(0.001), Int(0)}); }),
            (Bytes{0x1E, 0x0A, 0x00, 0x1F, 0x8B, 0x0C, 0x07}));
  // 12 is the escape byte itself, 22 and 25 lie above the one-byte operators, -1 is negative, and
  // 1456 would need a second byte of 256.
  for (const int32_t key : {12, 25, -1, 22, 1456}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(FailureOf([key] { Written([key](ByteWriter& w) { CffDictCodec::WriteEntry(w, key, {}); }); }),
              "Invalid operator.");
  }
  // An offset operator takes integers only.
  EXPECT_EQ(FailureOf([] { Written([](ByteWriter& w) { CffDictCodec::WriteEntry(w, 18, {Int(1), Real(2.5)}); }); }),
            "Unsupported operand type.");

  const auto order = [](std::vector<int32_t> keys) {
    CffDict dict;
    // Entries without operands leave nothing but operators in the output, so the bytes can be
    // turned straight back into keys.
    for (const int32_t key : keys) dict.entries.emplace_back(key, std::vector<CffOperand>{});
    const Bytes bytes = dict.ToBytes();
    std::vector<int32_t> written;
    // A 12 takes the next byte with it, and the inner increment steps over that byte: 12, 30 gives
    // 1230.
    for (size_t i = 0; i < bytes.size(); ++i) written.push_back(bytes[i] == 12 ? 1200 + bytes[++i] : bytes[i]);
    return written;
  };
  const struct {
    std::vector<int32_t> keys, written;
  } cases[] = {
      {{17, 1230, 0}, {1230, 0, 17}},
      {{18, 1236, 1237, 15}, {15, 1237, 1236, 18}},
      {{19, 6, 1220}, {1220, 6, 19}},
      // Keys the table does not list follow in their own order.
      {{1239, 17, 1224}, {17, 1239, 1224}},
  };
  for (const auto& c : cases) EXPECT_EQ(order(c.keys), c.written);
  // Pins the length of the order table, so that an entry added or lost is noticed.
  EXPECT_EQ(CffDictCodec::OperatorOrder.size(), 52u);
}

TEST(CffWriter, IndexLayout) {
  const Bytes one(1, 0xAA), big(300, 0xBB);
  const CffIndex index = CffIndex::FromItems({one, big});
  const Bytes bytes = Written([&](ByteWriter& w) {
    CffWriter writer(w);
    index.Write(writer);
  });
  ASSERT_EQ(bytes.size(), static_cast<size_t>(index.WrittenSize()));
  // Count 2, offset size 2, then the offsets 1, 2 and 302 (0x012E). Offsets count from 1, and the
  // last one, 1 + 1 + 300, is too large for a byte, so all three take two.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{0x00, 0x02, 0x02, 0x00, 0x01, 0x00, 0x02, 0x01, 0x2E}));
  // An index without items is its count alone, with no offset size and no offsets.
  EXPECT_EQ(Written([](ByteWriter& w) {
              CffWriter writer(w);
              CffIndex::FromItems({}).Write(writer);
            }),
            (Bytes{0x00, 0x00}));
  BoundedReader r(bytes, ByteOrder::kBigEndian);
  const CffIndex back = CffIndex::Read(r);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get(1).size(), 300u);
  const struct {
    int64_t length;
    int32_t offSize;
  } sizes[] = {{0, 1}, {254, 1}, {255, 2}, {0xFFFE, 2}, {0xFFFF, 3}, {0xFFFFFE, 3}, {0xFFFFFF, 4}};
  // The largest offset is the data length plus 1, so the width grows one byte early: 254 gives
  // offset 255 and fits one byte, while 255 gives 256 and needs two.
  for (const auto& s : sizes) EXPECT_EQ(CffIndex::OffSizeFor(s.length), s.offSize) << s.length;
  const auto failure = [](int32_t offSize, bool offsets) {
    return FailureOf([=] {
      Written([=](ByteWriter& w) {
        CffWriter writer(w);
        const int32_t offset = 1;
        if (offsets) {
          writer.WriteOffsets(std::span(&offset, 1), offSize);
        } else {
          writer.WriteOffSize(offSize);
        }
      });
    });
  };
  EXPECT_EQ(failure(5, false), "Invalid offset.");
  // Size 0 is accepted when written as a plain size byte, but refused below once offsets have to
  // be written with it.
  EXPECT_EQ(failure(0, false), "no failure");
  EXPECT_EQ(failure(0, true), "Unexpected offset size.");
  EXPECT_EQ(failure(5, true), "Unexpected offset size.");
}

// Copies each item out, so indexes compare by content and not by offset width or place in the
// file.
std::vector<Bytes> Items(const CffIndex& index) {
  std::vector<Bytes> items;
  for (int32_t i = 0; i < index.Count(); ++i) items.emplace_back(index.Get(i).begin(), index.Get(i).end());
  return items;
}

// The entries apart from the offset operators, whose values change.
std::vector<std::pair<int32_t, std::vector<double>>> Values(const CffDict& dict) {
  std::vector<std::pair<int32_t, std::vector<double>>> values;
  for (const auto& [key, operands] : dict.entries) {
    if (CffDictCodec::IsOffsetOperator(key)) continue;
    std::vector<double> v;
    for (const auto& o : operands) v.push_back(o.isReal ? o.real : o.integer);
    values.emplace_back(key, v);
  }
  // Writing puts the entries in table order, which may differ from the source's, so both sides are
  // sorted before they are compared.
  std::sort(values.begin(), values.end());
  return values;
}

std::shared_ptr<CffFont> Reparse(const Bytes& bytes) {
  BoundedReader r(bytes, ByteOrder::kBigEndian);
  return CffFont::Parse(r);
}

TEST(CffWriter, FontsWrittenAgainReadBack) {
  const struct {
    const char* file;
    int32_t index;
    bool cid;
  } fonts[] = {
      {"NotoSansCJK-Regular.ttc", 0, true},
      {"Cantarell-Regular.otf", 0, false},
      {"fixtures/cff.otf", 0, false},
  };
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.file);
    // Nine is the length of "fixtures/"; the other names are looked up among the installed fonts.
    const std::string path = std::string(f.file).starts_with("fixtures/") ? FixturePath(f.file + 9) : FindFont(f.file);
    if (path.empty()) GTEST_SKIP() << f.file << " is not installed";
    const auto face = OpenFace(path, f.index);
    const CffFont& source = *face->Cff();
    ASSERT_EQ(source.IsCidKeyed(), f.cid);
    const Bytes bytes = source.ToBytes();
    // The header is copied: the data starts with the source's header bytes.
    EXPECT_TRUE(std::equal(source.header.begin(), source.header.end(), bytes.begin()));
    const auto back = Reparse(bytes);
    // The static casts further down rely on this check and the one on the source: the flag decides
    // which of the two font types both objects are cast to.
    ASSERT_EQ(back->IsCidKeyed(), f.cid);
    EXPECT_EQ(Values(back->topDict), Values(source.topDict));
    EXPECT_EQ(Items(back->nameIndex), Items(source.nameIndex));
    EXPECT_EQ(Items(back->stringIndex), Items(source.stringIndex));
    EXPECT_EQ(Items(back->globalSubrs), Items(source.globalSubrs));
    EXPECT_EQ(Items(back->charStrings), Items(source.charStrings));
    // A font may have no charset, so presence is compared before either pointer is followed.
    ASSERT_EQ(back->charset != nullptr, source.charset != nullptr);
    if (source.charset) {
      EXPECT_TRUE(std::ranges::equal(back->charset->RawData(), source.charset->RawData()));
    }
    if (f.cid) {
      const auto& a = static_cast<const CffCidFont&>(*back);
      const auto& b = static_cast<const CffCidFont&>(source);
      EXPECT_TRUE(std::ranges::equal(a.fdSelect.rawData, b.fdSelect.rawData));
      ASSERT_EQ(a.fontDicts.size(), b.fontDicts.size());
      for (size_t i = 0; i < a.fontDicts.size(); ++i) {
        EXPECT_EQ(Values(a.fontDicts[i]), Values(b.fontDicts[i]));
        EXPECT_EQ(Values(a.privateDicts[i]), Values(b.privateDicts[i]));
        // Local subroutines are optional for each font DICT; both sides must agree on that before
        // the values are read.
        ASSERT_EQ(a.localSubrs[i].has_value(), b.localSubrs[i].has_value());
        if (a.localSubrs[i]) {
          EXPECT_EQ(Items(*a.localSubrs[i]), Items(*b.localSubrs[i]));
        }
      }
    } else {
      const auto& a = static_cast<const CffNameKeyedFont&>(*back);
      const auto& b = static_cast<const CffNameKeyedFont&>(source);
      EXPECT_EQ(Values(a.privateDict), Values(b.privateDict));
      ASSERT_EQ(a.localSubrs.has_value(), b.localSubrs.has_value());
      if (a.localSubrs) {
        EXPECT_EQ(Items(*a.localSubrs), Items(*b.localSubrs));
      }
      EXPECT_EQ(a.encoding.predefinedId, b.encoding.predefinedId);
    }
    // Written twice, the bytes are the same: every measured size held.
    EXPECT_EQ(back->ToBytes(), bytes);
  }
}

TEST(CffWriter, SubsetEmptiesTheOtherCharstrings) {
  const auto face = Fixture("cff.otf");
  // Subset changes the font in place, so it runs on a copy and not on the object the face holds.
  auto font = std::make_shared<CffNameKeyedFont>(static_cast<const CffNameKeyedFont&>(*face->Cff()));
  ASSERT_EQ(font->charStrings.Count(), 4);
  const auto kept = Items(font->charStrings);
  font->Subset({{0, 0}, {2, 2}});
  // Items copies the charstrings within this statement, while the temporary byte buffer and the
  // reparsed font still exist.
  const auto items = Items(Reparse(font->ToBytes())->charStrings);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], kept[0]);
  // 0x0E is the endchar operator, a complete glyph that draws nothing. Dropped glyphs keep their
  // slot, so the count stays 4 and glyph 2 is still found at index 2.
  EXPECT_EQ(items[1], Bytes{0x0E});
  EXPECT_EQ(items[2], kept[2]);
  EXPECT_EQ(items[3], Bytes{0x0E});
  // Five glyphs subset to {0, 3}.
  const Bytes a{1}, b{2}, c{3}, d{4}, e{5};
  font->charStrings = CffIndex::FromItems({a, b, c, d, e});
  font->Subset({{0, 0}, {3, 3}});
  // Glyphs 1, 2 and 4 are not in the map and shrink to endchar, while 0 and 3 keep their own
  // bytes.
  EXPECT_EQ(Items(font->charStrings), (std::vector<Bytes>{a, {0x0E}, {0x0E}, d, {0x0E}}));
}

}  // namespace
}  // namespace nelto::fonts
