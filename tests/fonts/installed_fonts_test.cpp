// Every installed test font opens with every face, and the scan finds them all.
#include <gtest/gtest.h>

#include "fonts/font_test_support.h"
#include "fonts/character_map.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/utf.h"

namespace nelto::fonts {
namespace {

using testing::InstalledFontFiles;

// Walks the installed font files, counts the faces in each and opens them one at a time by index,
// then forces the parts that are read on demand and opens the same face again by its full name.
// Counting comes first because its result bounds the member indexes.
TEST(InstalledFonts, EveryFaceOfEveryFileOpens) {
  const auto& files = InstalledFontFiles();
  if (files.empty()) GTEST_SKIP() << "the font packages are not installed";
  int32_t faces = 0, cffFaces = 0, collectionFaces = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    auto access = FontFileAccess::ForPath(FromUtf8(path));
    const int32_t count = TrueTypeFontFile::CountFaces(access->Open()->Bytes());
    ASSERT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i) {
      TrueTypeFontFile reader;
      std::shared_ptr<FontFace> face;
      try {
        face = reader.OpenMember(access, i);
      } catch (const std::exception& e) {
        // A face that throws is recorded as a failure and the loop goes on, so one bad face does
        // not hide the others.
        ADD_FAILURE() << "face " << i << ": " << e.what();
        continue;
      }
      ++faces;
      cffFaces += face->hasCffOutlines;
      collectionFaces += face->isCollectionMember;
      EXPECT_FALSE(face->familyName.empty());
      EXPECT_EQ(face->collectionIndex, i);
      // The lazily read parts read too.
      EXPECT_GT(face->CharacterMap().GlyphCount(), 0);
      face->Gsub();
      face->Gpos();
      // A null table means the face has none. Damage inside a table does not throw but shows up in
      // loadError, so that text has to be checked.
      if (const auto* gpos = face->Gpos()) {
        EXPECT_EQ(gpos->loadError, "") << "GPOS";
      }
      if (const auto* gsub = face->Gsub()) {
        EXPECT_EQ(gsub->loadError, "") << "GSUB";
      }
      // Open by full name finds the same member.
      TrueTypeFontFile byName;
      // A fresh reader is used, so nothing from the opening by index can help the search by name.
      auto again = byName.Open(access, face->fullName);
      EXPECT_EQ(again->fullName, face->fullName);
    }
  }
  std::printf("%zu files, %d faces (%d CFF, %d in collections)\n", files.size(), faces, cffFaces, collectionFaces);
}

}  // namespace
}  // namespace nelto::fonts
