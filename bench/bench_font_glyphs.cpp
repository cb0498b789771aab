// Glyph outlines and subsets beside their anchors, in one run, best of 7
// interleaved rounds over bytes in memory with the faces opened outside the
// timing: every glyph of DejaVu Sans and of AR PL UMing (uming.ttc member 0)
// read as contours (GlyfTable::ReadGlyph against FreeType's FT_Load_Glyph,
// unscaled and unhinted) and as paths (GetGlyphPaths against FT_Load_Glyph
// plus FT_Outline_Decompose into a gfx::Path); and 100-glyph subsets, a
// TrueType one of uming.ttc member 0 and a CFF one of Noto Sans CJK JP,
// beside hb-subset on the same glyphs with the layout tables dropped
// (hb-subset also subsets the subroutines, so no goal there).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-subset.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fonts/character_map.h"
#include "fonts/font_file_access.h"
#include "fonts/font_subset.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "fonts/true_type_font_file.h"
#include "foundation/stream.h"
#include "foundation/utf.h"
#include "gfx/path/path.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace nelto;
using namespace nelto::fonts;

// Returns the whole file, or an empty vector if it cannot be opened. The callers take empty to
// mean that the font is not installed.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

double Millis(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Best of 7 rounds, each round running every contender once in turn.
std::vector<double> BestOf7(const std::vector<std::function<void()>>& contenders) {
  // A start value above any real time, so that the first round sets it. The results keep the order
  // of the contenders, and callers read them by index.
  std::vector<double> best(contenders.size(), 1e300);
  for (const auto& c : contenders) c();  // warm
  for (int round = 0; round < 7; ++round) {
    for (size_t i = 0; i < contenders.size(); ++i) best[i] = std::min(best[i], Millis(contenders[i]));
  }
  return best;
}

// The callbacks through which FT_Outline_Decompose hands over an outline piece by piece. The user
// pointer is the gfx::Path being filled, so the caller must pass exactly that type. Each y is
// negated because font coordinates grow upwards, and each callback returns 0, since another value
// would make FreeType stop.
struct Decompose {
  static int Move(const FT_Vector* to, void* user) {
    static_cast<gfx::Path*>(user)->MoveTo({static_cast<float>(to->x), static_cast<float>(-to->y)});
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    static_cast<gfx::Path*>(user)->LineTo({static_cast<float>(to->x), static_cast<float>(-to->y)});
    return 0;
  }
  // The control point comes first and the end point second, the same order that QuadTo takes.
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<gfx::Path*>(user)->QuadTo({static_cast<float>(c->x), static_cast<float>(-c->y)},
                                          {static_cast<float>(to->x), static_cast<float>(-to->y)});
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<gfx::Path*>(user)->CubicTo({static_cast<float>(c1->x), static_cast<float>(-c1->y)},
                                           {static_cast<float>(c2->x), static_cast<float>(-c2->y)},
                                           {static_cast<float>(to->x), static_cast<float>(-to->y)});
    return 0;
  }
};

// Times four ways of reading every glyph of one face. Both libraries work on the same bytes in
// memory, and the tables, the face and the id list are set up before BestOf7 starts its clock.
void GlyphBench(FT_Library library, const char* label, const std::string& path, int32_t member) {
  const std::vector<uint8_t> bytes = ReadAll(path);
  if (bytes.empty()) {
    std::printf("%s: not installed\n", label);
    return;
  }
  const auto ttc = TtcHeader::Probe(bytes);
  // In a collection each member has its own table directory, found at the offset for that member;
  // a plain font file has its directory at 0. The member number must be within the collection, as
  // the index is not checked here.
  SfntTableDirectory directory(bytes, ttc ? ttc->offsets[static_cast<size_t>(member)] : 0);
  // The directory has to be read before SeekToTable can find a table in it.
  directory.ReadOrThrow();
  BoundedReader headReader = directory.SeekToTable("head");
  const HeadTable head = HeadTable::Read(headReader);
  BoundedReader maxpReader = directory.SeekToTable("maxp");
  const int32_t glyphs = MaxpTable::Read(maxpReader).numGlyphs;
  FT_Face face = nullptr;
  // FreeType does not copy the memory it is given, so bytes must stay alive and unchanged until
  // FT_Done_Face.
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), member, &face) != 0) return;
  std::vector<int32_t> ids(static_cast<size_t>(glyphs));
  for (int32_t g = 0; g < glyphs; ++g) ids[static_cast<size_t>(g)] = g;
  // Every contender adds its results here and the sum feeds the printed line, so the compiler
  // cannot drop the work as unused.
  size_t sink = 0;
  // An indexToLocFormat of 0 means that the glyph offsets are stored in the short, 16-bit form.
  // The two contenders of the library get a table object each, so neither can gain from state that
  // the other left in its object.
  GlyfTable contours(directory, head.indexToLocFormat == 0);
  GlyfTable paths(directory, head.indexToLocFormat == 0);
  // The last two members are the shift and the delta. At 0 the callbacks receive the coordinates
  // unchanged, in font units.
  FT_Outline_Funcs funcs{Decompose::Move, Decompose::Line, Decompose::Conic, Decompose::Cubic, 0, 0};
  // The order of these four functions fixes the indexes below: 0 and 1 are the contour pair, 2 and
  // 3 the path pair.
  const auto best = BestOf7({
      [&] {
        for (int32_t g = 0; g < glyphs; ++g) {
          GlyphContour contour(head.unitsPerEm);
          contours.ReadGlyph(g, contour, nullptr);
          sink += static_cast<size_t>(contour.PointCount());
        }
      },
      [&] {
        for (int32_t g = 0; g < glyphs; ++g) {
          // FT_LOAD_NO_SCALE leaves the outline in font units, so no size has to be set on the
          // face. The glyph slot is overwritten by the next load, so the point count is taken at
          // once.
          FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
          sink += static_cast<size_t>(face->glyph->outline.n_points);
        }
      },
      [&] { sink += paths.GetGlyphPaths(ids, head.unitsPerEm).size(); },
      [&] {
        for (int32_t g = 0; g < glyphs; ++g) {
          FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
          gfx::Path path;
          // The path is new for each glyph, so building and releasing it belongs to the measured
          // time.
          FT_Outline_Decompose(&face->glyph->outline, &funcs, &path);
          sink += static_cast<size_t>(path.CountPoints());
        }
      },
  });
  FT_Done_Face(face);
  std::printf("%s, %d glyphs (sink %zu)\n", label, glyphs, sink % 10);
  std::printf("  contours: ReadGlyph %8.2f ms  FT_Load_Glyph %8.2f ms  ratio %.2f (goal <= 1.5)\n", best[0], best[1],
              best[0] / best[1]);
  std::printf("  paths:    GetGlyphPaths %8.2f ms  FT_Load_Glyph + decompose %8.2f ms  ratio %.2f\n", best[2],
              best[3], best[2] / best[3]);
}

// Times writing one subset with the library and with HarfBuzz, and prints the sizes of both
// results next to the times. The cff flag selects the library's subset class, so it has to match
// the kind of outlines in the font.
void SubsetBench(const char* label, const std::string& path, int32_t member, bool cff) {
  if (path.empty() || ReadAll(path).empty()) {
    std::printf("%s: not installed\n", label);
    return;
  }
  const std::vector<uint8_t> bytes = ReadAll(path);
  auto access = FontFileAccess::ForMemory(FontFileData::FromBytes(bytes));
  const auto face = TrueTypeFontFile().OpenMember(access, member);
  // 100 glyphs of the face's characters, spread over its character map.
  const auto& codes = face->CharacterMap().CodeToGlyph();
  std::vector<int32_t> chosen;
  // The step is at least 1, because with fewer than 100 characters the division gives 0 and the
  // loop below would keep choosing the first one. With 30,000 characters the step is 300, and the
  // loop stops after 100 choices.
  const size_t step = std::max<size_t>(1, codes.size() / 100);
  for (size_t i = 0; i < codes.size() && chosen.size() < 100; i += step) chosen.push_back(codes[i].first);
  // Glyph 0 goes in first to match AddDefaultGlyph on the library's side, so 100 characters give
  // 101 entries. Characters that share a glyph are listed twice here, while the HarfBuzz set keeps
  // each id once.
  std::vector<uint32_t> glyphIds{0};
  for (const int32_t code : chosen) glyphIds.push_back(static_cast<uint32_t>(face->CharacterMap().GetGlyph(code)->glyphIndex));
  // The blob refers to the bytes without copying them and has no release callback, so the vector
  // must outlive both the blob and the face.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(member));
  // Each round overwrites these sizes, so the last round's values are printed.
  size_t ours = 0, theirs = 0;
  const auto best = BestOf7({
      [&] {
        // The output stream and the subset are new in every round, so collecting the characters is
        // timed along with the writing.
        MemoryStream out;
        if (cff) {
          CffFontSubset set(face, false);
          set.AddDefaultGlyph();
          for (const int32_t code : chosen) set.AddChar(code);
          set.Write(out);
        } else {
          TrueTypeFontSubset set(face, false);
          set.AddDefaultGlyph();
          for (const int32_t code : chosen) set.AddChar(code);
          set.Write(out);
        }
        ours = static_cast<size_t>(out.Length());
      },
      [&] {
        // The input is also built anew each round, which puts HarfBuzz's own preparation inside
        // the timing.
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        // The set belongs to the input and is released with it, so it is not destroyed separately;
        // the same holds for the set of dropped tables.
        hb_set_t* set = hb_subset_input_glyph_set(input);
        for (const uint32_t g : glyphIds) hb_set_add(set, g);
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "vhea", "vmtx", "VORG"}) {
          hb_set_add(drop, hb_tag_from_string(tag, 4));
        }
        // Glyph ids stay as the CFF subset keeps them.
        if (cff) hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        hb_face_t* result = hb_subset_or_fail(hbFace, input);
        // Asking for the blob makes HarfBuzz produce the finished font file, so this call is part
        // of the work being compared. It returns a reference of its own, which has to be destroyed
        // as well as the face.
        hb_blob_t* written = hb_face_reference_blob(result);
        theirs = hb_blob_get_length(written);
        hb_blob_destroy(written);
        hb_face_destroy(result);
        hb_subset_input_destroy(input);
      },
  });
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  std::printf("%s, %zu glyphs: subset %8.2f ms (%zu bytes)  hb-subset %8.2f ms (%zu bytes)  ratio %.2f\n", label,
              glyphIds.size(), best[0], ours, best[1], theirs, best[0] / best[1]);
}

}  // namespace

int main() {
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  GlyphBench(library, "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
  GlyphBench(library, "AR PL UMing (uming.ttc member 0)", "/usr/share/fonts/truetype/arphic/uming.ttc", 0);
  // FreeType is only needed by GlyphBench and can go before the subsets are timed.
  FT_Done_FreeType(library);
  SubsetBench("TrueType subset of uming.ttc member 0", "/usr/share/fonts/truetype/arphic/uming.ttc", 0, false);
  SubsetBench("CFF subset of Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, true);
  return 0;
}
