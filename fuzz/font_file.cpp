// Opens a font file from memory and builds every face of it, with the parts a
// face reads on first use and the glyph outlines of its first glyphs; then
// writes its glyph sets (TrueType or CFF subset, the whole member) and reads
// what was written back.
#include <cstddef>
#include <cstdint>

#include "fonts/cff/cff_font.h"
#include "fonts/character_map.h"
#include "fonts/font_file_access.h"
#include "fonts/font_subset.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/bounded_reader.h"
#include "foundation/exception.h"
#include "foundation/stream.h"

using namespace nelto::fonts;

namespace {

// Writes the set and reads the result as a font (or bare CFF data) again.
void WriteAndReread(const FontSubset& set, bool bareCff) {
  try {
    nelto::MemoryStream out;
    set.Write(out);
    std::vector<uint8_t> bytes = out.ToArray();
    if (bareCff) {
      nelto::BoundedReader r(bytes, nelto::ByteOrder::kBigEndian);
      CffFont::Parse(r)->ToBytes();
      return;
    }
    auto face = TrueTypeFontFile().OpenMember(FontFileAccess::ForMemory(FontFileData::FromBytes(bytes)), 0);
    std::vector<int32_t> glyphs{0, 1, 2};
    if (!face->hasCffOutlines) TrueTypeFontFile().ReadGlyphOutlines(face.get(), &glyphs);
  } catch (const nelto::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = FontFileAccess::ForMemory(FontFileData::Borrow({data, size}));
  std::vector<FontFileEntry> entries;
  TrueTypeFontFile().EnumerateFaceNames(entries, file, 0);
  const int32_t faces = TrueTypeFontFile::CountFaces({data, size});
  // A collection may claim millions of members; a few show every path.
  for (int32_t i = 0; i < faces && i < 8; ++i) {
    try {
      TrueTypeFontFile reader;
      auto face = reader.OpenMember(file, i);
      const CharacterMap& map = face->CharacterMap();
      face->GetAdvance('A');
      bool kerned = false;
      face->GetCharKerning('A', 'V', true, true, kerned);
      face->HasNarrowCjkFullStop();
      face->MapToFaceCodes(u"Ab\u20AC");
      face->Gsub();
      face->Hdmx();
      if (const CffCharset* cid = face->CidData()) cid->GlyphToName();
      face->Post().Names();
      std::vector<int32_t> glyphs;
      for (int32_t g = 0; g < map.GlyphCount() && g < 32; ++g) glyphs.push_back(g);
      if (!face->hasCffOutlines) TrueTypeFontFile().ReadGlyphOutlines(face.get(), &glyphs);
      if (face->hasCffOutlines) {
        for (const bool bare : {false, true}) {
          CffFontSubset set(face, bare);
          set.AddDefaultGlyph();
          set.AddChar('A');
          set.AddGlyph(3);
          WriteAndReread(set, bare);
        }
      } else {
        TrueTypeFontSubset set(face, i % 2 == 1);
        set.AddDefaultGlyph();
        for (const int32_t g : glyphs) set.AddGlyph(g);
        set.AddChar('A');
        set.GetGlyphOutlines();
        WriteAndReread(set, false);
      }
      WriteAndReread(FullFontSubset(face), false);
    } catch (const nelto::Exception&) {
      // A damaged file fails with the library's error; anything else is a finding.
    }
  }
  return 0;
}
