/*
 * Supplies the table of substitute family names and the folding that makes name lookups ignore
 * case. The table is built on first use from one of two row sets, picked by platform, and does not
 * change afterwards, so threads can read it without a lock. FontManager::FindFace consults it only
 * after the requested name itself has failed. Its keys are folded, so a lookup must pass its name
 * through FoldFamilyName first.
 */
#include "fonts/font_substitutions.h"

#include <initializer_list>

#include "foundation/platform_info.h"
#include "foundation/string_helper.h"

namespace nelto::fonts {

namespace {

// One substitute and the names it stands in for. BuildSubstitutions turns this round, giving each
// name its own map entry that leads to the target.
struct Row {
  const char16_t* target;
  std::initializer_list<const char16_t*> names;
};

bool OnLinux() { return PlatformInfo::GetKind() == PlatformKind::Linux; }

std::unordered_map<std::u16string, std::u16string> BuildSubstitutions() {
  // Here even common names such as Arial have a substitute, since it is used only when the family
  // itself is not found. "Arial CE" leads to Garuda with these rows and to Arial with the others.
  static const std::initializer_list<Row> linuxRows = {
      {u"Garuda",
       {u"Arial", u"Lucida Grande", u"Lucida Sans Unicode", u"Lucida Console", u"Trebuchet MS", u"Arial Baltic",
        u"Arial CE", u"Arial Cyr", u"Arial Greek", u"Arial TUR", u"Tahoma Armenian"}},
      {u"FreeSerif",
       {u"Charcoal", u"Times New Roman", u"Palatino Linotype", u"Times", u"Times New Roman Baltic",
        u"Times New Roman CE", u"Times New Roman Cyr", u"Times New Roman Greek", u"Times New Roman TUR",
        u"PMingLiU-ExtB"}},
      {u"FreeMono",
       {u"Courier New", u"Courier New Baltic", u"Courier New CE", u"Courier New Cyr", u"Courier New Greek",
        u"Courier New TUR", u"Courier"}},
      {u"DejaVu Sans", {u"Comic Sans MS", u"Microsoft Sans Serif"}},
      {u"TakaoPGothic", {u"MS UI Gothic", u"MS PGothic"}},
      {u"AR PL UMing CN",
       {u"Arial Unicode MS", u"宋体", u"SimSun", u"黑体", u"SimHei", u"新宋体", u"NSimSun", u"仿宋", u"FangSong",
        u"楷体", u"KaiTi"}},
      {u"AR PL UMing TW", {u"新细明体", u"PMingLiU", u"细明体", u"MingLiU", u"标楷体", u"DFKai-SB"}},
      {u"Norasi", {u"Georgia"}},
      {u"FreeSans", {u"Helvetica"}},
      {u"DejaVu Serif", {u"New York"}},
      {u"Kalimati", {u"Tahoma"}},
      {u"DejaVu Sans Mono", {u"Verdana"}},
      {u"Rekha", {u"Impact"}},
      {u"KacstArt", {u"Arabic Transparent"}},
      {u"FreeSerif Italic", {u"Cambria Math"}},
      {u"Liberation Sans", {u"Calibri"}},
  };
  // Used on every platform other than Linux, macOS included.
  static const std::initializer_list<Row> otherRows = {
      {u"Arial",
       {u"Arabic Transparent", u"Arial Baltic", u"Arial CE", u"Arial Cyr", u"Arial Greek", u"Arial TUR",
        u"TakaoPGothic", u"Helvetica"}},
      {u"Courier New",
       {u"Courier New Baltic", u"Courier New CE", u"Courier New Cyr", u"Courier New Greek", u"Courier New TUR",
        u"Courier"}},
      {u"Times New Roman",
       {u"Times", u"Times New Roman Baltic", u"Times New Roman CE", u"Times New Roman Cyr", u"Times New Roman Greek",
        u"Times New Roman TUR"}},
      {u"Tahoma", {u"MS Shell Dlg 2", u"Tahoma Armenian"}},
      {u"David", {u"David Transparent"}},
      {u"FangSong", {u"FangSong_GB2312"}},
      {u"Miriam Fixed", {u"Fixed Miriam Transparent"}},
      {u"KaiTi", {u"KaiTi_GB2312"}},
      {u"Miriam", {u"Miriam Transparent"}},
      {u"Microsoft Sans Serif", {u"MS Shell Dlg"}},
      {u"Rod", {u"Rod Transparent"}},
  };
  std::unordered_map<std::u16string, std::u16string> map;
  for (const Row& row : OnLinux() ? linuxRows : otherRows) {
    // Only the key is folded; the target keeps its spelling and FindFamily folds it when looking
    // it up. emplace keeps the first entry, so a name listed in two rows would go to the earlier
    // one.
    for (const char16_t* name : row.names) map.emplace(FoldFamilyName(name), row.target);
  }
  return map;
}

}  // namespace

// Folds one UTF-16 unit at a time, so the key is as long as the name. The font manager's indexes
// and caches use the same keys, so a change here affects all of them together.
std::u16string FoldFamilyName(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) c = StringHelper::FoldCase(c);
  return key;
}

const std::unordered_map<std::u16string, std::u16string>& FontSubstitutions() {
  static const auto map = BuildSubstitutions();
  return map;
}

}  // namespace nelto::fonts
