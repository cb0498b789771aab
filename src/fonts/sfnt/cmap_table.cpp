/*
 * Turns a font's character map into one sorted list of code and glyph pairs, and serializes such a
 * list again. Read picks a single subtable, format 12 or format 4, and runs its Check method,
 * which validates the data and stores the counts and positions that the expansion relies on later.
 * The list itself is built on the first call of Mapping, when both formats reduce their segments
 * or groups to code ranges and pass them through ExpandLastWins. Writing starts from that list,
 * not from the source bytes, so it triggers the expansion too. The writers depend on the list
 * being in ascending code order.
 */
#include "fonts/sfnt/cmap_table.h"

#include <algorithm>
#include <map>

#include "fonts/sfnt/font_tables.h"
#include "foundation/byte_writer.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

constexpr int32_t kLastCode = 0x10FFFF;
// platformID, encodingID, subtableOffset.
constexpr uint64_t kEncodingRecordSize = 8;

// Format 4: format, length, language, segCountX2 and the three search fields,
// then the segments' four arrays of segCount values each (reservedPad after
// the first), then the glyph ID array.
struct CmapFormat4 {
  static constexpr uint64_t kLength = 2, kLanguage = 4, kSegCountX2 = 6, kEndCode = 14;
  // The extra 2 steps over reservedPad, which sits between the end codes and the start codes. With
  // 3 segments the end codes start at 14, the start codes at 22, the deltas at 28, the range
  // offsets at 34 and the glyph ID array at 40.
  static constexpr uint64_t StartCode(uint64_t segCount) { return kEndCode + segCount * 2 + 2; }
  static constexpr uint64_t IdDelta(uint64_t segCount) { return kEndCode + segCount * 4 + 2; }
  static constexpr uint64_t IdRangeOffset(uint64_t segCount) { return kEndCode + segCount * 6 + 2; }
  static constexpr uint64_t GlyphIdArray(uint64_t segCount) { return kEndCode + segCount * 8 + 2; }
};
// Format 12: format, reserved, length, language, numGroups, then the groups.
struct CmapFormat12 {
  static constexpr uint64_t kLanguage = 8, kNumGroups = 12, kGroups = 16;
};
struct SequentialMapGroup {
  static constexpr uint64_t kStartCharCode = 0, kEndCharCode = 4, kStartGlyphId = 8, kSize = 12;
};

[[noreturn]] void ThrowBadGroup() { throw InvalidOperationException("Invalid Format12 'cmap' table entry."); }

// Every code of the ranges, the last range holding a code winning, in code
// order. Ranges are taken from the last to the first and only their codes
// that no later range holds are kept, so overlapping ranges cost no more than
// the codes they produce.
struct CodeRange {
  int64_t first;
  int64_t last;
  int64_t value;  // format 12: the glyph of `first`; format 4: the segment
};

// Appends to out in ascending code order, with no code twice. Each range must hold at least one
// code (first <= last); both callers drop empty ones beforehand. glyphOf receives the original
// range and a code inside it.
template <class GlyphOf>
void ExpandLastWins(std::vector<CodeRange>& ranges, const GlyphOf& glyphOf, CmapMapping& out) {
  // Well-formed tables list disjoint ranges in code order: nothing to resolve.
  bool ordered = true;
  size_t orderedTotal = 0;
  // The loop ends at the first range that doesn't start after its predecessor's end, so
  // orderedTotal is complete only when ordered is still true.
  for (size_t k = 0; k < ranges.size() && ordered; ++k) {
    ordered = k == 0 || ranges[k].first > ranges[k - 1].last;
    orderedTotal += static_cast<size_t>(ranges[k].last - ranges[k].first + 1);
  }
  if (ordered) {
    out.reserve(out.size() + orderedTotal);
    for (const CodeRange& range : ranges) {
      for (int64_t c = range.first; c <= range.last; ++c) out.emplace_back(static_cast<int32_t>(c), glyphOf(range, c));
    }
    return;
  }
  std::map<int64_t, int64_t> covered;  // first -> last, disjoint
  // The index is kept because glyphOf counts from the start of the original range; counting from
  // the start of a trimmed piece would shift its glyphs.
  std::vector<std::pair<CodeRange, size_t>> pieces;  // pieces keep their original range
  // Example: for 10-20 followed by 15-30, the later range is kept whole. Then 10-20 meets the
  // covered 15-30, yields the piece 10-14, jumps to 31 and stops, leaving 10-30 covered.
  for (size_t k = ranges.size(); k-- > 0;) {
    const CodeRange& range = ranges[k];
    int64_t from = range.first;
    const int64_t to = range.last;
    auto it = covered.upper_bound(from);
    // upper_bound passes over a covered range that starts at or before from, so step back to it if
    // it still reaches from.
    if (it != covered.begin() && std::prev(it)->second >= from) --it;
    int64_t mergedFirst = from, mergedLast = to;
    while (from <= to) {
      if (it == covered.end() || it->first > to) {
        pieces.push_back({{from, to, range.value}, k});
        break;
      }
      if (it->first > from) pieces.push_back({{from, it->first - 1, range.value}, k});
      from = std::max(from, it->second + 1);
      mergedFirst = std::min(mergedFirst, it->first);
      mergedLast = std::max(mergedLast, it->second);
      it = covered.erase(it);
    }
    // The union replaces the entries erased above. This keeps covered disjoint, and an entry once
    // absorbed is never walked again.
    covered[mergedFirst] = mergedLast;
  }
  // Pieces were collected from the last range to the first, so they need sorting; being disjoint,
  // their first codes alone decide the order.
  std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
  size_t total = 0;
  for (const auto& p : pieces) total += static_cast<size_t>(p.first.last - p.first.first + 1);
  out.reserve(out.size() + total);
  for (const auto& [piece, k] : pieces) {
    for (int64_t c = piece.first; c <= piece.last; ++c) {
      out.emplace_back(static_cast<int32_t>(c), glyphOf(ranges[k], c));
    }
  }
}

}  // namespace

// Offsets in the table count from where r stands on entry. The encoding records are checked to fit
// before space for them is reserved.
std::shared_ptr<CmapTable> CmapTable::Read(BoundedReader& r) {
  const uint64_t start = r.Position();
  if (r.U16() != 0) throw InvalidOperationException("Unexpected cmap table version.");
  const uint16_t numTables = r.U16();
  r.RequireElements(numTables, kEncodingRecordSize);
  auto table = std::make_shared<CmapTable>();
  table->records_.reserve(numTables);
  for (uint16_t i = 0; i < numTables; ++i) {
    CmapEncodingRecord record;
    record.platformId = r.U16();
    record.encodingId = r.U16();
    // Stored as a position in r, not relative to the table, so that U16At here and SubFrom below
    // can use it directly. The format is read for each record, including those that are not
    // chosen.
    record.subtableOffset = static_cast<int64_t>(start + r.U32());
    record.format = r.U16At(static_cast<uint64_t>(record.subtableOffset));
    table->records_.push_back(record);
  }
  const auto find = [&](auto match) -> const CmapEncodingRecord* {
    for (const auto& record : table->records_) {
      if (match(record)) return &record;
    }
    return nullptr;
  };
  const auto windows = [&find](int32_t encoding, int32_t format) {
    return find([=](const auto& e) {
      return e.platformId == PlatformId::kWindows && e.encodingId == encoding && e.format == format;
    });
  };
  // Order of preference: Windows full repertoire in format 12, then in format 4 Windows symbol,
  // Windows BMP and any Unicode platform record. Among equal matches the first record wins.
  const CmapEncodingRecord* chosen = windows(WindowsEncodingId::kUnicodeFullRepertoire, 12);
  if (chosen != nullptr) {
    table->kind_ = Kind::kFormat12;
  } else {
    chosen = windows(WindowsEncodingId::kSymbol, 4);
    if (!chosen) chosen = windows(WindowsEncodingId::kUnicodeBmp, 4);
    if (!chosen) chosen = find([](const auto& e) { return e.platformId == PlatformId::kUnicode && e.format == 4; });
    if (!chosen) throw InvalidOperationException("Cannot find a required cmap encoding record.");
    table->kind_ = Kind::kFormat4;
  }
  table->platformId_ = chosen->platformId;
  table->encodingId_ = chosen->encodingId;
  table->subtable_ = r.SubFrom(static_cast<uint64_t>(chosen->subtableOffset));
  // The check must run before the table is handed out: it sets the language and the counts that
  // the expansion uses without checking them again.
  if (table->kind_ == Kind::kFormat12) {
    table->CheckFormat12();
  } else {
    table->CheckFormat4();
  }
  return table;
}

std::shared_ptr<CmapTable> CmapTable::FromMapping(Kind kind, int32_t platformId, int32_t encodingId, int32_t language,
                                                  CmapMapping mapping) {
  auto table = std::make_shared<CmapTable>();
  table->kind_ = kind;
  table->platformId_ = platformId;
  table->encodingId_ = encodingId;
  table->language_ = language;
  // Uses up the once flag with an empty call, so that Mapping returns the list stored below
  // instead of expanding a subtable this table doesn't have. The mapping must come sorted by code,
  // since the writers rely on it.
  std::call_once(table->lazy_->once, [] {});
  table->lazy_->mapping = std::move(mapping);
  return table;
}

// Reads everything the expansion will read, so that a damaged subtable fails
// the face when the table is read, as the full expansion would.
void CmapTable::CheckFormat4() {
  BoundedReader r = subtable_;
  const uint16_t length = r.U16At(CmapFormat4::kLength);
  language_ = r.U16At(CmapFormat4::kLanguage);
  segCount_ = r.U16At(CmapFormat4::kSegCountX2) / 2;
  const auto segCount = static_cast<uint64_t>(segCount_);
  r.Seek(CmapFormat4::kEndCode);
  r.Require(CmapFormat4::GlyphIdArray(segCount) - CmapFormat4::kEndCode);
  r.Seek(CmapFormat4::GlyphIdArray(segCount));
  glyphArrayStart_ = r.Position();
  const int64_t end = length;
  // The declared length decides how many glyph IDs there are, and a length that ends before the
  // array gives 0. With 2 segments the array starts at 32, so a length of 40 gives 4 entries.
  glyphArrayCount_ = std::max<int64_t>(0, (end - static_cast<int64_t>(glyphArrayStart_)) / 2);
  r.Require(static_cast<uint64_t>(glyphArrayCount_) * 2);
  // Range offsets that point just past a truncated table still resolve when
  // the file holds the two entries after it, also when the table's own
  // array is empty.
  if (subtable_.Size() >= static_cast<uint64_t>(end) + 4) glyphArrayCount_ += 2;
  for (int32_t i = 0; i < segCount_; ++i) {
    const uint64_t at = static_cast<uint64_t>(i) * 2;
    const int32_t endCode = subtable_.U16At(CmapFormat4::kEndCode + at);
    const int32_t startCode = subtable_.U16At(CmapFormat4::StartCode(segCount) + at);
    const int32_t rangeOffset = subtable_.U16At(CmapFormat4::IdRangeOffset(segCount) + at);
    // Code 0xFFFF maps to glyph 0 without a lookup, so its index needs no check; a segment holding
    // just that code is skipped below.
    const int32_t lastIndexed = std::min(endCode, 0xFFFE);
    if (rangeOffset == 0 || rangeOffset == 0xFFFF || lastIndexed < startCode) continue;
    // A range offset counts bytes from its own slot, and segCount_ - i slots lie between there and
    // the glyph ID array. With 3 segments, segment 1 and offset 8, the first index is 4 - 2 = 2.
    const int64_t first = rangeOffset / 2 - (segCount_ - i);
    const int64_t last = first + (lastIndexed - startCode);
    if (first < 0 || last >= glyphArrayCount_) throw ArgumentOutOfRangeException("index");
  }
}

void CmapTable::CheckFormat12() {
  BoundedReader r = subtable_;
  // The fit of all groups is proven before the loop, which also bounds the space ExpandFormat12
  // reserves from groupCount_.
  language_ = static_cast<int32_t>(r.U32At(CmapFormat12::kLanguage));
  groupCount_ = r.U32At(CmapFormat12::kNumGroups);
  r.Seek(CmapFormat12::kGroups);
  r.RequireElements(groupCount_, SequentialMapGroup::kSize);
  const BoundedReader groups = r.TakeReader(uint64_t{groupCount_} * SequentialMapGroup::kSize);
  for (uint64_t g = 0; g < groups.Size(); g += SequentialMapGroup::kSize) {
    const int32_t first = groups.I32At(g + SequentialMapGroup::kStartCharCode);
    const int32_t last = groups.I32At(g + SequentialMapGroup::kEndCharCode);
    const int32_t glyph = groups.I32At(g + SequentialMapGroup::kStartGlyphId);
    // The fields are read as signed, so values with the top bit set turn negative and are rejected
    // here. A negative last needs no test of its own: it is below first, or first is negative too.
    if (first > last || first < 0 || glyph < 0) ThrowBadGroup();
  }
}

const CmapMapping& CmapTable::Mapping() const {
  Lazy& lazy = *lazy_;
  // Concurrent first callers wait for a single expansion, and later calls return the same list. If
  // the expansion throws, the flag stays unset and the next call tries again.
  std::call_once(lazy.once, [this, &lazy] { Expand(lazy.mapping); });
  return lazy.mapping;
}

void CmapTable::Expand(CmapMapping& out) const {
  if (kind_ == Kind::kFormat12) {
    ExpandFormat12(out);
  } else {
    ExpandFormat4(out);
  }
}

void CmapTable::ExpandFormat4(CmapMapping& out) const {
  const auto segCount = static_cast<uint64_t>(segCount_);
  std::vector<CodeRange> ranges;
  ranges.reserve(segCount);
  for (uint64_t i = 0; i < segCount; ++i) {
    const int32_t endCode = subtable_.U16At(CmapFormat4::kEndCode + i * 2);
    const int32_t startCode = subtable_.U16At(CmapFormat4::StartCode(segCount) + i * 2);
    // A segment whose end lies before its start holds no codes. The segment index travels as the
    // value because dropped segments make the position in ranges differ from it.
    if (endCode >= startCode) ranges.push_back({startCode, endCode, static_cast<int64_t>(i)});
  }
  const auto glyphOf = [this, segCount](const CodeRange& range, int64_t c) -> int32_t {
    if (c == 0xFFFF) return 0;
    const uint64_t i = static_cast<uint64_t>(range.value);
    const int32_t delta = subtable_.I16At(CmapFormat4::IdDelta(segCount) + i * 2);
    const int32_t rangeOffset = subtable_.U16At(CmapFormat4::IdRangeOffset(segCount) + i * 2);
    if (rangeOffset == 0) {
      // The sum is taken modulo 65536, so a negative delta works as a subtraction: code 0x41 with
      // delta -0x40 gives glyph 1.
      const int32_t glyph = static_cast<int32_t>((c + delta) & 0xFFFF);
      return glyph == 0xFFFF ? 0 : glyph;
    }
    if (rangeOffset == 0xFFFF) return 0;
    // The same index that CheckFormat4 bounded, moved on by the code's distance from the segment
    // start. The two formulas must change together.
    const int64_t index = rangeOffset / 2 + (c - range.first) - (segCount_ - static_cast<int64_t>(i));
    const int32_t g = subtable_.U16At(glyphArrayStart_ + static_cast<uint64_t>(index) * 2);
    // A stored 0 means no glyph and stays 0; adding the delta would turn it into a real glyph.
    return g != 0 ? static_cast<int32_t>((g + delta) & 0xFFFF) : 0;
  };
  ExpandLastWins(ranges, glyphOf, out);
}

void CmapTable::ExpandFormat12(CmapMapping& out) const {
  std::vector<CodeRange> ranges;
  ranges.reserve(groupCount_);
  for (uint32_t g = 0; g < groupCount_; ++g) {
    const uint64_t at = CmapFormat12::kGroups + uint64_t{g} * SequentialMapGroup::kSize;
    const int64_t first = subtable_.I32At(at + SequentialMapGroup::kStartCharCode);
    // Codes stop at the last Unicode scalar: a group may claim 2^31 codes.
    const int64_t last = std::min<int64_t>(subtable_.I32At(at + SequentialMapGroup::kEndCharCode), kLastCode);
    if (first <= last) ranges.push_back({first, last, subtable_.I32At(at + SequentialMapGroup::kStartGlyphId)});
  }
  // A glyph id no font can have is dropped, as the character map drops one
  // at or past the glyph count: mapped to glyph 0 it would make the face
  // claim a character it can draw only as .notdef.
  constexpr int32_t kNoGlyph = -1;
  const auto glyphOf = [](const CodeRange& range, int64_t c) -> int32_t {
    // Computed in 64 bits, since a start glyph near 2^31 plus the distance would overflow 32.
    const int64_t glyph = range.value + (c - range.first);
    return glyph > 0xFFFF ? kNoGlyph : static_cast<int32_t>(glyph);
  };
  ExpandLastWins(ranges, glyphOf, out);
  std::erase_if(out, [](const auto& entry) { return entry.second == kNoGlyph; });
  // Gives 0xFFFF the glyph 0 it also has in format 4, inserting it at its sorted place if no group
  // covers it. The search relies on the code order ExpandLastWins leaves.
  const auto it = std::lower_bound(out.begin(), out.end(), 0xFFFF, [](const auto& e, int32_t c) { return e.first < c; });
  if (it != out.end() && it->first == 0xFFFF) {
    it->second = 0;
  } else {
    out.insert(it, {0xFFFF, 0});
  }
}

namespace {

CmapMapping BelowSupplementary(const CmapMapping& mapping) {
  CmapMapping reduced;
  for (const auto& entry : mapping) {
    // Stopping at the first supplementary code is enough because the mapping is in code order.
    // Format 4 has 16-bit codes and can't hold the rest.
    if (entry.first >= 0x10000) break;
    reduced.push_back(entry);
  }
  return reduced;
}

}  // namespace

// A format 4 table keeps its platform and encoding. A format 12 table is written twice under the
// Windows platform: the BMP part in format 4, then the whole mapping in format 12.
std::vector<CmapFormatSubtable> CmapTable::GetSubtablesForWrite() const {
  std::vector<CmapFormatSubtable> subtables;
  if (kind_ == Kind::kFormat4) {
    subtables.emplace_back(4, platformId_, encodingId_, language_, BelowSupplementary(Mapping()));
  } else {
    subtables.emplace_back(4, PlatformId::kWindows, WindowsEncodingId::kUnicodeBmp, language_,
                           BelowSupplementary(Mapping()));
    subtables.emplace_back(12, PlatformId::kWindows, WindowsEncodingId::kUnicodeFullRepertoire, language_, Mapping());
  }
  return subtables;
}

void CmapTable::Write(ByteWriter& w) const {
  const auto subtables = GetSubtablesForWrite();
  std::vector<std::vector<uint8_t>> bytes;
  // Serialized before the header is written, because each record's offset depends on the sizes of
  // the subtables before it. With two subtables the first starts at 4 + 16 = 20.
  for (const auto& s : subtables) bytes.push_back(s.ToBytes());
  w.U16(0);
  w.U16(static_cast<uint16_t>(subtables.size()));
  uint32_t offset = 4 + 8 * static_cast<uint32_t>(subtables.size());
  for (size_t i = 0; i < subtables.size(); ++i) {
    w.U16(static_cast<uint16_t>(subtables[i].PlatformId()));
    w.U16(static_cast<uint16_t>(subtables[i].EncodingId()));
    w.U32(offset);
    offset += static_cast<uint32_t>(bytes[i].size());
  }
  for (const auto& b : bytes) w.Bytes(b);
}

void CmapFormatSubtable::Write(ByteWriter& w) const {
  if (format_ == 12) {
    w.U16(12);
    w.U16(0);
    w.U32(16 + 12 * static_cast<uint32_t>(mapping_.size()));
    w.U32(static_cast<uint32_t>(language_));
    w.U32(static_cast<uint32_t>(mapping_.size()));
    // One group per character, with equal start and end codes; neighbours are not merged, which is
    // why the length above is 12 bytes per entry.
    for (const auto& [code, glyph] : mapping_) {
      w.U32(static_cast<uint32_t>(code));
      w.U32(static_cast<uint32_t>(code));
      w.U32(static_cast<uint32_t>(glyph));
    }
    return;
  }
  // Format 4 must end with a segment for 0xFFFF. If the mapping doesn't end with that code, an
  // extra segment is counted here and added to each array below, so segCount is at least 1.
  const bool hasLast = !mapping_.empty() && mapping_.back().first == 0xFFFF;
  const uint32_t segCount = static_cast<uint32_t>(mapping_.size()) + (hasLast ? 0 : 1);
  uint32_t power = 1, log = 0;
  // Finds the largest power of two not above segCount, for the three search fields. With 5
  // segments power is 4 and log is 2, giving the fields 8, 2 and 10 - 8 = 2.
  while (power * 2 <= segCount) {
    power *= 2;
    ++log;
  }
  w.U16(4);
  // The 16-bit length wraps for more than 8189 segments.
  w.U16(static_cast<uint16_t>(16 + 8 * segCount));
  w.U16(static_cast<uint16_t>(language_));
  w.U16(static_cast<uint16_t>(2 * segCount));
  w.U16(static_cast<uint16_t>(2 * power));
  w.U16(static_cast<uint16_t>(log));
  w.U16(static_cast<uint16_t>(2 * segCount - 2 * power));
  // Each character is its own segment, so the end codes here and the start codes below are the
  // same values.
  for (const auto& e : mapping_) w.U16(static_cast<uint16_t>(e.first));
  if (!hasLast) w.U16(0xFFFF);
  w.U16(0);
  for (const auto& e : mapping_) w.U16(static_cast<uint16_t>(e.first));
  if (!hasLast) w.U16(0xFFFF);
  // The cast wraps modulo 65536 and a reader's addition undoes it: code 0x41 with glyph 3 stores
  // 0xFFC2, and 0x41 + 0xFFC2 wraps back to 3.
  for (const auto& e : mapping_) w.U16(static_cast<uint16_t>(e.second - e.first));
  // Delta 1 takes 0xFFFF to 0, the missing glyph.
  if (!hasLast) w.U16(1);
  // Zero range offsets make readers use the deltas alone, so no glyph ID array follows.
  for (uint32_t i = 0; i < segCount; ++i) w.U16(0);
}

std::vector<uint8_t> CmapFormatSubtable::ToBytes() const {
  ByteWriter w(ByteOrder::kBigEndian);
  Write(w);
  return w.Take();
}

}  // namespace nelto::fonts
