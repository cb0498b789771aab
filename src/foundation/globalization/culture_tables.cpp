/*
 * Answers four small lookups from constant tables, without asking ICU. The Windows names are found
 * by binary search, so that table must stay in ordinal key order; the console languages and sort
 * names are short and scanned from the front. The sort table serves both directions, from sort
 * name to collation keyword and back out of a locale id. Nothing here is written at run time, so
 * the lookups share no changing state, and the strings they return are literals that callers never
 * free.
 */
#include "foundation/globalization/culture_tables.h"

#include <algorithm>
#include <iterator>

namespace nelto {

namespace {

// Both members point at string literals. That lets a lookup hand out value, or key.data(), as a
// null-terminated C string that lives as long as the program; a key cut from a longer string would
// break this.
struct NamePair {
  std::string_view key;
  const char* value;
};

// Sorted by culture name (ordinal) for the binary search below.
constexpr NamePair kWindowsNames[] = {
    {"af", "AFK"},      {"af-ZA", "AFK"},   {"am", "AMH"},      {"am-ET", "AMH"},   {"ar", "ARA"},
    {"ar-AE", "ARU"},   {"ar-BH", "ARH"},   {"ar-DZ", "ARG"},   {"ar-EG", "ARE"},   {"ar-IQ", "ARI"},
    {"ar-JO", "ARJ"},   {"ar-KW", "ARK"},   {"ar-LB", "ARB"},   {"ar-LY", "ARL"},   {"ar-MA", "ARM"},
    {"ar-OM", "ARO"},   {"ar-QA", "ARQ"},   {"ar-SA", "ARA"},   {"ar-SY", "ARS"},   {"ar-TN", "ART"},
    {"ar-YE", "ARY"},   {"az", "AZE"},      {"be", "BEL"},      {"be-BY", "BEL"},   {"bg", "BGR"},
    {"bg-BG", "BGR"},   {"bn", "BNG"},      {"bn-IN", "BNG"},   {"bs", "BSB"},      {"ca", "CAT"},
    {"ca-ES", "CAT"},   {"cs", "CSY"},      {"cs-CZ", "CSY"},   {"cy", "CYM"},      {"cy-GB", "CYM"},
    {"da", "DAN"},      {"da-DK", "DAN"},   {"de", "DEU"},      {"de-AT", "DEA"},   {"de-CH", "DES"},
    {"de-DE", "DEU"},   {"de-LI", "DEC"},   {"de-LU", "DEL"},   {"el", "ELL"},      {"el-GR", "ELL"},
    {"en", "ENU"},      {"en-AU", "ENA"},   {"en-BZ", "ENL"},   {"en-CA", "ENC"},   {"en-GB", "ENG"},
    {"en-IE", "ENI"},   {"en-IN", "ENN"},   {"en-JM", "ENJ"},   {"en-MY", "ENM"},   {"en-NZ", "ENZ"},
    {"en-PH", "ENP"},   {"en-SG", "ENE"},   {"en-TT", "ENT"},   {"en-US", "ENU"},   {"en-ZA", "ENS"},
    {"en-ZW", "ENW"},   {"es", "ESP"},      {"es-AR", "ESS"},   {"es-BO", "ESB"},   {"es-CL", "ESL"},
    {"es-CO", "ESO"},   {"es-CR", "ESC"},   {"es-DO", "ESD"},   {"es-EC", "ESF"},   {"es-ES", "ESN"},
    {"es-GT", "ESG"},   {"es-HN", "ESH"},   {"es-MX", "ESM"},   {"es-NI", "ESI"},   {"es-PA", "ESA"},
    {"es-PE", "ESR"},   {"es-PR", "ESU"},   {"es-PY", "ESZ"},   {"es-SV", "ESE"},   {"es-US", "EST"},
    {"es-UY", "ESY"},   {"es-VE", "ESV"},   {"et", "ETI"},      {"et-EE", "ETI"},   {"eu", "EUQ"},
    {"eu-ES", "EUQ"},   {"fa", "FAR"},      {"fa-IR", "FAR"},   {"fi", "FIN"},      {"fi-FI", "FIN"},
    {"fil", "FPO"},     {"fil-PH", "FPO"},  {"fo", "FOS"},      {"fo-FO", "FOS"},   {"fr", "FRA"},
    {"fr-BE", "FRB"},   {"fr-CA", "FRC"},   {"fr-CH", "FRS"},   {"fr-FR", "FRA"},   {"fr-LU", "FRL"},
    {"fr-MC", "FRM"},   {"ga", "IRE"},      {"ga-IE", "IRE"},   {"gl", "GLC"},      {"gl-ES", "GLC"},
    {"gu", "GUJ"},      {"gu-IN", "GUJ"},   {"he", "HEB"},      {"he-IL", "HEB"},   {"hi", "HIN"},
    {"hi-IN", "HIN"},   {"hr", "HRV"},      {"hr-HR", "HRV"},   {"hu", "HUN"},      {"hu-HU", "HUN"},
    {"hy", "HYE"},      {"hy-AM", "HYE"},   {"id", "IND"},      {"id-ID", "IND"},   {"is", "ISL"},
    {"is-IS", "ISL"},   {"it", "ITA"},      {"it-CH", "ITS"},   {"it-IT", "ITA"},   {"ja", "JPN"},
    {"ja-JP", "JPN"},   {"ka", "KAT"},      {"ka-GE", "KAT"},   {"kk", "KKZ"},      {"kk-KZ", "KKZ"},
    {"km", "KHM"},      {"km-KH", "KHM"},   {"kn", "KDI"},      {"kn-IN", "KDI"},   {"ko", "KOR"},
    {"ko-KR", "KOR"},   {"lo", "LAO"},      {"lo-LA", "LAO"},   {"lt", "LTH"},      {"lt-LT", "LTH"},
    {"lv", "LVI"},      {"lv-LV", "LVI"},   {"mk", "MKI"},      {"mk-MK", "MKI"},   {"ml", "MYM"},
    {"ml-IN", "MYM"},   {"mn", "MNN"},      {"mr", "MAR"},      {"mr-IN", "MAR"},   {"ms", "MSL"},
    {"ms-MY", "MSL"},   {"mt", "MLT"},      {"mt-MT", "MLT"},   {"nb", "NOR"},      {"nb-NO", "NOR"},
    {"ne", "NEP"},      {"ne-NP", "NEP"},   {"nl", "NLD"},      {"nl-BE", "NLB"},   {"nl-NL", "NLD"},
    {"nn", "NON"},      {"nn-NO", "NON"},   {"pa", "PAN"},      {"pl", "PLK"},      {"pl-PL", "PLK"},
    {"pt", "PTB"},      {"pt-BR", "PTB"},   {"pt-PT", "PTG"},   {"ro", "ROM"},      {"ro-RO", "ROM"},
    {"ru", "RUS"},      {"ru-RU", "RUS"},   {"si", "SIN"},      {"si-LK", "SIN"},   {"sk", "SKY"},
    {"sk-SK", "SKY"},   {"sl", "SLV"},      {"sl-SI", "SLV"},   {"sq", "SQI"},      {"sq-AL", "SQI"},
    {"sr", "SRM"},      {"sv", "SVE"},      {"sv-FI", "SVF"},   {"sv-SE", "SVE"},   {"sw", "SWK"},
    {"sw-KE", "SWK"},   {"ta", "TAI"},      {"ta-IN", "TAI"},   {"te", "TEL"},      {"te-IN", "TEL"},
    {"th", "THA"},      {"th-TH", "THA"},   {"tr", "TRK"},      {"tr-TR", "TRK"},   {"uk", "UKR"},
    {"uk-UA", "UKR"},   {"ur", "URD"},      {"ur-PK", "URD"},   {"uz", "UZB"},      {"vi", "VIT"},
    {"vi-VN", "VIT"},   {"zh", "CHS"},      {"zh-CHS", "CHS"},  {"zh-CHT", "CHT"},  {"zh-CN", "CHS"},
    {"zh-HK", "ZHH"},   {"zh-Hans", "CHS"}, {"zh-Hant", "CHT"}, {"zh-MO", "ZHM"},   {"zh-SG", "ZHI"},
    {"zh-TW", "CHT"},
};

// Languages written in scripts a console cannot show.
constexpr std::string_view kEnglishConsoleLanguages[] = {
    "am", "ar", "as", "bn", "bo", "dv", "fa", "gu", "he", "hi", "km", "kn", "ks", "ml",
    "mr", "ne", "or", "pa", "ps", "sd", "si", "syr", "ta", "te", "th", "ti", "ug", "ur", "yi",
};

// The order matters for the way back: "technl" and "modern" both map to "standard", and
// SortNameOfIcuLocale takes the first match, so "standard" gives "technl". A new row whose keyword
// is already present must go after the row that should win.
constexpr NamePair kSortNames[] = {
    {"phoneb", "phonebook"}, {"pronun", "zhuyin"}, {"radstr", "unihan"}, {"stroke", "stroke"},
    {"tradnl", "traditional"}, {"technl", "standard"}, {"modern", "standard"},
};

}  // namespace

// The match is exact and respects case: "en-US" gives "ENU", but "en-us" gives null. There is no
// step from an unlisted region to its language, so a caller that wants one must ask again with the
// shorter name.
const char* WindowsLanguageNameOf(std::string_view cultureName) {
  const auto* end = std::end(kWindowsNames);
  const auto* it = std::lower_bound(std::begin(kWindowsNames), end, cultureName,
                                    [](const NamePair& p, std::string_view key) { return p.key < key; });
  // lower_bound stops at the first key not less than the name, which may be a different key or the
  // end. "de-BE" lands on "de-CH", and only the equality test turns that into null.
  return it != end && it->key == cultureName ? it->value : nullptr;
}

// Expects the bare language code: "ar" is found, while "ar-SA" is not and gives false.
bool ConsoleFallsBackToEnglish(std::string_view language) {
  return std::find(std::begin(kEnglishConsoleLanguages), std::end(kEnglishConsoleLanguages), language) !=
         std::end(kEnglishConsoleLanguages);
}

const char* CollationOfSortName(std::string_view sortName) {
  for (const auto& p : kSortNames)
    if (p.key == sortName) return p.value;
  return nullptr;
}

const char* SortNameOfIcuLocale(std::string_view icuLocale) {
  const size_t at = icuLocale.find("collation=");
  if (at == std::string_view::npos) return nullptr;
  // Skips the ten characters of "collation=". For "de_DE@collation=phonebook" the match is at 6,
  // so the keyword starts at 16.
  std::string_view keyword = icuLocale.substr(at + 10);
  // Further keywords may follow after ';', so the value is cut there. When no delimiter follows,
  // find_first_of gives npos and the whole rest is kept.
  keyword = keyword.substr(0, keyword.find_first_of(";@"));
  for (const auto& p : kSortNames)
    if (keyword == p.value) return p.key.data();
  // A collation without a row in the table gives null, the same answer as a locale with no
  // collation keyword.
  return nullptr;
}

}  // namespace nelto
