// The font-file reader: recognises a plain sfnt file (TrueType outlines, or
// OpenType with a 'CFF ' table) or a TrueType collection, reads one face's
// tables in a fixed order and builds its FontFace; scans files for the face
// entries the font manager indexes; reads TrueType glyph outlines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/sfnt/name_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"

namespace nelto {
class Stream;
}

namespace nelto::imaging {
class PathNode;
}

namespace nelto::fonts {

class TrueTypeFontFile {
 public:
  // The face named faceName (by full name, ignoring case; used only for
  // collections), with its source set to file.
  std::shared_ptr<FontFace> Open(const std::shared_ptr<FontFileAccess>& file, std::u16string_view faceName);
  // Member faceIndex of a collection (0 for a plain file); fails as Open does.
  std::shared_ptr<FontFace> OpenMember(const std::shared_ptr<FontFileAccess>& file, int32_t faceIndex);
  // The number of faces of the file: 1 for a plain sfnt, the member count of a
  // collection, 0 when the file is neither. Never fails.
  static int32_t CountFaces(std::span<const uint8_t> file);
  // One entry per face; never fails: what was read before a failure stays.
  void EnumerateFaceNames(std::vector<FontFileEntry>& entries, const std::shared_ptr<FontFileAccess>& file,
                          int32_t priority);
  // The record of the selected face's table.
  const SfntTableRecord& GetTable(std::string_view tag) const;
  // Path nodes of the listed glyphs of a TrueType-outline face, by glyph index.
  std::map<int32_t, std::shared_ptr<imaging::PathNode>> ReadGlyphOutlines(const FontFace* face,
                                                                          const std::vector<int32_t>* glyphIndexes);

  // The font files written for glyph sets. Each reopens the face's own file
  // and writes to dst only once the whole file is made (a bare CFF write
  // excepted); a null argument fails naming it before the file is opened.

  // A collection member (or a plain file's face) as a standalone sfnt file,
  // every table copied unchanged in tag order. A member whose table records
  // together claim more bytes than the file holds fails with "The sfnt file
  // is not valid." (overlapping records would make the file many times larger).
  void ExtractCollectionMember(const FontFace* face, Stream* dst);
  // The glyphs of oldToNew under their new indexes ('glyf', 'loca', 'hmtx'
  // rewritten, components joining the set), 'cmap' of charToNew, 'maxp',
  // 'hhea' and 'post' for that count, 'head', 'name', 'OS/2' (its selection
  // mended when fixOs2), 'fpgm', 'prep' and 'cvt ' copied; nothing else.
  void WriteTrueTypeSubset(const FontFace* face, const GlyphMapping* charToNew, const GlyphMapping* oldToNew,
                           Stream* dst, SfntWriter& writer, bool fixOs2);
  // The 'CFF ' table with the charstrings of glyphs outside usedGlyphs (its
  // keys) emptied, every glyph keeping its index: alone when bareCff, else in
  // an sfnt file with the metrics, 'cmap', 'post', 'head', 'name' and 'OS/2'
  // copied.
  void WriteCffSubset(const FontFace* face, const GlyphMapping* usedGlyphs, Stream* dst, bool bareCff,
                      SfntWriter& writer);
  // The contours of oldToNew's glyphs by new index.
  std::map<int32_t, GlyphContour> ReadSubsetGlyphOutlines(const FontFace* face, const GlyphMapping* oldToNew,
                                                          int32_t unitsPerEm);

  bool IsCollection() const { return isCollection_; }
  int32_t FaceIndex() const { return faceIndex_; }

 private:
  void Begin(std::shared_ptr<const FontFileData> data);
  void SelectFace(std::u16string_view faceName);
  // The face's file opened again and its member selected.
  void Reopen(const FontFace& face);
  // The table's bytes added to the writer unchanged, when the member has it.
  void CopyTable(SfntWriter& writer, std::string_view tag) const;
  void SelectMember(int32_t index);
  std::shared_ptr<FontFace> LoadTables();
  std::shared_ptr<FontFace> CreateFace();
  FontFileEntry CreateFaceEntry(const std::shared_ptr<FontFileAccess>& file, bool inCollection, int32_t priority);
  int32_t ComputeStyle() const;
  NameTable ReadNameTable() const;

  std::shared_ptr<const FontFileData> data_;
  std::optional<SfntTableDirectory> directory_;
  std::optional<TtcHeader> ttc_;
  HeadTable head_;
  HheaTable hhea_;
  std::optional<HheaTable> vhea_;
  MaxpTable maxp_;
  NameTable names_;
  OS2Table os2_;
  HmtxTable hmtx_;
  std::optional<HmtxTable> vmtx_;
  PostTable post_;
  std::shared_ptr<CmapTable> cmap_;
  KernTable kern_;
  int32_t faceIndex_ = 0;
  bool isCollection_ = false;
};

}  // namespace nelto::fonts
