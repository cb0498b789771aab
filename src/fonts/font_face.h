// One parsed font face: names, style, design metrics, character map, kerning
// sources and classification flags, all in design units. Built complete by the
// font-file reader; the character map and the optional layout and 'hdmx'
// tables are read from the file's bytes on first use, which the face keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/os2_table.h"

namespace nelto::fonts {

class CffFont;
class CffCharset;
class CharacterMap;
class CmapTable;
class FontFileAccess;
class FontFileData;
class GposTable;
class GsubTable;
struct FontFaceLazyTables;
struct GlyphInfo;

struct FaceLineMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t lineSpacing = 0;
  bool operator==(const FaceLineMetrics&) const = default;
};

class FontFace {
 public:
  FontFace();
  ~FontFace();

  // Names.
  std::u16string familyName, subfamilyName, fullName;
  std::optional<std::u16string> postScriptName;
  // Every family name of the first platform group that has one, in table order.
  std::vector<std::u16string> cacheTable;
  int32_t style = 0;

  // Source.
  std::shared_ptr<FontFileAccess> source;
  bool isCollectionMember = false;
  int32_t collectionIndex = 0;

  // Outline kind.
  bool hasCffOutlines = false;
  bool isCidKeyed = false;

  // 'head'.
  int32_t unitsPerEm = 0;
  int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool usesShortLoca = false;

  // 'hhea' and 'OS/2'.
  float italicAngle = 0;
  FaceLineMetrics typoMetrics, winMetrics;
  bool usesTypoMetrics = false;
  int32_t extraLeading = 0;
  int32_t strikeoutSize = 0, strikeoutPosition = 0;
  int32_t superscriptYSize = 0, superscriptYOffset = 0, subscriptYSize = 0, subscriptYOffset = 0;
  int32_t capHeight = 0, averageCharWidth = 0;
  UnicodeRanges unicodeRanges;
  CodePageRanges codePageRanges;
  FamilyClass familyClass;
  FontKey panose;
  OS2Table os2;

  // 'post'.
  int32_t underlinePosition = 0, underlineThickness = 0;

  bool isSymbol = false, isCjk = false, lightWeight = true, monospaceFamily = false, previewPrintEmbedding = false;
  bool legacyBidiCharset = false, legacyArabicCharset = false, legacyArabicTraditionalCharset = false;

  const FaceLineMetrics& LineMetrics() const { return usesTypoMetrics && !hasCffOutlines ? typoMetrics : winMetrics; }

  // Tables kept for later use.
  const std::shared_ptr<CmapTable>& Cmap() const { return cmap_; }
  const fonts::CharacterMap& CharacterMap() const;
  const KernTable& KernPairs() const { return kern_; }
  const PostTable& Post() const { return post_; }
  // Null when the font has none; a table that failed to load is partly filled.
  const GsubTable* Gsub() const;
  const GposTable* Gpos() const;
  const HdmxTable* Hdmx() const;
  // The glyph-to-CID map of a CID-keyed CFF font, else null.
  const CffCharset* CidData() const;
  const std::shared_ptr<const CffFont>& Cff() const { return cff_; }
  bool HasNarrowCjkFullStop() const;

  float MeasureText(std::u16string_view text, bool kerning, int32_t nextChar, bool punctuationKerning, bool& kerned,
                    float emSize) const;
  int32_t GetAdvance(int32_t code) const;
  int32_t GetCharKerning(int32_t code, int32_t nextCode, bool kerning, bool punctuationKerning, bool& kerned) const;
  int32_t GetKerning(int32_t code, int32_t nextCode, bool useGpos) const;
  int32_t GetKernTableValue(int32_t leftGlyph, int32_t rightGlyph) const;
  bool HasGlyph(int32_t code) const;
  const std::u16string& GetFaceKey() const;
  std::u16string MapToFaceCodes(std::u16string_view text) const;
  std::optional<std::u16string> GetFilePath() const;
  std::u16string GetCacheFileName() const;

 private:
  friend class TrueTypeFontFile;
  void SetNames(const class NameTable& names);

  std::shared_ptr<const FontFileData> data_;
  std::shared_ptr<CmapTable> cmap_;
  HmtxTable hmtx_;
  std::optional<HmtxTable> vmtx_;
  int32_t glyphCount_ = 0;
  KernTable kern_;
  PostTable post_;
  std::shared_ptr<const CffFont> cff_;
  // Table records of the optional tables read on first use.
  using LazyTables = FontFaceLazyTables;
  std::unique_ptr<LazyTables> lazy_;
  mutable std::once_flag faceKeyOnce_;
  mutable std::u16string faceKey_;
};

// A family: one name and its faces by style, a later face of a style replacing an earlier one.
class FontFileSource {
 public:
  FontFileSource(std::u16string familyName, const std::vector<std::shared_ptr<FontFace>>& faces);
  const std::u16string& FamilyName() const { return familyName_; }
  std::shared_ptr<FontFace> SelectFace(int32_t style, bool exactOnly) const;
  void Dispose() { faces_.clear(); }

 private:
  std::u16string familyName_;
  // In the order each style was first stored.
  std::vector<std::pair<int32_t, std::shared_ptr<FontFace>>> faces_;
};

}  // namespace nelto::fonts
