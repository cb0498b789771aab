/*
 * Turns the bytes of several sfnt tables into plain structures, and writes most of them back. The
 * readers take fields in stored order from the reader's current position, so the sequence of calls
 * is itself the format, and a matching Write has to emit the same sequence. Tables whose version
 * is checked throw on one they don't support, while the collection probe answers with an empty
 * result instead. Three tables do more than copy fields: the glyph names are decoded on first
 * request, the metrics are looked up in the raw bytes, and the kerning pairs are sorted for binary
 * search.
 */
#include "fonts/sfnt/font_tables.h"

#include <algorithm>

#include "foundation/byte_writer.h"
#include "foundation/exception.h"

namespace nelto::fonts {

// Version and magic number are tested as soon as they are read, so data that is not a supported
// header is rejected before the later fields are consumed.
HeadTable HeadTable::Read(BoundedReader& r) {
  HeadTable t;
  t.version = r.U32();
  if (t.version != kVersion1) throw NotSupportedException("Unsupported font head version.");
  t.fontRevision = r.U32();
  t.checkSumAdjustment = r.U32();
  t.magicNumber = r.U32();
  if (t.magicNumber != kMagicNumber) throw NotSupportedException("Unsupported font head magic number.");
  t.flags = r.U16();
  t.unitsPerEm = r.U16();
  t.created = r.I64();
  t.modified = r.I64();
  t.xMin = r.I16();
  t.yMin = r.I16();
  t.xMax = r.I16();
  t.yMax = r.I16();
  t.macStyle = r.U16();
  t.lowestRecPPEM = r.U16();
  t.fontDirectionHint = r.I16();
  t.indexToLocFormat = r.I16();
  t.glyphDataFormat = r.I16();
  return t;
}

// Emits the fields as they stand: checkSumAdjustment is not computed here, so a caller that
// changes the font has to set it beforehand.
void HeadTable::Write(ByteWriter& w) const {
  w.U32(version);
  w.U32(fontRevision);
  w.U32(checkSumAdjustment);
  w.U32(magicNumber);
  w.U16(flags);
  w.U16(unitsPerEm);
  w.U64(static_cast<uint64_t>(created));
  w.U64(static_cast<uint64_t>(modified));
  w.I16(xMin);
  w.I16(yMin);
  w.I16(xMax);
  w.I16(yMax);
  w.U16(macStyle);
  w.U16(lowestRecPPEM);
  w.I16(fontDirectionHint);
  w.I16(indexToLocFormat);
  w.I16(glyphDataFormat);
}

// Translates bit by bit instead of returning macStyle, so the outline, shadow, condensed and
// extended bits never reach the result. A macStyle of 0x23 (bold, italic, condensed) gives 3.
int32_t HeadTable::GetStyle() const {
  int32_t style = 0;
  // DrFontStyle: 1 bold, 2 italic, 4 underline.
  if (macStyle & MacStyle::BOLD) style |= 1;
  if (macStyle & MacStyle::ITALIC) style |= 2;
  if (macStyle & MacStyle::UNDERLINE) style |= 4;
  return style;
}

namespace {

// Expects the reader just past the version, which the callers consume and check because the
// horizontal and vertical tables accept different ones.
HheaTable ReadHheaFields(BoundedReader& r, uint32_t version) {
  HheaTable t;
  t.version = version;
  t.ascender = r.I16();
  t.descender = r.I16();
  t.lineGap = r.I16();
  t.advanceWidthMax = r.U16();
  t.minLeftSideBearing = r.I16();
  t.minRightSideBearing = r.I16();
  t.xMaxExtent = r.I16();
  t.caretSlopeRise = r.I16();
  t.caretSlopeRun = r.I16();
  t.caretOffset = r.I16();
  for (auto& v : t.reserved) v = r.I16();
  t.metricDataFormat = r.I16();
  t.numberOfHMetrics = r.U16();
  return t;
}

}  // namespace

HheaTable HheaTable::Read(BoundedReader& r) {
  const uint32_t version = r.U32();
  // The horizontal header reports its version failure with the font header's text.
  if (version != kVersion1) throw NotSupportedException("Unsupported font head version.");
  return ReadHheaFields(r, version);
}

HheaTable HheaTable::ReadVertical(BoundedReader& r) {
  const uint32_t version = r.U32();
  if (version != kVersion1 && version != kVerticalVersion1_1)
    throw NotSupportedException("Unsupported font vertical header version.");
  return ReadHheaFields(r, version);
}

void HheaTable::Write(ByteWriter& w) const {
  w.U32(version);
  w.I16(ascender);
  w.I16(descender);
  w.I16(lineGap);
  w.U16(advanceWidthMax);
  w.I16(minLeftSideBearing);
  w.I16(minRightSideBearing);
  w.I16(xMaxExtent);
  w.I16(caretSlopeRise);
  w.I16(caretSlopeRun);
  w.I16(caretOffset);
  for (auto v : reserved) w.I16(v);
  w.I16(metricDataFormat);
  w.U16(numberOfHMetrics);
}

MaxpTable MaxpTable::Read(BoundedReader& r) {
  MaxpTable t;
  t.version = r.U32();
  t.numGlyphs = r.U16();
  // Version 0.5 ends after the glyph count. Leaving limits unset records that, and reading on
  // would take bytes of whatever follows the table.
  if (t.version == kVersion0_5) return t;
  if (t.version != kVersion1) throw NotSupportedException("Unsupported maximum profile version.");
  std::array<uint16_t, 13> limits{};
  for (auto& v : limits) v = r.U16();
  t.limits = limits;
  return t;
}

void MaxpTable::Write(ByteWriter& w) const {
  w.U32(version);
  w.U16(numGlyphs);
  if (version == kVersion0_5) return;
  // A version 1.0 table built without limits still needs its full length, so 13 zeros stand in for
  // them.
  const std::array<uint16_t, 13> none{};
  for (auto v : limits ? *limits : none) w.U16(v);
}

namespace {

[[noreturn]] void ThrowPostVersion() { throw InvalidOperationException("Unexpected PostScript table version."); }

}  // namespace

PostTable PostTable::Read(BoundedReader& r, uint32_t tableLength) {
  // tableLength counts from the first byte of the table, so the start is kept before the reads
  // move the position on.
  const uint64_t start = r.Position();
  PostTable t;
  t.version = r.U32();
  t.italicAngle = r.I32();
  t.underlinePosition = r.I16();
  t.underlineThickness = r.I16();
  t.isFixedPitch = r.U32();
  t.minMemType42 = r.U32();
  t.maxMemType42 = r.U32();
  t.minMemType1 = r.U32();
  t.maxMemType1 = r.U32();
  // These two versions carry no names of their own: glyphNameIndex stays empty and Names() returns
  // an empty list.
  if (t.version == kVersion1 || t.version == kVersion3) return t;
  if (t.version != kVersion2) ThrowPostVersion();
  t.numberOfGlyphs = r.U16();
  r.RequireElements(t.numberOfGlyphs, 2);
  t.glyphNameIndex.resize(t.numberOfGlyphs);
  // Tracks the highest name index in use, since the table stores no count of its names. Indexes
  // above 0x7FFF are kept in the list but do not count towards it.
  int32_t largest = -1;
  for (auto& index : t.glyphNameIndex) {
    index = r.U16();
    if (index <= 0x7FFF) largest = std::max(largest, index);
  }
  // The names stop at the table's end; they are decoded when first asked for.
  const uint64_t end = std::min<uint64_t>(start + tableLength, r.Size());
  t.names_->data = r.SliceFrom(r.Position());
  // Relative to the slice, not to the file, because Names() reads the slice from position 0. It is
  // 0 when the table ends before its names begin.
  t.names_->stopAt = end > r.Position() ? end - r.Position() : 0;
  // A largest index of 260 means the names 258, 259 and 260, so count is 3. With only standard
  // indexes, or no glyphs at all, the subtraction falls to 0 or below and count is 0.
  t.names_->count = std::max(0, largest - kStandardNameCount + 1);
  return t;
}

// Decodes once, even with several threads asking, and copies of the table share the result through
// names_. The data is a non-owning span, so the font bytes must stay alive until the first call
// has finished.
const std::vector<std::string>& PostTable::Names() const {
  LazyNames& lazy = *names_;
  std::call_once(lazy.once, [&lazy] {
    BoundedReader r(lazy.data, ByteOrder::kBigEndian);
    // Stops at the count or at the table's end, whichever comes first, so the list can be shorter
    // than the indexes imply; users of an index must check it against the size.
    for (int32_t i = 0; i < lazy.count && r.Position() < lazy.stopAt; ++i) {
      const uint8_t length = r.U8();
      // A length byte that promises more than is left yields a shortened name instead of a failed
      // read.
      const auto bytes = r.Bytes(std::min<uint64_t>(length, r.Remaining()));
      std::string name;
      name.reserve(bytes.size());
      // ASCII decoding: every byte above 0x7F becomes '?'.
      for (uint8_t b : bytes) name.push_back(b < 0x80 ? static_cast<char>(b) : '?');
      lazy.names.push_back(std::move(name));
    }
  });
  return lazy.names;
}

void PostTable::SetNames(std::vector<std::string> names) {
  // Installs a new holder instead of changing the current one, which copies of this table may
  // still share.
  names_ = std::make_shared<LazyNames>();
  // Uses up the flag, so that Names() returns the given list and never runs the decoder on this
  // holder.
  std::call_once(names_->once, [] {});
  names_->names = std::move(names);
}

// Rebuilds the name indexes for a reduced glyph set. Entry k of the list becomes glyph k and only
// the old glyph number of each pair is read, so the list must already be in new-glyph order.
void PostTable::Subset(const std::vector<std::pair<int32_t, int32_t>>& oldToNew) {
  if (version == kVersion1 || version == kVersion3) return;
  if (version != kVersion2) ThrowPostVersion();
  minMemType42 = maxMemType42 = minMemType1 = maxMemType1 = 0;
  // Refers into the current name holder, so SetNames, which replaces that holder, has to come
  // last.
  const auto& oldNames = Names();
  std::vector<int32_t> indexes(oldToNew.size());
  std::vector<std::string> newNames;
  for (size_t k = 0; k < oldToNew.size(); ++k) {
    const int32_t oldGlyph = oldToNew[k].first;
    // An old glyph outside the table gets index 0, as does one whose custom name was never
    // decoded.
    const int32_t i = oldGlyph >= 0 && static_cast<size_t>(oldGlyph) < glyphNameIndex.size()
                          ? glyphNameIndex[static_cast<size_t>(oldGlyph)]
                          : 0;
    if (i < kStandardNameCount || i > 0x7FFF) {
      indexes[k] = i;
    } else if (static_cast<size_t>(i - kStandardNameCount) < oldNames.size()) {
      // Custom names are renumbered in order of use: if the first two kept glyphs had indexes 300
      // and 270, they become 258 and 259. Two glyphs sharing one name each get their own copy.
      newNames.push_back(oldNames[static_cast<size_t>(i - kStandardNameCount)]);
      indexes[k] = kStandardNameCount + static_cast<int32_t>(newNames.size()) - 1;
    } else {
      indexes[k] = 0;
    }
  }
  glyphNameIndex = std::move(indexes);
  numberOfGlyphs = static_cast<uint16_t>(oldToNew.size());
  SetNames(std::move(newNames));
}

void PostTable::Write(ByteWriter& w) const {
  // Checked before the first byte goes out, so an unknown version leaves the writer untouched.
  if (version != kVersion1 && version != kVersion2 && version != kVersion3) ThrowPostVersion();
  w.U32(version);
  w.I32(italicAngle);
  w.I16(underlinePosition);
  w.I16(underlineThickness);
  w.U32(isFixedPitch);
  w.U32(minMemType42);
  w.U32(maxMemType42);
  w.U32(minMemType1);
  w.U32(maxMemType1);
  if (version != kVersion2) return;
  w.U16(numberOfGlyphs);
  for (int32_t i : glyphNameIndex) w.U16(static_cast<uint16_t>(i));
  for (const auto& name : Names()) {
    // The length is stored in a single byte, so 255 is the longest name that fits.
    if (name.size() > 255) throw InvalidOperationException("The PostScript glyph name is too long.");
    w.U8(static_cast<uint8_t>(name.size()));
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  }
}

HmtxTable HmtxTable::Read(BoundedReader& r, int32_t numberOfMetrics, int32_t glyphCount) {
  HmtxTable t;
  t.metricCount_ = std::max(0, numberOfMetrics);
  // More long metrics than glyphs leaves no extra bearings (not a negative count).
  t.extraCount_ = std::max(0, glyphCount - t.metricCount_);
  // Each metric pair takes 4 bytes and each extra bearing 2: 3 pairs for 5 glyphs make 3 * 4 + 2 *
  // 2 = 16 bytes. The sum is done in 64 bits so that large counts cannot wrap.
  const uint64_t size = uint64_t{4} * static_cast<uint64_t>(t.metricCount_) + uint64_t{2} * static_cast<uint64_t>(t.extraCount_);
  t.data_ = BoundedReader(r.Bytes(size), ByteOrder::kBigEndian);
  return t;
}

LongMetric HmtxTable::GetMetric(int32_t i) const {
  if (i >= 0 && i < metricCount_) {
    const uint64_t at = uint64_t{4} * static_cast<uint64_t>(i);
    return {data_.I16At(at), data_.I16At(at + 2)};
  }
  const int64_t extra = int64_t{i} - metricCount_;
  // With 3 pairs and 5 glyphs, glyph 4 is extra bearing 1: its advance comes from the last pair at
  // byte 8, its bearing from byte 12 + 2 = 14. Without any pair there is no advance to repeat, so
  // every index is out of range.
  if (metricCount_ > 0 && extra >= 0 && extra < extraCount_) {
    const uint64_t last = uint64_t{4} * static_cast<uint64_t>(metricCount_ - 1);
    return {data_.I16At(last), data_.I16At(uint64_t{4} * static_cast<uint64_t>(metricCount_) + 2 * static_cast<uint64_t>(extra))};
  }
  throw ArgumentOutOfRangeException("index");
}

HdmxTable HdmxTable::Read(BoundedReader& r, int32_t glyphCount) {
  HdmxTable t;
  t.version = r.U16();
  const int16_t numRecords = r.I16();
  t.sizeDeviceRecord = r.I32();
  t.glyphCount = glyphCount;
  // A record holds two leading bytes and one width per glyph, so a smaller record size cannot be
  // right. This also keeps the padding computed below from going negative.
  if (numRecords < 0 || int64_t{t.sizeDeviceRecord} < int64_t{glyphCount} + 2)
    throw InvalidOperationException("Unsupported hdmx table format.");
  r.RequireElements(static_cast<uint64_t>(numRecords), static_cast<uint64_t>(t.sizeDeviceRecord));
  t.records.reserve(static_cast<size_t>(numRecords));
  for (int32_t i = 0; i < numRecords; ++i) {
    DeviceRecord record;
    record.pixelSize = r.U8();
    record.maxWidth = r.U8();
    const auto widths = r.Bytes(static_cast<uint64_t>(glyphCount));
    record.widths.assign(widths.begin(), widths.end());
    // Records may be padded: with 5 glyphs and a record size of 8, one byte is skipped to reach
    // the next record.
    r.Skip(static_cast<uint64_t>(t.sizeDeviceRecord) - static_cast<uint64_t>(glyphCount) - 2);
    t.records.push_back(std::move(record));
  }
  return t;
}

void HdmxTable::Write(ByteWriter& w) const {
  w.U16(version);
  w.I16(static_cast<int16_t>(records.size()));
  w.I32(sizeDeviceRecord);
  for (const auto& record : records) {
    // A record may hold fewer widths than fit, and zeros fill the rest; more would break the fixed
    // record size that readers step by.
    if (static_cast<int64_t>(record.widths.size()) > int64_t{sizeDeviceRecord} - 2)
      throw InvalidOperationException("Wrong hdmx device record size.");
    w.U8(record.pixelSize);
    w.U8(record.maxWidth);
    w.Bytes(record.widths);
    w.Zeros(static_cast<uint64_t>(int64_t{sizeDeviceRecord} - 2 - static_cast<int64_t>(record.widths.size())));
  }
}

KernTable KernTable::Read(BoundedReader& r) {
  KernTable t;
  r.U16();
  const uint16_t nTables = r.U16();
  for (uint16_t k = 0; k < nTables; ++k) {
    const uint64_t start = r.Position();
    r.U16();
    const uint16_t length = r.U16();
    const uint16_t coverage = r.U16();
    // Horizontal kerning values of format 0; minimum values and cross-stream
    // kerning are not kerning the face can apply.
    if ((coverage & Coverage::HORIZONTAL) != 0 && (coverage & Coverage::FORMAT_MASK) == 0 &&
        (coverage & (Coverage::MINIMUM | Coverage::CROSS_STREAM)) == 0) {
      const uint16_t nPairs = r.U16();
      r.Skip(6);  // searchRange, entrySelector, rangeShift
      r.RequireElements(nPairs, 6);
      t.pairs_.reserve(t.pairs_.size() + nPairs);
      for (uint16_t p = 0; p < nPairs; ++p) {
        const uint32_t left = r.U16();
        const uint32_t right = r.U16();
        t.pairs_.emplace_back(left << 16 | right, r.I16());
      }
    }
    // Moves by the stated length whether or not the subtable was used, so skipped ones do not
    // upset the position of the next.
    r.Seek(start + length);
  }
  // A later duplicate replaces an earlier one: keep the last of equal keys.
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  // The sort must be stable: equal keys keep their reading order, which is what makes the last of
  // them the latest one read.
  if (!std::is_sorted(t.pairs_.begin(), t.pairs_.end(), byKey)) std::stable_sort(t.pairs_.begin(), t.pairs_.end(), byKey);
  size_t out = 0;
  for (size_t i = 0; i < t.pairs_.size(); ++i) {
    // Skips an entry when the next has the same key, so A:1, A:2, B:3 becomes A:2, B:3. Compacting
    // in place works because out never passes i.
    if (i + 1 < t.pairs_.size() && t.pairs_[i + 1].first == t.pairs_[i].first) continue;
    t.pairs_[out++] = t.pairs_[i];
  }
  t.pairs_.resize(out);
  return t;
}

namespace {

const std::pair<uint32_t, int16_t>* FindPair(const std::vector<std::pair<uint32_t, int16_t>>& pairs, int32_t left,
                                             int32_t right) {
  // Values outside 16 bits would spill into the other half of the key and could match an unrelated
  // pair. Within range, left 3 and right 5 give 0x00030005.
  if (left < 0 || left > 0xFFFF || right < 0 || right > 0xFFFF) return nullptr;
  const uint32_t key = static_cast<uint32_t>(left) << 16 | static_cast<uint32_t>(right);
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const auto& p, uint32_t k) { return p.first < k; });
  return it != pairs.end() && it->first == key ? &*it : nullptr;
}

}  // namespace

// A result of 0 can also be a stored value; HasPair tells the two cases apart.
int32_t KernTable::Get(int32_t left, int32_t right) const {
  const auto* p = FindPair(pairs_, left, right);
  return p ? p->second : 0;
}

bool KernTable::HasPair(int32_t left, int32_t right) const { return FindPair(pairs_, left, right) != nullptr; }

LocaTable LocaTable::Read(BoundedReader& r, uint32_t tableLength, bool isShort) {
  LocaTable t(isShort);
  const uint32_t count = isShort ? tableLength / 2 : tableLength / 4;
  r.RequireElements(count, isShort ? 2 : 4);
  t.offsets_.resize(count);
  // Short entries hold half the offset, so a stored 100 means byte 200. Doubling here lets users
  // of the table ignore which form it came from.
  for (auto& offset : t.offsets_) offset = isShort ? int64_t{r.U16()} * 2 : int64_t{r.U32()};
  return t;
}

void LocaTable::Write(ByteWriter& w) const {
  for (int64_t offset : offsets_) {
    if (isShort_) {
      // The short form can express only even offsets up to 131070, so offsets added to a short
      // table must keep to that.
      w.U16(static_cast<uint16_t>(offset / 2));
    } else {
      w.U32(static_cast<uint32_t>(offset));
    }
  }
}

std::optional<TtcHeader> TtcHeader::Probe(std::span<const uint8_t> file) {
  BoundedReader r(file, ByteOrder::kBigEndian);
  // The 12 bytes cover tag, version and font count, so the three reads that follow stay within the
  // data.
  if (!r.Has(12) || r.U32() != kTag) return std::nullopt;
  const uint32_t version = r.U32();
  if (version != kVersion1 && version != kVersion2) return std::nullopt;
  const int32_t numFonts = r.I32();
  // The sign is tested first, because a negative count cast to unsigned would turn into a huge
  // one. The offsets must fit in the data before room is made for them, but where they point is
  // not checked here.
  if (numFonts <= 0 || !r.HasElements(static_cast<uint64_t>(numFonts), 4)) return std::nullopt;
  TtcHeader h;
  h.numFonts = numFonts;
  h.offsets.resize(static_cast<size_t>(numFonts));
  for (auto& offset : h.offsets) offset = r.U32();
  if (version == kVersion2) {
    // ulDsigTag, ulDsigLength, ulDsigOffset.
    if (!r.Has(12)) return std::nullopt;
    r.Skip(12);
  }
  return h;
}

}  // namespace nelto::fonts
