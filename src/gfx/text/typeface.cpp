/*
 * Opens FreeType faces from files, memory or fontconfig matches, and turns text into glyphs,
 * advances and outlines. The factories end in Open, which fills the typeface's fixed properties;
 * later queries go to the face under the typeface's own lock. Outlines are cached in font units
 * and scaled only when Font appends them to a path. The fontconfig lock is released before a
 * matched file is opened, so it is not held together with the FreeType library's lock.
 */
#include "gfx/text/typeface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That test needs an
// #if of its own, because a preprocessor without __has_feature could not parse it in the same
// condition.
#define NELTO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NELTO_ASAN 1
#endif
#endif
#ifdef NELTO_ASAN
#include <sanitizer/lsan_interface.h>
#endif

#include "foundation/unique_handle.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

// One FreeType library for the process; creating and freeing faces touches
// its shared state, so those run under this lock (per-face work runs under
// each typeface's own).
std::mutex& LibraryMutex() {
  static std::mutex m;
  return m;
}

// Created on first use and kept for the process. A failed start is remembered as null and not
// tried again, so callers have to test for it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Takes the library lock itself, and the mutex is not recursive: a face must not be released by a
// thread that already holds it.
void DoneFace(FT_FaceRec_* face) {
  std::lock_guard lock(LibraryMutex());
  FT_Done_Face(face);
}

using FcPatternHandle = UniqueHandle<FcPattern, FcPatternDestroy>;
using FcFontSetHandle = UniqueHandle<FcFontSet, FcFontSetDestroy>;

// Held for the whole of a fontconfig query. The patterns and sets are declared after the guard, so
// they are also destroyed under it.
std::mutex& FontconfigMutex() {
  static std::mutex m;
  return m;
}

// FreeType's decomposition reports where contours start but not where they end. The open flag lets
// MoveTo close the previous contour and SharedGlyphOutline the last one.
struct OutlineSink {
  Path* path;
  bool open = false;
};

PointF ToPoint(const FT_Vector* v) { return {static_cast<float>(v->x), static_cast<float>(v->y)}; }

int MoveTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  if (sink->open) sink->path->Close();
  sink->path->MoveTo(ToPoint(to));
  sink->open = true;
  // Zero tells FT_Outline_Decompose to go on; another value would stop it with an error.
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->path->LineTo(ToPoint(to));
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->path->QuadTo(ToPoint(control), ToPoint(to));
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->path->CubicTo(ToPoint(c1), ToPoint(c2), ToPoint(to));
  return 0;
}

// The file and face index fontconfig chose for a pattern.
struct FontFile {
  std::string path;
  int32_t index = 0;
};

FcPatternHandle StylePattern(std::string_view family, FontStyle style) {
  FcPatternHandle handle(FcPatternCreate());
  FcPattern* pattern = handle.get();
  // fontconfig reads up to a terminating null, which a string_view need not have, hence the copy.
  const std::string name(family);
  if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's substitutions and then the defaults have to be applied before the pattern
  // is matched or sorted. With no family given, they alone supply one.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return handle;
}

bool FileOf(FcPattern* font, FontFile& out) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  // The string belongs to the pattern, so it is copied before the pattern is destroyed.
  out.path = reinterpret_cast<const char*>(file);
  // The high bits of a fontconfig index name a variable instance; the face is the low ones.
  out.index = index & 0xFFFF;
  return true;
}

bool EnsureFontconfig() {
  static const bool ok = [] {
#ifdef NELTO_ASAN
    // fontconfig loses a few blocks while it parses Debian's configuration
    // files, once per process; that is not ours to report.
    __lsan::ScopedDisabler notOurs;
#endif
    return FcInit() == FcTrue;
  }();
  return ok;
}

}  // namespace

// The lock is held while work runs, so work must not open or release a typeface: both take the
// same mutex and would deadlock.
bool WithFreeTypeLibrary(const std::function<bool(FT_LibraryRec_*)>& work) {
  if (!Library()) return false;
  std::lock_guard lock(LibraryMutex());
  return work(Library());
}

struct Typeface::Face {
  UniqueHandle<FT_FaceRec_, DoneFace> face;
};

// Defined here because destroying the unique_ptr needs the complete Face type.
Typeface::~Typeface() = default;

// A null path means that data holds the font. The caller's bytes are moved into data_ before the
// face is made, since FreeType keeps reading a memory face from that buffer instead of copying it.
std::shared_ptr<Typeface> Typeface::Open(const std::string* path, std::vector<uint8_t> data, int32_t faceIndex) {
  if (faceIndex < 0 || !Library()) return nullptr;
  std::shared_ptr<Typeface> t(new Typeface());
  t->data_ = std::move(data);
  t->face_ = std::make_unique<Face>();
  {
    std::lock_guard lock(LibraryMutex());
    FT_Face opened = nullptr;
    const FT_Error error =
        path ? FT_New_Face(Library(), path->c_str(), faceIndex, &opened)
             : FT_New_Memory_Face(Library(), t->data_.data(), static_cast<FT_Long>(t->data_.size()), faceIndex,
                                  &opened);
    if (error != 0) return nullptr;
    t->face_->face.reset(opened);
  }
  FT_Face face = t->face_->face.get();
  // A bitmap-only face has no outlines to draw. Returning here releases the face through DoneFace,
  // which works only because the block above has already let go of the library lock.
  if (!FT_IS_SCALABLE(face)) return nullptr;
  // The symbol map is chosen only when the face has no Unicode one; symbolMap_ then makes
  // CharToGlyph try its second lookup.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    t->symbolMap_ = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
  }
  t->family_ = face->family_name ? face->family_name : "";
  t->style_.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  t->style_.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // Font divides by this value, so it must not be zero.
  t->unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  t->glyphCount_ = static_cast<int32_t>(face->num_glyphs);
  return t;
}

std::shared_ptr<Typeface> Typeface::MakeFromFile(const std::string& path, int32_t faceIndex) {
  return Open(&path, {}, faceIndex);
}

std::shared_ptr<Typeface> Typeface::MakeFromData(std::vector<uint8_t> data, int32_t faceIndex) {
  if (data.empty()) return nullptr;
  return Open(nullptr, std::move(data), faceIndex);
}

std::shared_ptr<Typeface> Typeface::MakeFromName(std::string_view family, FontStyle style) {
  FontFile file;
  {
    std::lock_guard lock(FontconfigMutex());
    if (!EnsureFontconfig()) return nullptr;
    FcResult result;
    const FcPatternHandle match(FcFontMatch(nullptr, StylePattern(family, style).get(), &result));
    if (!match || !FileOf(match.get(), file)) return nullptr;
  }
  return MakeFromFile(file.path, file.index);
}

std::shared_ptr<Typeface> Typeface::MatchFamilyStyleCharacter(std::string_view family, FontStyle style,
                                                              char32_t character) {
  std::vector<FontFile> candidates;
  {
    std::lock_guard lock(FontconfigMutex());
    if (!EnsureFontconfig()) return nullptr;
    FcResult result;
    // The set comes sorted by closeness to the pattern, which is what makes the family and style
    // preferred. Trimming (FcTrue) drops fonts that add no characters to those before them.
    const FcFontSetHandle set(FcFontSort(nullptr, StylePattern(family, style).get(), FcTrue, nullptr, &result));
    if (!set) return nullptr;
    for (int i = 0; i < set->nfont; ++i) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
      if (!FcCharSetHasChar(chars, character)) continue;
      FontFile file;
      if (FileOf(set->fonts[i], file)) candidates.push_back(file);
      // A few candidates are enough: one of them opens.
      if (candidates.size() >= 4) break;
    }
  }
  for (const FontFile& file : candidates) {
    std::shared_ptr<Typeface> t = MakeFromFile(file.path, file.index);
    // The opened face has the last word: if its own character map lacks the character, the next
    // candidate is tried.
    if (t && t->CharToGlyph(character) != 0) return t;
  }
  return nullptr;
}

uint16_t Typeface::CharToGlyph(char32_t c) const {
  std::lock_guard lock(mutex_);
  FT_UInt index = FT_Get_Char_Index(face_->face.get(), c);
  // On a symbol face 0x41 is looked up again as 0xF041.
  if (index == 0 && symbolMap_ && c <= 0xFF) index = FT_Get_Char_Index(face_->face.get(), c + 0xF000);
  // Glyph ids are 16 bits here, so a larger index counts as unmapped rather than being cut to some
  // other glyph.
  return index > 0xFFFF ? 0 : static_cast<uint16_t>(index);
}

// The lock is left to CharToGlyph, which takes it for each character; holding it here as well
// would deadlock. Surrogate pairs make the result shorter than the text, so glyph indices are not
// text indices.
std::vector<uint16_t> Typeface::CharsToGlyphs(std::u16string_view text) const {
  std::vector<uint16_t> glyphs;
  glyphs.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      glyphs.push_back(CharToGlyph(c));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      glyphs.push_back(0);
    } else {
      glyphs.push_back(CharToGlyph(u));
    }
  }
  return glyphs;
}

int32_t Typeface::GlyphAdvanceUnits(uint16_t glyph) const {
  std::lock_guard lock(mutex_);
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE makes the advance come back in whole font units instead of 16.16 pixels. A
  // failed lookup counts as no advance.
  if (FT_Get_Advance(face_->face.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0) return 0;
  return static_cast<int32_t>(advance);
}

Path Typeface::GlyphOutlineUnits(uint16_t glyph, float strengthUnits) const {
  return *SharedGlyphOutline(glyph, strengthUnits);
}

std::shared_ptr<const Path> Typeface::SharedGlyphOutline(uint16_t glyph, float strengthUnits) const {
  // Outlines of a large face drawn whole stay well below this (about 20 MB).
  constexpr size_t kMaxCachedPoints = size_t{1} << 21;
  // Written as a negation so that NaN counts as plain along with zero and negative strengths.
  const bool plain = !(strengthUnits > 0);
  // Cut to whole font units and capped at a million, which fits in 20 bits; shifted by 16 in the
  // key it stays clear of both the glyph id and bit 63.
  const FT_Pos strength = plain || !std::isfinite(strengthUnits) ? 0 : static_cast<FT_Pos>(std::min(strengthUnits, 1.0e6f));
  const uint64_t key = glyph | (static_cast<uint64_t>(strength) << 16) | (uint64_t{!plain} << 63);
  // Held through loading and decomposing, because the face has a single glyph slot that each load
  // overwrites.
  std::lock_guard lock(mutex_);
  if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
  auto path = std::make_shared<Path>();
  FT_Face face = face_->face.get();
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) ==
          0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline* outline = &face->glyph->outline;
    // Changes the outline in the face's slot, not a cached path; the next load replaces it.
    if (strength != 0) FT_Outline_EmboldenXY(outline, strength, strength);
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    OutlineSink sink{path.get()};
    if (FT_Outline_Decompose(outline, &funcs, &sink) != 0) {
      *path = Path();
    } else if (sink.open) {
      path->Close();
    }
    // TrueType and CFF outlines both fill non-zero.
    path->fillType = Path::FillType::Winding;
  }
  // A glyph that fails to load or has no outline is cached as an empty path. The extra one makes
  // such entries count towards the limit too.
  const size_t points = static_cast<size_t>(path->CountPoints()) + 1;
  if (cachedPoints_ + points > kMaxCachedPoints) {
    // Paths already handed out survive this, as their holders share ownership.
    outlines_.clear();
    cachedPoints_ = 0;
  }
  cachedPoints_ += points;
  outlines_.emplace(key, path);
  return path;
}

// One pixel at size 24, half a pixel at size 12.
float Font::EmboldenStrength() const { return embolden ? size / 24.0f : 0.0f; }

std::vector<float> Font::GlyphAdvances(std::span<const uint16_t> glyphs) const {
  std::vector<float> out;
  out.reserve(glyphs.size());
  // Without a typeface the result still has one entry per glyph, all zero.
  if (!typeface) return std::vector<float>(glyphs.size(), 0.0f);
  const float scale = size / static_cast<float>(typeface->UnitsPerEm());
  for (uint16_t g : glyphs) out.push_back(static_cast<float>(typeface->GlyphAdvanceUnits(g)) * scale);
  return out;
}

Path Font::GlyphPath(uint16_t glyph, float x, float y) const {
  Path out;
  AppendGlyphPath(out, glyph, x, y);
  return out;
}

void Font::AppendGlyphPath(Path& out, uint16_t glyph, float x, float y) const {
  if (!typeface) return;
  const float scale = size / static_cast<float>(typeface->UnitsPerEm());
  // Pixels to font units: at size 24 with 2048 units per em, 1 / (24 / 2048) is about 85.3. The
  // size cancels out, so apart from rounding one emboldened outline serves every size.
  const float strength = EmboldenStrength() / scale;
  // Holding the shared pointer keeps the outline alive even if another thread empties the cache
  // meanwhile.
  const std::shared_ptr<const Path> units = typeface->SharedGlyphOutline(glyph, strength);
  // The negative y scale turns the font's upward y into the canvas's downward one, with (x, y) as
  // the glyph's origin.
  AddTransformedPath(out, *units, DrMatrix(scale, 0, 0, -scale, x, y));
}

Path Font::TextToPath(std::u16string_view text, float x, float y) const {
  Path out;
  const std::shared_ptr<TextBlob> blob = TextBlob::MakeFromText(text, *this);
  if (!blob) return out;
  for (size_t i = 0; i < blob->glyphs.size(); ++i) {
    AppendGlyphPath(out, blob->glyphs[i], x + blob->positions[i].x, y + blob->positions[i].y);
  }
  return out;
}

std::shared_ptr<TextBlob> TextBlob::MakeFromText(std::u16string_view text, const Font& font) {
  if (!font.typeface) return nullptr;
  auto blob = std::make_shared<TextBlob>();
  blob->font = font;
  blob->glyphs = font.typeface->CharsToGlyphs(text);
  const std::vector<float> advances = font.GlyphAdvances(blob->glyphs);
  // Each glyph is placed at the sum of the advances before it: advances 6, 6.5 and 5 give
  // positions 0, 6 and 12.5.
  float x = 0;
  for (float a : advances) {
    blob->positions.push_back({x, 0});
    x += a;
  }
  return blob;
}

}  // namespace nelto::gfx
