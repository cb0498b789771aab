#include "fonts/font_family_tables.h"

#include <algorithm>
#include <initializer_list>

#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/font_manager.h"
#include "fonts/font_substitutions.h"
#include "fonts/i_font_source.h"
#include "foundation/platform_info.h"

namespace nelto::fonts {

namespace {

using Names = std::vector<std::u16string>;

// The second range stops at 0x9FFF, which leaves 0xA000 to 0xA4CF for the Yi test that comes later
// in CandidateFamilies.
bool IsEastAsian(int32_t c) {
  return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool InEastAsianFamilies(const FontFace* face) {
  static const Names families = {
      u"Times New Roman", u"Dotum",         u"DotumChe",       u"Gulim",           u"GulimChe",
      u"SimSun",          u"SimSun-ExtB",   u"NSimSun",        u"MingLiU",         u"MingLiU-ExtB",
      u"MingLiU_HKSCS",   u"MingLiU_HKSCS-ExtB", u"PMingLiU",  u"PMingLiU-ExtB",   u"Batang",
      u"BatangChe",       u"Gungush",       u"GungushChe",     u"Malgun Gothic",   u"MS Gothic",
      u"MS PGothic",      u"MS UI Gothic",  u"DengXian"};
  if (face == nullptr) return false;
  // Both sides of the comparison are folded, so the list can keep the usual spelling of the names.
  const std::u16string key = FoldFamilyName(face->familyName);
  return std::any_of(families.begin(), families.end(),
                     [&](const std::u16string& name) { return FoldFamilyName(name) == key; });
}

bool MapsDirectly(const FontFace& face, int32_t code) {
  const auto& codes = face.CharacterMap().CodeToGlyph();
  // The binary search relies on the pairs being sorted by code. It stops at the first entry not
  // below the code, hence the equality test: with 0x41 and 0x43 present, a search for 0x42 lands
  // on 0x43 and must fail.
  const auto it = std::lower_bound(codes.begin(), codes.end(), code,
                                   [](const std::pair<int32_t, int32_t>& entry, int32_t c) { return entry.first < c; });
  return it != codes.end() && it->first == code;
}

}  // namespace

const Names& FontFallbackTable::SerifFallbacks() {
  static const Names names = {u"FreeSerif", u"Liberation Serif", u"DejaVu Serif"};
  return names;
}

const Names& FontFallbackTable::SansFallbacks() {
  static const Names names = {u"Garuda", u"FreeSans", u"Liberation Sans", u"DejaVu Sans"};
  return names;
}

const Names& FontFallbackTable::MonoFallbacks() {
  static const Names names = {u"FreeMono", u"Liberation Mono", u"DejaVu Sans Mono"};
  return names;
}

FontFallbackTable::FontFallbackTable() {
  // The replacements come first and the names they serve second: add({u"Norasi"}, {u"Georgia"})
  // makes Norasi the fallback for Georgia, not the reverse.
  const auto add = [this](const Names& families, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) AddFallbacks(name, families);
  };
  // The table depends on the system it runs on. Linux names lead mostly to free font families,
  // while every other platform kind takes the second branch, where the targets are mostly Windows
  // families.
  if (PlatformInfo::GetKind() == PlatformKind::Linux) {
    add(SansFallbacks(), {u"Arial", u"Arial Baltic", u"Arial CE", u"Arial Cyr", u"Arial Greek", u"Arial TUR"});
    add(MonoFallbacks(), {u"Courier New", u"Courier New Baltic", u"Courier New CE", u"Courier New Cyr",
                          u"Courier New Greek", u"Courier New TUR", u"Courier"});
    add(SerifFallbacks(), {u"Times New Roman", u"Times", u"Times New Roman Baltic", u"Times New Roman CE",
                           u"Times New Roman Cyr", u"Times New Roman Greek", u"Times New Roman TUR"});
    add({u"Garuda"}, {u"Lucida Grande", u"Lucida Sans Unicode", u"Lucida Console", u"Trebuchet MS",
                      u"Tahoma Armenian"});
    add({u"FreeSerif"}, {u"Charcoal", u"Palatino Linotype", u"PMingLiU-ExtB"});
    add({u"DejaVu Sans"}, {u"Comic Sans MS", u"Microsoft Sans Serif"});
    add({u"TakaoPGothic"}, {u"MS UI Gothic", u"MS PGothic", u"Arial Unicode MS"});
    add({u"Norasi"}, {u"Georgia"});
    add({u"FreeSans"}, {u"Helvetica"});
    add({u"DejaVu Serif"}, {u"New York"});
    add({u"Kalimati"}, {u"Tahoma"});
    add({u"DejaVu Sans Mono"}, {u"Verdana"});
    add({u"Rekha"}, {u"Impact"});
    add({u"KacstArt"}, {u"Arabic Transparent"});
    add({u"FreeSerif Italic"}, {u"Cambria Math"});
    add({u"Liberation Sans"}, {u"Calibri"});
    add({u"MSungGB18030C-Medium"}, {u"Microsoft YaHei"});
  } else {
    // TakaoPGothic is a name to be replaced here, whereas on Linux it is the replacement for MS
    // PGothic and others.
    add({u"Arial"}, {u"Arabic Transparent", u"Arial Baltic", u"Arial CE", u"Arial Cyr", u"Arial Greek", u"Arial TUR",
                     u"TakaoPGothic", u"Univers", u"Helvetica"});
    add({u"Courier New"}, {u"Courier New Baltic", u"Courier New CE", u"Courier New Cyr", u"Courier New Greek",
                           u"Courier New TUR", u"Courier"});
    add({u"Times New Roman"}, {u"Times", u"Times New Roman Baltic", u"Times New Roman CE", u"Times New Roman Cyr",
                               u"Times New Roman Greek", u"Times New Roman TUR"});
    // The family can be named in Latin or in Chinese letters, so both spellings need an entry of
    // their own.
    add({u"FangSong"}, {u"FangSong_GB2312", u"仿宋_GB2312"});
    add({u"KaiTi"}, {u"KaiTi_GB2312", u"楷体_GB2312"});
    add({u"Tahoma"}, {u"MS Shell Dlg 2", u"Tahoma Armenian"});
    add({u"David"}, {u"David Transparent"});
    add({u"Miriam Fixed"}, {u"Fixed Miriam Transparent"});
    add({u"Miriam"}, {u"Miriam Transparent"});
    add({u"Microsoft Sans Serif"}, {u"MS Shell Dlg"});
    add({u"Rod"}, {u"Rod Transparent"});
  }
}

void FontFallbackTable::AddFallbacks(std::u16string_view name, const Names& families) {
  // Returning before the subscript below matters, since that would create an empty entry. Thus a
  // list that Fallbacks returns has at least one family.
  if (families.empty()) return;
  Names& stored = lists_[FoldFamilyName(name)];
  if (stored.empty()) {
    // The first list for a name is copied as it is; the duplicate check applies to later additions
    // only.
    stored = families;
    return;
  }
  for (const std::u16string& family : families) {
    // Additions go behind what is stored and cannot outrank it. If the list is Garuda, FreeSans,
    // Liberation Sans, DejaVu Sans, adding FreeSans and Norasi appends just Norasi. Names are
    // compared as spelled here, without folding.
    if (std::find(stored.begin(), stored.end(), family) == stored.end()) stored.push_back(family);
  }
}

const Names* FontFallbackTable::Fallbacks(std::u16string_view name) const {
  const auto it = lists_.find(FoldFamilyName(name));
  // The pointer stays valid when other names are added, because unordered_map does not move its
  // elements on a rehash. A later AddFallbacks for the same name changes the list behind it.
  return it == lists_.end() ? nullptr : &it->second;
}

std::shared_ptr<FontFace> FontFallbackTable::FindFace(std::u16string_view name, int32_t style,
                                                      FontManager& manager) const {
  const Names* families = Fallbacks(name);
  if (families == nullptr) return nullptr;
  for (const std::u16string& family : *families) {
    // The requested style goes along with each family. A fallback's own entry in this table is not
    // followed here, so two names that point at each other cannot cause a loop.
    if (auto face = manager.FindFace(family, style)) return face;
  }
  return nullptr;
}

// Returns a reference to a static list, so the result can be kept but is shared by all callers.
// Every list ends with Arial Unicode MS as the last resort, which a new list should keep.
const Names& FontFamilyLists::CandidateFamilies(const FontFace* referenceFace, int32_t c) {
  static const Names latin = {u"Calibri", u"Arial Unicode MS"};
  static const Names symbols = {u"Segoe UI Symbol", u"Arial Unicode MS"};
  static const Names general = {u"Arial", u"Cambria Math", u"MS UI Gothic", u"Arial Unicode MS"};
  static const Names eastAsianMath = {u"Cambria Math", u"MS Mincho",          u"PMingLiU",        u"SimSun",
                                      u"Microsoft JhengHei", u"Batang", u"Arial Unicode MS"};
  static const Names eastAsian = {u"MS Mincho", u"PMingLiU", u"SimSun", u"Microsoft JhengHei",
                                  u"DotumChe",  u"Arial Unicode MS"};
  static const Names tamil = {u"Vijaya", u"Arial Unicode MS"};
  static const Names telugu = {u"Vani", u"Arial Unicode MS"};
  static const Names malayalam = {u"Kartika", u"Nirmala UI", u"Aparajita", u"Mangal", u"Utsaah", u"Arial Unicode MS"};
  static const Names thai = {u"Angsana New", u"Leelawadee", u"Arial Unicode MS"};
  static const Names arabic = {u"Arial", u"Courier New", u"Simplified Arabic Fixed", u"DejaVu Sans Mono",
                               u"Arial Unicode MS"};
  static const Names yi = {u"Microsoft Yi Baiti", u"Arial Unicode MS"};
  static const Names mongolian = {u"Mongolian Baiti", u"Arial Unicode MS"};
  static const Names myanmar = {u"Myanmar Text", u"Arial Unicode MS"};
  static const Names tibetan = {u"Microsoft Himalaya", u"Arial Unicode MS"};
  static const Names khmer = {u"Khmer UI", u"MoolBoran", u"DaunPenh", u"Arial Unicode MS"};
  static const Names bengali = {u"Vrinda", u"ShonarBangla", u"Nirmala UI", u"Arial Unicode MS"};
  static const Names lao = {u"Lao UI", u"DokChampa", u"Arial Unicode MS"};
  static const Names privateUse = {u"EUDC", u"Arial Unicode MS"};
  static const Names rest = {u"Arial Unicode MS"};
  const auto in = [c](int32_t first, int32_t last) { return c >= first && c <= last; };
  if (c < 0x100) return latin;
  // The tests run from special to general and their order matters: these ranges lie inside 0x2000
  // to 0x2C7F of the next line. 0x2603 gives the symbol list, while 0x2200 passes on to the
  // general one.
  if (in(0x2600, 0x27BF) || in(0x2800, 0x28FF) || in(0x2B00, 0x2C5F)) return symbols;
  if (in(0x2000, 0x2C7F)) return general;
  // The only place where the reference face counts: if its family is in the East Asian set, the
  // list that starts with Cambria Math is used. A null face takes the other list.
  if (IsEastAsian(c)) return InEastAsianFamilies(referenceFace) ? eastAsianMath : eastAsian;
  if (in(0x0B80, 0x0BFF)) return tamil;
  if (in(0x0C00, 0x0C7F)) return telugu;
  if (in(0x0D00, 0x0D7F)) return malayalam;
  if (in(0x0E00, 0x0E7F)) return thai;
  if (in(0x0600, 0x06FF) || in(0xFB50, 0xFDFF) || in(0xFE70, 0xFEFF)) return arabic;
  if (in(0xA000, 0xA4CF)) return yi;
  if (in(0x1800, 0x18FF)) return mongolian;
  if (in(0x1000, 0x109F)) return myanmar;
  if (in(0x0F00, 0x0FFF)) return tibetan;
  if (in(0x1780, 0x17FF)) return khmer;
  if (in(0x0980, 0x09FF)) return bengali;
  if (in(0x0E80, 0x0EFF)) return lao;
  // The two supplementary ranges end at FFFD because the last two codes of a plane are
  // noncharacters; 0xFFFFE falls through to the final list.
  if (in(0xE000, 0xF8FF) || in(0xF0000, 0xFFFFD) || in(0x100000, 0x10FFFD)) return privateUse;
  return rest;
}

std::shared_ptr<FontFace> FontFamilyLists::FindFaceForChar(const FontFace* referenceFace, int32_t code,
                                                          bool useAlternates,
                                                          std::u16string_view preferredFamily) const {
  // The candidates are copied since the script list is shared and must not receive the caller's
  // preferred family, which is tried ahead of it.
  Names candidates;
  if (!preferredFamily.empty()) candidates.emplace_back(preferredFamily);
  const Names& script = CandidateFamilies(referenceFace, code);
  candidates.insert(candidates.end(), script.begin(), script.end());
  for (const std::u16string& candidate : candidates) {
    // Style 0 is requested for each candidate whatever the style of the reference face, and a
    // family that is not found is skipped.
    auto face = owner_.FindFace(candidate, 0);
    if (!face) continue;
    // With alternates, a face lacking U+2003 can still pass through its ordinary space, as the
    // space mapper leads 0x2003 to 0x20. Without them the face must list the code itself.
    const bool has = useAlternates ? face->CharacterMap().GetGlyph(code) != nullptr : MapsDirectly(*face, code);
    if (has) return face;
  }
  return nullptr;
}

}  // namespace nelto::fonts
