/*
 * Turns the bytes of a TrueType or OpenType file, or of one member of a collection, into a
 * FontFace, a set of name entries for a font list, or glyph outlines. Each job starts with Begin,
 * which takes the bytes and probes for a collection header, and then picks a member, which fills
 * directory_. All table reads go through directory_, so none may come before that choice.
 * LoadTables parses the tables into members and CreateFace copies them into the face. The object
 * is reusable, but one call's state overwrites the last one's.
 */
#include "fonts/true_type_font_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts/cff/cff_font.h"
#include "fonts/font_charset_names.h"
#include "fonts/font_face_lazy.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/glyf_table.h"
#include "foundation/exception.h"
#include "foundation/string_comparers.h"
#include "foundation/string_helper.h"

namespace nelto::fonts {

namespace {

bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (StringHelper::CompareIgnoreCase(text.substr(i, word.size()), word, static_cast<int32_t>(word.size())) == 0) {
      return true;
    }
  }
  return false;
}

// Adds names to a list kept sorted ignoring case; a name equal to one present keeps the earlier spelling.
void AddSortedIgnoringCase(std::vector<std::u16string>& list, const std::vector<std::u16string>& names) {
  const auto& comparer = CaseInsensitiveStringComparer::Instance();
  for (const auto& name : names) {
    // The binary search needs the list sorted under this same comparer, so each name goes in at
    // the place found and nothing is appended. With "Arial" present, "ARIAL" compares equal and is
    // skipped.
    const auto it = std::lower_bound(list.begin(), list.end(), name, [&comparer](const auto& a, const auto& b) {
      return comparer.Compare(std::u16string_view(a), std::u16string_view(b)) < 0;
    });
    if (it != list.end() && comparer.Compare(std::u16string_view(*it), std::u16string_view(name)) == 0) continue;
    list.insert(it, name);
  }
}

}  // namespace

// Resets the choice of member as well as the bytes, so a directory built over an earlier file is
// not used with the new one. Afterwards directory_ is empty until SelectFace, SelectMember or
// EnumerateFaceNames sets it.
void TrueTypeFontFile::Begin(std::shared_ptr<const FontFileData> data) {
  data_ = std::move(data);
  directory_.reset();
  ttc_ = TtcHeader::Probe(data_->Bytes());
  isCollection_ = false;
  faceIndex_ = 0;
}

int32_t TrueTypeFontFile::CountFaces(std::span<const uint8_t> file) {
  // For a collection the count comes straight from the header; its members are not opened here, so
  // a damaged one still counts.
  if (const auto ttc = TtcHeader::Probe(file)) return ttc->numFonts;
  try {
    SfntTableDirectory directory(file, 0);
    return directory.Read() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

NameTable TrueTypeFontFile::ReadNameTable() const {
  BoundedReader r = directory_->SeekToTable("name");
  return NameTable::Read(r);
}

// The name matters only for a collection; a single-font file is selected whatever it is called.
// Members are tried in file order and the first match wins. A member whose directory cannot be
// read ends the search with an exception, even if a later one would match.
void TrueTypeFontFile::SelectFace(std::u16string_view faceName) {
  if (!ttc_) {
    SelectMember(0);
    return;
  }
  isCollection_ = true;
  for (int32_t i = 0; i < ttc_->numFonts; ++i) {
    SfntTableDirectory directory(data_->Bytes(), ttc_->offsets[static_cast<size_t>(i)]);
    directory.ReadOrThrow();
    // ReadNameTable reads through directory_, so each candidate has to be installed before its
    // names can be compared. SelectMember then sets it again together with faceIndex_.
    directory_ = directory;
    const NameTable names = ReadNameTable();
    for (const auto& fullName : names.AllOfFirstGroup(NameId::kFullName)) {
      if (StringHelper::EqualsIgnoreCase(faceName, fullName, false)) {
        SelectMember(i);
        return;
      }
    }
  }
  throw InvalidOperationException("The TTC font is invalid.");
}

// Index 0 is the only valid one for a single font; a collection takes 0 to numFonts - 1. Both
// isCollection_ and faceIndex_ end up in the face, where ReadGlyphOutlines uses them to find the
// same member again.
void TrueTypeFontFile::SelectMember(int32_t index) {
  if (!ttc_) {
    if (index != 0) throw ArgumentOutOfRangeException("index");
    isCollection_ = false;
    faceIndex_ = 0;
    SfntTableDirectory directory(data_->Bytes(), 0);
    if (!directory.Read()) throw InvalidOperationException("The file is not recognized as a TTF or TTC font.");
    directory_ = directory;
    return;
  }
  if (index < 0 || index >= ttc_->numFonts) throw ArgumentOutOfRangeException("index");
  isCollection_ = true;
  faceIndex_ = index;
  SfntTableDirectory directory(data_->Bytes(), ttc_->offsets[static_cast<size_t>(index)]);
  if (!directory.Read()) throw InvalidOperationException("The TTC font is invalid.");
  directory_ = directory;
}

std::shared_ptr<FontFace> TrueTypeFontFile::Open(const std::shared_ptr<FontFileAccess>& file,
                                                 std::u16string_view faceName) {
  Begin(file->Open());
  SelectFace(faceName);
  auto face = LoadTables();
  // LoadTables does not set the source. ReadGlyphOutlines reopens the file through it, so a face
  // needs it before its outlines can be asked for.
  face->source = file;
  return face;
}

std::shared_ptr<FontFace> TrueTypeFontFile::OpenMember(const std::shared_ptr<FontFileAccess>& file,
                                                       int32_t faceIndex) {
  Begin(file->Open());
  SelectMember(faceIndex);
  auto face = LoadTables();
  face->source = file;
  return face;
}

// Needs a selected member. The order matters: hmtx is read with the metric count from hhea and the
// glyph count from maxp, so both come first.
std::shared_ptr<FontFace> TrueTypeFontFile::LoadTables() {
  const SfntTableDirectory& d = *directory_;
  {
    BoundedReader r = d.SeekToTable("head");
    head_ = HeadTable::Read(r);
  }
  names_ = ReadNameTable();
  {
    BoundedReader r = d.SeekToTable("OS/2");
    os2_ = OS2Table::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("hhea");
    hhea_ = HheaTable::Read(r);
  }
  // Optional tables are cleared before the test, or a font without them would inherit those of the
  // font loaded before it.
  vhea_.reset();
  if (d.Has("vhea")) {
    BoundedReader r = d.SeekToTable("vhea");
    vhea_ = HheaTable::ReadVertical(r);
  }
  {
    BoundedReader r = d.SeekToTable("maxp");
    maxp_ = MaxpTable::Read(r);
  }
  const int32_t glyphCount = maxp_.numGlyphs;
  // Every glyph needs a metric; without any long metric the character map cannot be built.
  const auto checkMetrics = [glyphCount](int32_t longMetrics) {
    if (glyphCount > 0 && longMetrics == 0) throw ArgumentOutOfRangeException("index");
  };
  {
    BoundedReader r = d.SeekToTable("hmtx");
    hmtx_ = HmtxTable::Read(r, hhea_.numberOfHMetrics, glyphCount);
    checkMetrics(hhea_.numberOfHMetrics);
  }
  vmtx_.reset();
  // The number of long vertical metrics is stored in vhea, so a vmtx without a vhea is ignored.
  if (vhea_ && d.Has("vmtx")) {
    BoundedReader r = d.SeekToTable("vmtx");
    vmtx_ = HmtxTable::Read(r, vhea_->numberOfHMetrics, glyphCount);
    checkMetrics(vhea_->numberOfHMetrics);
  }
  {
    BoundedReader r = d.SeekToTable("cmap");
    cmap_ = CmapTable::Read(r);
  }
  {
    BoundedReader r = d.SeekToTable("post");
    post_ = PostTable::Read(r, d.GetRecord("post").length);
  }
  kern_ = KernTable();
  if (d.Has("kern")) {
    BoundedReader r = d.SeekToTable("kern");
    kern_ = KernTable::Read(r);
  }
  return CreateFace();
}

// Bit 1 is bold and bit 2 italic. The OS/2 flags are used if any is set, otherwise those of head.
// The subfamily name can only add bits: a table style of 0 with the subfamily "Bold Italic" gives
// 0 | 1 | 2 = 3.
int32_t TrueTypeFontFile::ComputeStyle() const {
  int32_t style = os2_.fsSelection != 0 ? os2_.GetStyle() : head_.GetStyle();
  const std::u16string subfamily = names_.GetName(NameId::kSubfamily);
  if (ContainsIgnoreCase(subfamily, u"Bold")) style |= 1;
  if (ContainsIgnoreCase(subfamily, u"Italic")) style |= 2;
  return style;
}

std::shared_ptr<FontFace> TrueTypeFontFile::CreateFace() {
  const SfntTableDirectory& d = *directory_;
  auto face = std::make_shared<FontFace>();
  face->lightWeight = true;
  face->isCollectionMember = isCollection_;
  face->collectionIndex = faceIndex_;
  // This comes before the line metrics because hasCffOutlines decides below whether extra line
  // spacing is added.
  if (d.Has("CFF ")) {
    face->hasCffOutlines = true;
    BoundedReader r = d.SeekToTable("CFF ");
    face->cff_ = CffFont::Parse(r);
    face->isCidKeyed = face->cff_->IsCidKeyed();
    // A CID-keyed font names its glyphs only through its charset: without one
    // the face has no glyph-to-CID map and is not built.
    if (face->isCidKeyed && !face->cff_->charset) throw InvalidOperationException("Invalid CFF data.");
  }
  face->unitsPerEm = head_.unitsPerEm;
  face->xMin = head_.xMin;
  face->yMin = head_.yMin;
  face->xMax = head_.xMax;
  face->yMax = head_.yMax;
  face->usesShortLoca = head_.indexToLocFormat == 0;
  face->os2 = os2_;
  face->SetNames(names_);

  const int32_t winAscent = os2_.usWinAscent, winDescent = os2_.usWinDescent;
  // Descenders are negative in the file and positive in the face. An ascender of 1500, a descender
  // of -500 and a gap of 100 give {1500, 500, 2100}.
  face->typoMetrics = {os2_.sTypoAscender, -os2_.sTypoDescender,
                       os2_.sTypoAscender - os2_.sTypoDescender + os2_.sTypoLineGap};
  // The hhea line gap counts only as far as the Windows height does not already cover it. With a
  // gap of 200, a Windows height of 2500 and an hhea height of 2400, extra is 200 - 100 = 100 and
  // the spacing 2600. A negative result, or a font with CFF outlines, adds nothing.
  int32_t extra = hhea_.lineGap - ((winAscent + winDescent) - (hhea_.ascender - hhea_.descender));
  if (extra <= 0 || face->hasCffOutlines) extra = 0;
  face->winMetrics = {winAscent, winDescent, winAscent + winDescent + extra};
  face->usesTypoMetrics = (os2_.fsSelection & 0x80) != 0;
  face->isCjk = (os2_.unicodeRanges.words[1] & 0x2DF00000u) != 0;
  if (face->isCjk) {
    // LineMetrics is asked only once both metric sets and usesTypoMetrics are filled in. The
    // leading is what ascent and descent take beyond the em: 880 + 220 - 1000 = 100.
    const FaceLineMetrics& line = face->LineMetrics();
    face->extraLeading = line.ascent + line.descent - face->unitsPerEm;
  }
  // A caret leaning to the right gives a negative angle in degrees: a rise of 1000 with a run of
  // 176 is about -10. Using atan2 avoids dividing by a rise of zero.
  face->italicAngle = static_cast<float>(
      -std::atan2(static_cast<double>(hhea_.caretSlopeRun), static_cast<double>(hhea_.caretSlopeRise)) * 180.0 /
      std::numbers::pi);
  face->strikeoutSize = os2_.yStrikeoutSize;
  face->strikeoutPosition = os2_.yStrikeoutPosition;
  face->superscriptYSize = os2_.ySuperscriptYSize;
  face->superscriptYOffset = os2_.ySuperscriptYOffset;
  face->subscriptYSize = os2_.ySubscriptYSize;
  face->subscriptYOffset = os2_.ySubscriptYOffset;
  face->underlinePosition = post_.underlinePosition;
  face->underlineThickness = post_.underlineThickness;
  face->style = ComputeStyle();
  face->capHeight = os2_.sCapHeight;
  face->averageCharWidth = os2_.xAvgCharWidth;
  face->isSymbol = cmap_->IsSymbol() || (os2_.codePageRanges.words[0] & CodePageRanges::kSymbolMask) != 0;
  face->unicodeRanges = os2_.unicodeRanges;
  face->panose = os2_.panose;
  face->codePageRanges = os2_.codePageRanges;
  face->familyClass = os2_.familyClass;
  // The character map is built from these on first use.
  face->cmap_ = cmap_;
  face->hmtx_ = hmtx_;
  face->vmtx_ = vmtx_;
  face->glyphCount_ = maxp_.numGlyphs;
  // Only in version 0 is the high byte of fsSelection taken as a charset. A value of 0xB200 gives
  // 0xB2, which sets both the bidi and the Arabic flag.
  if (os2_.version == 0) {
    const int32_t charset = os2_.fsSelection >> 8;
    face->legacyBidiCharset = charset == 0xB1 || charset == 0xB2 || charset == 0xB3;
    face->legacyArabicCharset = charset == 0xB2;
    face->legacyArabicTraditionalCharset = charset == 0xB3;
  }
  // Preview-and-print counts only when editable embedding is not granted too: 0x4 is true, 0xC is
  // false.
  face->previewPrintEmbedding = (os2_.fsType & 0x4) != 0 && (os2_.fsType & 0x8) == 0;
  face->kern_ = kern_;
  face->lightWeight = os2_.usWeightClass <= 600;
  face->monospaceFamily = FontCharsetNames::IsMonospaceFamily(face->familyName);
  face->post_ = post_;
  // GSUB, GPOS and hdmx failures are absorbed, so they are read when first asked for.
  if (const auto* r = d.Find("GSUB")) face->lazy_->gsubRecord = *r;
  if (const auto* r = d.Find("GPOS")) face->lazy_->gposRecord = *r;
  if (const auto* r = d.Find("hdmx")) face->lazy_->hdmxRecord = *r;
  // The face shares ownership of the bytes, so the tables read later still have them after this
  // object moves on to another file.
  face->data_ = data_;
  return face;
}

// Works on the member in directory_ and reads just head, name and OS/2. ComputeStyle needs all
// three, so they must be loaded before styleKey is set.
FontFileEntry TrueTypeFontFile::CreateFaceEntry(const std::shared_ptr<FontFileAccess>& file, bool inCollection,
                                                int32_t priority) {
  {
    BoundedReader r = directory_->SeekToTable("head");
    head_ = HeadTable::Read(r);
  }
  names_ = ReadNameTable();
  {
    BoundedReader r = directory_->SeekToTable("OS/2");
    os2_ = OS2Table::Read(r);
  }
  FontFileEntry entry;
  entry.file = file;
  // The flag tells a missing name from one that is present but empty.
  if (auto name = names_.TryGetName(NameId::kFullName)) {
    entry.fullName = *name;
    entry.hasFullName = true;
  }
  if (auto name = names_.TryGetName(NameId::kFamily)) {
    entry.familyName = *name;
    entry.hasFamilyName = true;
  }
  AddSortedIgnoringCase(entry.fullNames, names_.AllOfFirstGroup(NameId::kFullName));
  AddSortedIgnoringCase(entry.familyNames, names_.AllOfFirstGroup(NameId::kFamily));
  entry.versionString = names_.VersionString();
  entry.familyClass = os2_.familyClass;
  entry.unicodeRanges = os2_.unicodeRanges;
  entry.codePageRanges = os2_.codePageRanges;
  entry.styleKey = ComputeStyle();
  entry.priority = priority;
  entry.inCollection = inCollection;
  entry.hasCffOutlines = directory_->Has("CFF ");
  return entry;
}

void TrueTypeFontFile::EnumerateFaceNames(std::vector<FontFileEntry>& entries,
                                          const std::shared_ptr<FontFileAccess>& file, int32_t priority) {
  if (!file || !file->Exists()) return;
  try {
    Begin(file->Open());
    if (ttc_) {
      for (int32_t i = 0; i < ttc_->numFonts; ++i) {
        SfntTableDirectory directory(data_->Bytes(), ttc_->offsets[static_cast<size_t>(i)]);
        directory.ReadOrThrow();
        directory_ = directory;
        // An entry is added only once it is complete, so damage in the third of three members
        // leaves the first two.
        entries.push_back(CreateFaceEntry(file, true, priority));
      }
    } else {
      SfntTableDirectory directory(data_->Bytes(), 0);
      // A file that is not recognized as a font adds no entry.
      if (directory.Read()) {
        directory_ = directory;
        entries.push_back(CreateFaceEntry(file, false, priority));
      }
    }
  } catch (const std::exception&) {
    // A damaged file keeps the entries read before the damage.
  }
  data_.reset();
}

const SfntTableRecord& TrueTypeFontFile::GetTable(std::string_view tag) const {
  if (!directory_) throw InvalidOperationException("Cannot find table '" + std::string(tag) + "' in the font file.");
  return directory_->GetRecord(tag);
}

// Opens the file afresh and replaces this object's state, so it does not depend on an earlier
// Open. The glyph offset format comes from the file's head table, while the em size comes from the
// face.
std::map<int32_t, std::shared_ptr<imaging::PathNode>> TrueTypeFontFile::ReadGlyphOutlines(
    const FontFace* face, const std::vector<int32_t>* glyphIndexes) {
  if (face == nullptr) throw ArgumentNullException("font");
  if (glyphIndexes == nullptr) throw ArgumentNullException("glyphIndexes");
  Begin(face->source->Open());
  // A collection member is found by its stored index, which needs no name matching.
  if (face->isCollectionMember) {
    SelectMember(face->collectionIndex);
  } else {
    SelectFace(face->fullName);
  }
  BoundedReader r = directory_->SeekToTable("head");
  head_ = HeadTable::Read(r);
  directory_->GetRecord("loca");
  directory_->GetRecord("glyf");
  GlyfTable glyf(*directory_, head_.indexToLocFormat == 0);
  return glyf.GetGlyphPaths(*glyphIndexes, face->unitsPerEm);
}

}  // namespace nelto::fonts
