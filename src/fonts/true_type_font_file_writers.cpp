// The font files TrueTypeFontFile writes for glyph sets: a collection member
// on its own, a TrueType subset, a CFF subset; and the outlines of a set.
#include <cstdint>

#include "fonts/cff/cff_font.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/byte_writer.h"
#include "foundation/exception.h"
#include "foundation/stream.h"

namespace nelto::fonts {

namespace {

// An sfnt file stores its fields big-endian, so the byte order is fixed here; a Table needs only a
// Write that takes a ByteWriter.
template <typename Table>
std::vector<uint8_t> ToBytes(const Table& table) {
  ByteWriter w(ByteOrder::kBigEndian);
  table.Write(w);
  return w.Take();
}

}  // namespace

// Each public writer below starts here once its null checks pass: directory_ and data_ describe
// the face's file only after Begin and the member selection have run. The writer then reads the
// tables it needs through directory_.
void TrueTypeFontFile::Reopen(const FontFace& face) {
  if (!face.source) throw ArgumentNullException("source");
  Begin(face.source->Open());
  // A member is the one the face was read from: two members may share a full name.
  if (face.isCollectionMember) {
    SelectMember(face.collectionIndex);
  } else {
    SelectFace(face.fullName);
  }
}

void TrueTypeFontFile::CopyTable(SfntWriter& writer, std::string_view tag) const {
  // Optional tables such as 'fpgm' or 'cvt ' may be absent, so callers list tags without checking
  // for them first.
  if (!directory_->Has(tag)) return;
  BoundedReader r = directory_->TableView(tag);
  const auto bytes = r.Bytes(r.Remaining());
  // The bytes are copied into a vector of their own because the caller's writer can outlive data_,
  // which is reset before the output is written.
  writer.AddTable(std::string(tag), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void TrueTypeFontFile::ExtractCollectionMember(const FontFace* face, Stream* dst) {
  if (face == nullptr) throw ArgumentNullException("font");
  if (dst == nullptr) throw ArgumentNullException("dstStream");
  Reopen(*face);
  // Records may overlap: copied one by one they could make a file many times
  // the size of the one read. A member's tables fit in its file.
  uint64_t total = 0;
  for (const auto& [tag, record] : directory_->Records()) total += record.length;
  // Two records of 600 bytes in a 1000-byte file total 1200 and fail, even when each one lies
  // inside the file. A total equal to the file size passes.
  if (total > data_->Bytes().size()) throw InvalidOperationException("The sfnt file is not valid.");
  SfntWriter writer;
  writer.SetVersion(static_cast<int32_t>(directory_->Header().version));
  for (const auto& [tag, record] : directory_->Records()) CopyTable(writer, tag);
  const std::vector<uint8_t> bytes = writer.Write();
  data_.reset();
  dst->Write(bytes);
}

void TrueTypeFontFile::WriteTrueTypeSubset(const FontFace* face, const GlyphMapping* charToNew,
                                           const GlyphMapping* oldToNew, Stream* dst, SfntWriter& writer,
                                           bool fixOs2) {
  if (face == nullptr) throw ArgumentNullException("font");
  if (oldToNew == nullptr) throw ArgumentNullException("oldToNewGlyphIndexes");
  if (dst == nullptr) throw ArgumentNullException("dstStream");
  Reopen(*face);
  const SfntTableDirectory& d = *directory_;
  writer.SetVersion(static_cast<int32_t>(d.Header().version));
  {
    BoundedReader r = d.SeekToTable("head");
    head_ = HeadTable::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("hhea");
    hhea_ = HheaTable::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("maxp");
    maxp_ = MaxpTable::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("hmtx");
    // Needs both counts, so 'hhea' and 'maxp' are read first. Only the first numberOfHMetrics
    // glyphs have an advance and a bearing, the rest a bearing alone: 1 metric for 250 glyphs
    // takes 4 + 249 * 2 = 502 bytes.
    hmtx_ = HmtxTable::Read(r, hhea_.numberOfHMetrics, maxp_.numGlyphs);
  }
  {
    BoundedReader r = d.SeekToTable("cmap");
    cmap_ = CmapTable::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("post");
    post_ = PostTable::Read(r, d.GetRecord("post").length);
  }
  GetTable("loca");
  GetTable("glyf");
  // Format 0 means 'loca' holds 16-bit offsets divided by two, any other value 32-bit offsets.
  GlyfTable glyf(d, head_.indexToLocFormat == 0);
  // Components outside the set join it, so the mapping grows.
  GlyphMapping mapping = *oldToNew;
  // Takes the metrics of the source font and leaves the new 'loca', 'glyf' and 'hmtx' bytes in
  // glyf, which are moved out below. If three glyphs pull in one component, mapping ends with 4
  // entries and count must be 4 too.
  const int32_t count = glyf.Rewrite(hmtx_, mapping);
  if (count != static_cast<int32_t>(mapping.size())) throw InvalidOperationException("Unexpected used glyphs count!");
  // Set only after the source metrics were read with the old counts. With numberOfHMetrics equal
  // to the glyph count, each glyph of the subset has a full advance and bearing pair in 'hmtx'.
  maxp_.numGlyphs = count;
  hhea_.numberOfHMetrics = count;
  // The kind, platform, encoding and language of the source table are kept; a null charToNew gives
  // a table built from an empty mapping.
  const auto cmap = CmapTable::FromMapping(cmap_->GetKind(), cmap_->PlatformId(), cmap_->EncodingId(),
                                           cmap_->Language(), charToNew ? *charToNew : CmapMapping{});
  // Must come after Rewrite, so that it gets the mapping with the added components and not the
  // caller's oldToNew.
  post_.Subset(mapping);
  writer.AddTable("loca", std::move(glyf.newLocaBytes));
  writer.AddTable("glyf", std::move(glyf.newGlyf));
  writer.AddTable("hmtx", std::move(glyf.newHmtx));
  writer.AddTable("maxp", ToBytes(maxp_));
  writer.AddTable("hhea", ToBytes(hhea_));
  writer.AddTable("cmap", ToBytes(*cmap));
  writer.AddTable("post", ToBytes(post_));
  // The copied 'head' keeps the source's indexToLocFormat, so the new 'loca' has to use that same
  // offset size.
  CopyTable(writer, "head");
  CopyTable(writer, "name");
  if (fixOs2) {
    BoundedReader r = d.SeekToTable("OS/2");
    OS2Table os2 = OS2Table::Read(r);
    os2.FixSelection();
    writer.AddTable("OS/2", ToBytes(os2));
  } else {
    CopyTable(writer, "OS/2");
  }
  CopyTable(writer, "fpgm");
  CopyTable(writer, "prep");
  CopyTable(writer, "cvt ");
  const std::vector<uint8_t> bytes = writer.Write();
  // bytes is a separate vector, so the source file's data can be let go before the stream is
  // written.
  data_.reset();
  dst->Write(bytes);
}

void TrueTypeFontFile::WriteCffSubset(const FontFace* face, const GlyphMapping* usedGlyphs, Stream* dst,
                                      bool bareCff, SfntWriter& writer) {
  if (face == nullptr) throw ArgumentNullException("font");
  if (usedGlyphs == nullptr) throw ArgumentNullException("usedGlyphs");
  if (dst == nullptr) throw ArgumentNullException("dstStream");
  Reopen(*face);
  const SfntTableDirectory& d = *directory_;
  writer.SetVersion(static_cast<int32_t>(d.Header().version));
  BoundedReader r = d.SeekToTable("CFF ");
  const std::shared_ptr<CffFont> cff = CffFont::Parse(r);
  // Glyph indexes stay as they were, which is why 'hmtx', 'cmap' and the other tables below can be
  // copied without renumbering.
  cff->Subset(*usedGlyphs);
  std::vector<uint8_t> bytes = cff->ToBytes();
  // For a bare write the writer receives no table, and the bytes from ToBytes go to dst as they
  // are.
  if (!bareCff) {
    writer.AddTable("CFF ", std::move(bytes));
    for (const char* tag : {"hmtx", "hhea", "maxp", "cmap", "post", "head", "name", "OS/2"}) CopyTable(writer, tag);
    bytes = writer.Write();
  }
  data_.reset();
  dst->Write(bytes);
}

std::map<int32_t, GlyphContour> TrueTypeFontFile::ReadSubsetGlyphOutlines(const FontFace* face,
                                                                         const GlyphMapping* oldToNew,
                                                                         int32_t unitsPerEm) {
  if (face == nullptr) throw ArgumentNullException("font");
  if (oldToNew == nullptr) throw ArgumentNullException("oldToNewGlyphIndexes");
  Reopen(*face);
  BoundedReader r = directory_->SeekToTable("head");
  head_ = HeadTable::Read(r);
  GetTable("loca");
  GetTable("glyf");
  GlyfTable glyf(*directory_, head_.indexToLocFormat == 0);
  auto outlines = glyf.GetGlyphOutlines(*oldToNew, unitsPerEm);
  data_.reset();
  return outlines;
}

}  // namespace nelto::fonts
