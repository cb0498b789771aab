// Opens a font file from memory and builds every face of it, with the parts a
// face reads on first use and the glyph outlines of its first glyphs.
#include <cstddef>
#include <cstdint>

#include "fonts/cff/cff_font.h"
#include "fonts/character_map.h"
#include "fonts/font_file_access.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/exception.h"

using namespace nelto::fonts;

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
    } catch (const nelto::Exception&) {
      // A damaged file fails with the library's error; anything else is a finding.
    }
  }
  return 0;
}
