/*
 * Answers which row describes an extra code page, asked by number or by name, from one constant
 * table. A lookup by number is a binary search, so the rows must stay in ascending order of code
 * page. A lookup by name first tries the short list of shared names, which leads back to the
 * search by number, and then scans the rows in order. The lookups return pointers into the table
 * itself, which the encodings keep. Nothing here changes at run time, so concurrent lookups need
 * no lock.
 */
#include "foundation/text/encoding/code_page_table.h"

#include <algorithm>

namespace nelto::encoding {
namespace {

using enum CodePageShape;
using enum CodePageSource;

// Code page, web, body and header names, English name, family code page,
// shape, source, converter (an ICU canonical name: never an alias, which ICU
// may resolve to another table), best fit, bytes per unit, further names,
// IBM's order of three controls.
constexpr CodePageRow kRows[] = {
    {37, "ibm037", "ibm037", "ibm037", "IBM EBCDIC (US-Canada)", 1252, SingleByte, Icu, "ibm-37_P100-1995", false, 1, "cp037 csibm037 ebcdic-cp-ca ebcdic-cp-nl ebcdic-cp-us ebcdic-cp-wt", false},
    {437, "ibm437", "ibm437", "ibm437", "OEM United States", 1252, SingleByte, Icu, "ibm-437_P100-1995", false, 1, "437 cp437 cspc8codepage437", true},
    {500, "ibm500", "ibm500", "ibm500", "IBM EBCDIC (International)", 1252, SingleByte, Icu, "ibm-500_P100-1995", false, 1, "cp500 csibm500 ebcdic-cp-be ebcdic-cp-ch", false},
    {708, "asmo-708", "asmo-708", "asmo-708", "Arabic (ASMO 708)", 1256, SingleByte, Icu, "ibm-1089_P100-1995", false, 1, "", false},
    {720, "dos-720", "dos-720", "dos-720", "Arabic (DOS)", 1256, SingleByte, Icu, "ibm-720_P100-1997", false, 1, "", true},
    {737, "ibm737", "ibm737", "ibm737", "Greek (DOS)", 1253, SingleByte, Icu, "ibm-737_P100-1997", false, 1, "", true},
    {775, "ibm775", "ibm775", "ibm775", "Baltic (DOS)", 1257, SingleByte, Icu, "ibm-775_P100-1996", false, 1, "", true},
    {850, "ibm850", "ibm850", "ibm850", "Western European (DOS)", 1252, SingleByte, Icu, "ibm-850_P100-1995", false, 1, "cp850", true},
    {852, "ibm852", "ibm852", "ibm852", "Central European (DOS)", 1250, SingleByte, Icu, "ibm-852_P100-1995", false, 1, "cp852", true},
    {855, "ibm855", "ibm855", "ibm855", "OEM Cyrillic", 1252, SingleByte, Icu, "ibm-855_P100-1995", false, 1, "cp855", true},
    {857, "ibm857", "ibm857", "ibm857", "Turkish (DOS)", 1254, SingleByte, Icu, "ibm-857_P100-1995", false, 1, "cp857", true},
    {858, "ibm00858", "ibm00858", "ibm00858", "OEM Multilingual Latin I", 1252, SingleByte, Icu, "ibm-858_P100-1997", false, 1, "ccsid00858 cp00858 pc-multilingual-850+euro", true},
    {860, "ibm860", "ibm860", "ibm860", "Portuguese (DOS)", 1252, SingleByte, Icu, "ibm-860_P100-1995", false, 1, "cp860", true},
    {861, "ibm861", "ibm861", "ibm861", "Icelandic (DOS)", 1252, SingleByte, Icu, "ibm-861_P100-1995", false, 1, "cp861", true},
    {862, "dos-862", "dos-862", "dos-862", "Hebrew (DOS)", 1255, SingleByte, Icu, "ibm-862_P100-1995", false, 1, "cp862 ibm862", true},
    {863, "ibm863", "ibm863", "ibm863", "French Canadian (DOS)", 1252, SingleByte, Icu, "ibm-863_P100-1995", false, 1, "cp863", true},
    {864, "ibm864", "ibm864", "ibm864", "Arabic (864)", 1256, SingleByte, Icu, "ibm-864_X110-1999", false, 1, "cp864", true},
    {865, "ibm865", "ibm865", "ibm865", "Nordic (DOS)", 1252, SingleByte, Icu, "ibm-865_P100-1995", false, 1, "cp865", true},
    {866, "cp866", "cp866", "cp866", "Cyrillic (DOS)", 1251, SingleByte, Icu, "ibm-866_P100-1995", false, 1, "ibm866", true},
    {869, "ibm869", "ibm869", "ibm869", "Greek, Modern (DOS)", 1253, SingleByte, Icu, "ibm-869_P100-1995", false, 1, "cp869 cp-gr", true},
    {870, "ibm870", "ibm870", "ibm870", "IBM EBCDIC (Multilingual Latin-2)", 1250, SingleByte, Icu, "ibm-870_P100-1995", false, 1, "cp870 csibm870 ebcdic-cp-roece ebcdic-cp-yu", false},
    {874, "windows-874", "windows-874", "windows-874", "Thai (Windows)", 874, SingleByte, Icu, "windows-874-2000", true, 1, "dos-874 tis-620", false},
    {875, "cp875", "cp875", "cp875", "IBM EBCDIC (Greek Modern)", 1253, SingleByte, Icu, "ibm-875_P100-1995", false, 1, "", false},
    {932, "shift_jis", "iso-2022-jp", "iso-2022-jp", "Japanese (Shift-JIS)", 932, DoubleByte, Icu, "ibm-943_P15A-2003", true, 2, "csshiftjis cswindows31j ms_kanji shift-jis sjis x-ms-cp932 x-sjis", true},
    {936, "gb2312", "gb2312", "gb2312", "Chinese Simplified (GB2312)", 936, DoubleByte, Icu, "windows-936-2000", true, 2, "chinese cn-gb csgb2312 csgb231280 csiso58gb231280 gb_2312-80 gbk iso-ir-58 x-gbk", false},
    {949, "ks_c_5601-1987", "ks_c_5601-1987", "ks_c_5601-1987", "Korean", 949, DoubleByte, Icu, "windows-949-2000", true, 2, "csksc56011987 iso-ir-149 korean ks_c_5601 ks_c_5601_1987 ks_c_5601-1989 ksc_5601 ksc5601", false},
    {950, "big5", "big5", "big5", "Chinese Traditional (Big5)", 950, DoubleByte, Icu, "windows-950-2000", true, 2, "cn-big5 csbig5 x-x-big5", false},
    {1026, "ibm1026", "ibm1026", "ibm1026", "IBM EBCDIC (Turkish Latin-5)", 1254, SingleByte, Icu, "ibm-1026_P100-1995", false, 1, "cp1026 csibm1026", false},
    {1047, "ibm01047", "ibm01047", "ibm01047", "IBM Latin-1", 1252, SingleByte, Icu, "ibm-1047_P100-1995", false, 1, "", false},
    {1140, "ibm01140", "ibm01140", "ibm01140", "IBM EBCDIC (US-Canada-Euro)", 1252, SingleByte, Icu, "ibm-1140_P100-1997", false, 1, "ccsid01140 cp01140", false},
    {1141, "ibm01141", "ibm01141", "ibm01141", "IBM EBCDIC (Germany-Euro)", 1252, SingleByte, Icu, "ibm-1141_P100-1997", false, 1, "ccsid01141 cp01141", false},
    {1142, "ibm01142", "ibm01142", "ibm01142", "IBM EBCDIC (Denmark-Norway-Euro)", 1252, SingleByte, Icu, "ibm-1142_P100-1997", false, 1, "ccsid01142 cp01142", false},
    {1143, "ibm01143", "ibm01143", "ibm01143", "IBM EBCDIC (Finland-Sweden-Euro)", 1252, SingleByte, Icu, "ibm-1143_P100-1997", false, 1, "ccsid01143 cp01143", false},
    {1144, "ibm01144", "ibm01144", "ibm01144", "IBM EBCDIC (Italy-Euro)", 1252, SingleByte, Icu, "ibm-1144_P100-1997", false, 1, "ccsid01144 cp01144", false},
    {1145, "ibm01145", "ibm01145", "ibm01145", "IBM EBCDIC (Spain-Euro)", 1252, SingleByte, Icu, "ibm-1145_P100-1997", false, 1, "ccsid01145 cp01145", false},
    {1146, "ibm01146", "ibm01146", "ibm01146", "IBM EBCDIC (UK-Euro)", 1252, SingleByte, Icu, "ibm-1146_P100-1997", false, 1, "ccsid01146 cp01146", false},
    {1147, "ibm01147", "ibm01147", "ibm01147", "IBM EBCDIC (France-Euro)", 1252, SingleByte, Icu, "ibm-1147_P100-1997", false, 1, "ccsid01147 cp01147", false},
    {1148, "ibm01148", "ibm01148", "ibm01148", "IBM EBCDIC (International-Euro)", 1252, SingleByte, Icu, "ibm-1148_P100-1997", false, 1, "ccsid01148 cp01148", false},
    {1149, "ibm01149", "ibm01149", "ibm01149", "IBM EBCDIC (Icelandic-Euro)", 1252, SingleByte, Icu, "ibm-1149_P100-1997", false, 1, "ccsid01149 cp01149", false},
    {1250, "windows-1250", "iso-8859-2", "windows-1250", "Central European (Windows)", 1250, SingleByte, Icu, "ibm-5346_P100-1998", true, 1, "x-cp1250", false},
    {1251, "windows-1251", "koi8-r", "windows-1251", "Cyrillic (Windows)", 1251, SingleByte, Icu, "ibm-5347_P100-1998", true, 1, "x-cp1251", false},
    {1252, "windows-1252", "iso-8859-1", "Windows-1252", "Western European (Windows)", 1252, SingleByte, Icu, "ibm-5348_P100-1997", true, 1, "x-ansi", false},
    {1253, "windows-1253", "iso-8859-7", "windows-1253", "Greek (Windows)", 1253, SingleByte, Icu, "ibm-5349_P100-1998", true, 1, "", false},
    {1254, "windows-1254", "iso-8859-9", "windows-1254", "Turkish (Windows)", 1254, SingleByte, Icu, "ibm-5350_P100-1998", true, 1, "", false},
    {1255, "windows-1255", "iso-8859-8", "windows-1255", "Hebrew (Windows)", 1255, SingleByte, Icu, "ibm-9447_P100-2002", true, 1, "", false},
    {1256, "windows-1256", "windows-1256", "windows-1256", "Arabic (Windows)", 1256, SingleByte, Icu, "ibm-9448_X100-2005", true, 1, "cp1256", false},
    {1257, "windows-1257", "iso-8859-4", "windows-1257", "Baltic (Windows)", 1257, SingleByte, Icu, "ibm-9449_P100-2002", true, 1, "", false},
    {1258, "windows-1258", "windows-1258", "windows-1258", "Vietnamese (Windows)", 1258, SingleByte, Icu, "ibm-5354_P100-1998", true, 1, "", false},
    {1361, "johab", "johab", "johab", "Korean (Johab)", 949, DoubleByte, Table, "", false, 2, "", false},
    {10000, "macintosh", "macintosh", "macintosh", "Western European (Mac)", 1252, SingleByte, Icu, "macos-0_2-10.2", false, 1, "csmacintosh mac x-mac-roman", false},
    {10001, "x-mac-japanese", "x-mac-japanese", "x-mac-japanese", "Japanese (Mac)", 932, DoubleByte, Table, "", false, 2, "", false},
    {10002, "x-mac-chinesetrad", "x-mac-chinesetrad", "x-mac-chinesetrad", "Chinese Traditional (Mac)", 950, DoubleByte, Table, "", false, 2, "", false},
    {10003, "x-mac-korean", "x-mac-korean", "x-mac-korean", "Korean (Mac)", 949, DoubleByte, Table, "", false, 2, "", false},
    {10004, "x-mac-arabic", "x-mac-arabic", "x-mac-arabic", "Arabic (Mac)", 1256, SingleByte, Table, "", false, 1, "", false},
    {10005, "x-mac-hebrew", "x-mac-hebrew", "x-mac-hebrew", "Hebrew (Mac)", 1255, SingleByte, Table, "", false, 1, "", false},
    {10006, "x-mac-greek", "x-mac-greek", "x-mac-greek", "Greek (Mac)", 1253, SingleByte, Icu, "macos-6_2-10.4", false, 1, "", false},
    {10007, "x-mac-cyrillic", "x-mac-cyrillic", "x-mac-cyrillic", "Cyrillic (Mac)", 1251, SingleByte, Icu, "macos-7_3-10.2", false, 1, "", false},
    {10008, "x-mac-chinesesimp", "x-mac-chinesesimp", "x-mac-chinesesimp", "Chinese Simplified (Mac)", 936, DoubleByte, Table, "", false, 2, "", false},
    {10010, "x-mac-romanian", "x-mac-romanian", "x-mac-romanian", "Romanian (Mac)", 1250, SingleByte, Table, "", false, 1, "", false},
    {10017, "x-mac-ukrainian", "x-mac-ukrainian", "x-mac-ukrainian", "Ukrainian (Mac)", 1251, SingleByte, Table, "", false, 1, "", false},
    {10021, "x-mac-thai", "x-mac-thai", "x-mac-thai", "Thai (Mac)", 874, SingleByte, Table, "", false, 1, "", false},
    {10029, "x-mac-ce", "x-mac-ce", "x-mac-ce", "Central European (Mac)", 1250, SingleByte, Icu, "macos-29-10.2", false, 1, "", false},
    {10079, "x-mac-icelandic", "x-mac-icelandic", "x-mac-icelandic", "Icelandic (Mac)", 1252, SingleByte, Table, "", false, 1, "", false},
    {10081, "x-mac-turkish", "x-mac-turkish", "x-mac-turkish", "Turkish (Mac)", 1254, SingleByte, Icu, "macos-35-10.2", false, 1, "", false},
    {10082, "x-mac-croatian", "x-mac-croatian", "x-mac-croatian", "Croatian (Mac)", 1250, SingleByte, Table, "", false, 1, "", false},
    {20000, "x-chinese-cns", "x-chinese-cns", "x-chinese-cns", "Chinese Traditional (CNS)", 950, DoubleByte, None, "", false, 2, "", false},
    {20001, "x-cp20001", "x-cp20001", "x-cp20001", "TCA Taiwan", 950, DoubleByte, None, "", false, 2, "", false},
    {20002, "x-chinese-eten", "x-chinese-eten", "x-chinese-eten", "Chinese Traditional (Eten)", 950, DoubleByte, None, "", false, 2, "", false},
    {20003, "x-cp20003", "x-cp20003", "x-cp20003", "IBM5550 Taiwan", 950, DoubleByte, None, "", false, 2, "", false},
    {20004, "x-cp20004", "x-cp20004", "x-cp20004", "TeleText Taiwan", 950, DoubleByte, None, "", false, 2, "", false},
    {20005, "x-cp20005", "x-cp20005", "x-cp20005", "Wang Taiwan", 950, DoubleByte, None, "", false, 2, "", false},
    {20105, "x-ia5", "x-ia5", "x-ia5", "Western European (IA5)", 1252, SingleByte, None, "", false, 1, "irv", false},
    {20106, "x-ia5-german", "x-ia5-german", "x-ia5-german", "German (IA5)", 1252, SingleByte, Table, "", false, 1, "din_66003 german", false},
    {20107, "x-ia5-swedish", "x-ia5-swedish", "x-ia5-swedish", "Swedish (IA5)", 1252, SingleByte, Table, "", false, 1, "sen_850200_b swedish", false},
    {20108, "x-ia5-norwegian", "x-ia5-norwegian", "x-ia5-norwegian", "Norwegian (IA5)", 1252, SingleByte, Table, "", false, 1, "norwegian ns_4551-1", false},
    {20261, "x-cp20261", "x-cp20261", "x-cp20261", "T.61", 1252, DoubleByte, Table, "", false, 2, "", false},
    {20269, "x-cp20269", "x-cp20269", "x-cp20269", "ISO-6937", 1252, DoubleByte, Table, "", false, 2, "", false},
    {20273, "ibm273", "ibm273", "ibm273", "IBM EBCDIC (Germany)", 1252, SingleByte, Icu, "ibm-273_P100-1995", false, 1, "cp273", false},
    {20277, "ibm277", "ibm277", "ibm277", "IBM EBCDIC (Denmark-Norway)", 1252, SingleByte, Icu, "ibm-277_P100-1995", false, 1, "ebcdic-cp-dk ebcdic-cp-no", false},
    {20278, "ibm278", "ibm278", "ibm278", "IBM EBCDIC (Finland-Sweden)", 1252, SingleByte, Icu, "ibm-278_P100-1995", false, 1, "cp278 ebcdic-cp-fi ebcdic-cp-se", false},
    {20280, "ibm280", "ibm280", "ibm280", "IBM EBCDIC (Italy)", 1252, SingleByte, Icu, "ibm-280_P100-1995", false, 1, "cp280 ebcdic-cp-it", false},
    {20284, "ibm284", "ibm284", "ibm284", "IBM EBCDIC (Spain)", 1252, SingleByte, Icu, "ibm-284_P100-1995", false, 1, "cp284 ebcdic-cp-es", false},
    {20285, "ibm285", "ibm285", "ibm285", "IBM EBCDIC (UK)", 1252, SingleByte, Icu, "ibm-285_P100-1995", false, 1, "cp285 ebcdic-cp-gb", false},
    {20290, "ibm290", "ibm290", "ibm290", "IBM EBCDIC (Japanese katakana)", 932, SingleByte, Icu, "ibm-290_P100-1995", false, 1, "cp290 ebcdic-jp-kana", false},
    {20297, "ibm297", "ibm297", "ibm297", "IBM EBCDIC (France)", 1252, SingleByte, Icu, "ibm-297_P100-1995", false, 1, "cp297 ebcdic-cp-fr", false},
    {20420, "ibm420", "ibm420", "ibm420", "IBM EBCDIC (Arabic)", 1256, SingleByte, Icu, "ibm-420_X120-1999", false, 1, "cp420 ebcdic-cp-ar1", false},
    {20423, "ibm423", "ibm423", "ibm423", "IBM EBCDIC (Greek)", 1253, SingleByte, Table, "", false, 1, "cp423 ebcdic-cp-gr", false},
    {20424, "ibm424", "ibm424", "ibm424", "IBM EBCDIC (Hebrew)", 1255, SingleByte, Icu, "ibm-424_P100-1995", false, 1, "cp424 ebcdic-cp-he", false},
    {20833, "x-ebcdic-koreanextended", "x-ebcdic-koreanextended", "x-ebcdic-koreanextended", "IBM EBCDIC (Korean Extended)", 949, SingleByte, None, "", false, 1, "", false},
    {20838, "ibm-thai", "ibm-thai", "ibm-thai", "IBM EBCDIC (Thai)", 874, SingleByte, Icu, "ibm-838_P100-1995", false, 1, "cp838", false},
    {20866, "koi8-r", "koi8-r", "koi8-r", "Cyrillic (KOI8-R)", 1251, SingleByte, Icu, "ibm-878_P100-1996", false, 1, "cskoi8r koi koi8 koi8r", false},
    {20871, "ibm871", "ibm871", "ibm871", "IBM EBCDIC (Icelandic)", 1252, SingleByte, Icu, "ibm-871_P100-1995", false, 1, "cp871 ebcdic-cp-is", false},
    {20880, "ibm880", "ibm880", "ibm880", "IBM EBCDIC (Cyrillic Russian)", 1251, SingleByte, Table, "", false, 1, "cp880 ebcdic-cyrillic", false},
    {20905, "ibm905", "ibm905", "ibm905", "IBM EBCDIC (Turkish)", 1254, SingleByte, Table, "", false, 1, "cp905 ebcdic-cp-tr", false},
    {20924, "ibm00924", "ibm00924", "ibm00924", "IBM Latin-1", 1252, SingleByte, None, "", false, 1, "ccsid00924 cp00924 ebcdic-latin9--euro", false},
    {20932, "euc-jp", "euc-jp", "euc-jp", "Japanese (JIS 0208-1990 and 0212-1990)", 932, DoubleByte, Icu, "euc-jp-2007", false, 3, "", false},
    {20936, "x-cp20936", "x-cp20936", "x-cp20936", "Chinese Simplified (GB2312-80)", 936, DoubleByte, Icu, "ibm-1383_P110-1999", false, 2, "", false},
    {20949, "x-cp20949", "x-cp20949", "x-cp20949", "Korean Wansung", 949, DoubleByte, Icu, "ibm-970_P110_P110-2006_U2", false, 2, "", false},
    {21025, "cp1025", "cp1025", "cp1025", "IBM EBCDIC (Cyrillic Serbian-Bulgarian)", 1251, SingleByte, Icu, "ibm-1025_P100-1995", false, 1, "", false},
    {21866, "koi8-u", "koi8-u", "koi8-u", "Cyrillic (KOI8-U)", 1251, SingleByte, Icu, "ibm-1168_P100-2002", false, 1, "koi8-ru", false},
    {28592, "iso-8859-2", "iso-8859-2", "iso-8859-2", "Central European (ISO)", 1250, SingleByte, Icu, "ibm-912_P100-1995", false, 1, "csisolatin2 iso_8859-2 iso_8859-2:1987 iso8859-2 iso-ir-101 l2 latin2", false},
    {28593, "iso-8859-3", "iso-8859-3", "iso-8859-3", "Latin 3 (ISO)", 1254, SingleByte, Icu, "ibm-913_P100-2000", false, 1, "csisolatin3 iso_8859-3 iso_8859-3:1988 iso-ir-109 l3 latin3", false},
    {28594, "iso-8859-4", "iso-8859-4", "iso-8859-4", "Baltic (ISO)", 1257, SingleByte, Icu, "ibm-914_P100-1995", false, 1, "csisolatin4 iso_8859-4 iso_8859-4:1988 iso-ir-110 l4 latin4", false},
    {28595, "iso-8859-5", "iso-8859-5", "iso-8859-5", "Cyrillic (ISO)", 1251, SingleByte, Icu, "ibm-915_P100-1995", false, 1, "csisolatincyrillic cyrillic iso_8859-5 iso_8859-5:1988 iso-ir-144", false},
    {28596, "iso-8859-6", "iso-8859-6", "iso-8859-6", "Arabic (ISO)", 1256, SingleByte, Icu, "ibm-1089_P100-1995", false, 1, "arabic csisolatinarabic ecma-114 iso_8859-6 iso_8859-6:1987 iso-ir-127", false},
    {28597, "iso-8859-7", "iso-8859-7", "iso-8859-7", "Greek (ISO)", 1253, SingleByte, Icu, "ibm-9005_X110-2007", false, 1, "csisolatingreek ecma-118 elot_928 greek greek8 iso_8859-7 iso_8859-7:1987 iso-ir-126", false},
    {28598, "iso-8859-8", "iso-8859-8", "iso-8859-8", "Hebrew (ISO-Visual)", 1255, SingleByte, Icu, "ibm-5012_P100-1999", false, 1, "csisolatinhebrew hebrew iso_8859-8 iso_8859-8:1988 iso-ir-138 visual", false},
    {28599, "iso-8859-9", "iso-8859-9", "iso-8859-9", "Turkish (ISO)", 1254, SingleByte, Icu, "ibm-920_P100-1995", false, 1, "csisolatin5 iso_8859-9 iso_8859-9:1989 iso-ir-148 l5 latin5", false},
    {28603, "iso-8859-13", "iso-8859-13", "iso-8859-13", "Estonian (ISO)", 1257, SingleByte, Icu, "ibm-921_P100-1995", false, 1, "", false},
    {28605, "iso-8859-15", "iso-8859-15", "iso-8859-15", "Latin 9 (ISO)", 1252, SingleByte, Icu, "ibm-923_P100-1998", false, 1, "csisolatin9 iso_8859-15 l9 latin9", false},
    {29001, "x-europa", "x-europa", "x-europa", "Europa", 1252, SingleByte, None, "", false, 1, "", false},
    {38598, "iso-8859-8-i", "iso-8859-8-i", "iso-8859-8-i", "Hebrew (ISO-Logical)", 1255, SingleByte, Icu, "ibm-5012_P100-1999", false, 1, "logical", false},
    {50220, "iso-2022-jp", "iso-2022-jp", "iso-2022-jp", "Japanese (JIS)", 932, Special, Iso2022Jp, "euc-jp-2007", true, 6, "", false},
    {50221, "csiso2022jp", "iso-2022-jp", "iso-2022-jp", "Japanese (JIS-Allow 1 byte Kana)", 932, Special, Iso2022Jp, "euc-jp-2007", true, 6, "", false},
    {50222, "iso-2022-jp", "iso-2022-jp", "iso-2022-jp", "Japanese (JIS-Allow 1 byte Kana - SO/SI)", 932, Special, Iso2022Jp, "euc-jp-2007", true, 6, "", false},
    {50225, "iso-2022-kr", "iso-2022-kr", "iso-2022-kr", "Korean (ISO)", 949, Special, Icu, "ISO_2022,locale=ko,version=1", false, 8, "csiso2022kr", false},
    {50227, "x-cp50227", "x-cp50227", "x-cp50227", "Chinese Simplified (ISO-2022)", 936, Special, Icu, "ISO_2022,locale=zh,version=0", false, 8, "", false},
    {51932, "euc-jp", "euc-jp", "iso-2022-jp", "Japanese (EUC)", 932, DoubleByte, Icu, "euc-jp-2007", false, 3, "cseucpkdfmtjapanese x-euc x-euc-jp", false},
    {51936, "euc-cn", "euc-cn", "euc-cn", "Chinese Simplified (EUC)", 936, DoubleByte, Icu, "ibm-1383_P110-1999", false, 2, "x-euc-cn", false},
    {51949, "euc-kr", "euc-kr", "iso-2022-kr", "Korean (EUC)", 949, DoubleByte, Icu, "ibm-970_P110_P110-2006_U2", false, 2, "cseuckr iso-2022-kr-8 iso-2022-kr-8bit", false},
    {52936, "hz-gb-2312", "hz-gb-2312", "hz-gb-2312", "Chinese Simplified (HZ)", 936, Special, Icu, "HZ", false, 4, "", false},
    {54936, "gb18030", "gb18030", "gb18030", "Chinese Simplified (GB18030)", 936, Special, Icu, "gb18030", false, 4, "", false},
    {57002, "x-iscii-de", "x-iscii-de", "x-iscii-de", "ISCII Devanagari", 57002, Special, Icu, "ISCII,version=0", false, 4, "", false},
    {57003, "x-iscii-be", "x-iscii-be", "x-iscii-be", "ISCII Bengali", 57002, Special, Icu, "ISCII,version=1", false, 4, "", false},
    {57004, "x-iscii-ta", "x-iscii-ta", "x-iscii-ta", "ISCII Tamil", 57002, Special, Icu, "ISCII,version=5", false, 4, "", false},
    {57005, "x-iscii-te", "x-iscii-te", "x-iscii-te", "ISCII Telugu", 57002, Special, Icu, "ISCII,version=6", false, 4, "", false},
    {57006, "x-iscii-as", "x-iscii-as", "x-iscii-as", "ISCII Assamese", 57002, Special, Icu, "ISCII,version=1", false, 4, "", false},
    {57007, "x-iscii-or", "x-iscii-or", "x-iscii-or", "ISCII Oriya", 57002, Special, Icu, "ISCII,version=4", false, 4, "", false},
    {57008, "x-iscii-ka", "x-iscii-ka", "x-iscii-ka", "ISCII Kannada", 57002, Special, Icu, "ISCII,version=7", false, 4, "", false},
    {57009, "x-iscii-ma", "x-iscii-ma", "x-iscii-ma", "ISCII Malayalam", 57002, Special, Icu, "ISCII,version=8", false, 4, "", false},
    {57010, "x-iscii-gu", "x-iscii-gu", "x-iscii-gu", "ISCII Gujarati", 57002, Special, Icu, "ISCII,version=3", false, 4, "", false},
    {57011, "x-iscii-pa", "x-iscii-pa", "x-iscii-pa", "ISCII Punjabi", 57002, Special, Icu, "ISCII,version=2", false, 4, "", false},
};

// Names that two rows share resolve to the one a caller asking by name means.
constexpr std::pair<std::string_view, int32_t> kSharedNames[] = {
    {"euc-jp", 51932},
    {"iso-2022-jp", 50220},
};

// Two names are equal when they have the same length and their bytes match after A to Z is folded
// to a to z. Punctuation is significant: "shift_jis" and "shift-jis" are different names here,
// which is why row 932 carries both, one as its web name and one as an alias. Bytes outside ASCII
// must match exactly, and nothing is trimmed, so a name with a blank before or after it matches no
// row.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  // Passing both end iterators makes the lengths part of the comparison: "cp85" and "cp850" are
  // unequal, and neither view is read past its end. With only b.begin() given, a longer a would
  // run off the end of b, which need not be followed by a terminator because it can be a slice of
  // an alias list.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The folding is spelled out instead of using std::tolower, whose result depends on the C
    // locale and which is undefined for negative char values. 'S' becomes 83 - 65 + 97 = 115, that
    // is 's', while digits, '-', '_' and ':' pass through. The arithmetic is done in int, hence
    // the cast back to char.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Both sides are folded, so the table's own spelling may use capitals as well, and the order
    // of the two arguments does not matter.
    return lower(x) == lower(y);
  });
}

// Walks a blank-separated list and compares whole items, so "latin" does not match the item
// "latin2". A plain substring search would accept such fragments. Since items end at a blank, a
// name that itself contains a blank can never match. The list is passed by value and shortened
// from the front as the walk goes on; only the local view moves, the table's text is neither
// copied nor changed.
bool ListHolds(std::string_view list, std::string_view name) {
  // Rows without further names have an empty list and skip the loop, giving false. The condition
  // also ends the walk if a list were to finish with a blank, since nothing is left after that
  // blank is removed.
  while (!list.empty()) {
    // Only the blank character separates items; a tab or a comma in a list would become part of a
    // name and make that name unreachable. For the last item, or a list with a single one such as
    // "cp850", find returns npos.
    const size_t blank = list.find(' ');
    // substr clamps its count to what is left, so npos simply selects the whole remainder and the
    // last item needs no case of its own. The comparison has to come before the test for npos
    // below, or the last name of each list would never be looked at.
    if (EqualsIgnoreAsciiCase(list.substr(0, blank), name)) return true;
    // The step below must not run for the last item: npos is the largest size_t, so blank + 1
    // would wrap to 0, remove nothing, and the loop would compare the same item forever.
    if (blank == std::string_view::npos) break;
    // Drops the item just compared together with its blank. Looking for "CP437" in "437 cp437
    // cspc8codepage437", the first item ends at blank = 3 and differs in length; removing 4
    // characters leaves "cp437 cspc8codepage437", whose first item matches on the next turn.
    list.remove_prefix(blank + 1);
  }
  // Reached with an empty list or after the last item differed; the caller then moves on to its
  // next row.
  return false;
}

}  // namespace

// The span views the static table, so it and pointers to its rows stay valid for the life of the
// process. Rows come in ascending order of code page and include those whose source is None, such
// as 20000. Code that lists encodings from it therefore has to ask the provider whether a page can
// actually be made.
std::span<const CodePageRow> CodePageRows() { return kRows; }

// Returns the row for exactly this number, or null. A row is not a promise that the encoding
// exists: 20000 has one, but its source is None, and the provider's cache turns that into a null
// encoding. The pointer refers to the table's own element, which matters because CodePageEncoding
// stores the address it is given and reads names and sizes through it later.
const CodePageRow* FindCodePageRow(int32_t codePage) {
  // Finds the first row whose number is not below codePage. This relies on the rows being sorted,
  // which nothing checks at compile time: a row added out of place could be missed here, or hide
  // others, while the scan by name still finds it. Numbers must also be unique, since only the
  // first of two equal ones would be returned.
  const auto* it = std::lower_bound(std::begin(kRows), std::end(kRows), codePage,
                                    [](const CodePageRow& row, int32_t cp) { return row.codePage < cp; });
  // lower_bound gives a position, not a match, so both tests are needed. For 1000 it stops at row
  // 1026, the numbers differ and the answer is null; 0 or a negative number stops at row 37 and
  // fails the same way. For 65001, above the last row's 57011, it returns the end, which must be
  // ruled out before it is dereferenced.
  return it != std::end(kRows) && it->codePage == codePage ? it : nullptr;
}

// Resolves a name in two stages, shared names first and then the rows in table order. Only web
// names and aliases count; body and header names are left out because they often belong to another
// page. "iso-8859-2" is the body name of 1250 but the web name of 28592, and it must find 28592.
// The provider calls this on each request by name and only then consults its cache, which is keyed
// by number, so different names of one page give the same encoding object.
const CodePageRow* FindCodePageRowByName(std::string_view name) {
  // An empty name is answered at once. It also keeps an accidental double blank in an alias list
  // harmless, since that would form an empty item which an empty name would equal.
  if (name.empty()) return nullptr;
  // This has to run before the scan. "euc-jp" is the web name of both 20932 and 51932, and the
  // scan would stop at 20932 because it comes first; the list sends the name to 51932. As a result
  // 20932, which has no aliases, can be reached by number only, and so can 50222, whose web name
  // leads to 50220.
  for (const auto& [shared, codePage] : kSharedNames) {
    // The result is returned even when it is null, with no fall back to the scan. Each number in
    // the shared list must therefore have a row of its own, or that name would stop resolving
    // although other rows carry it.
    if (EqualsIgnoreAsciiCase(shared, name)) return FindCodePageRow(codePage);
  }
  // The loop variable must remain a reference, because its address is returned: a copy would leave
  // the caller with a pointer to a destroyed local. The scan is linear, so a name that matches
  // nothing costs a walk through all rows and their alias lists.
  for (const CodePageRow& row : kRows) {
    // Within a row the web name is tried before the aliases, but the first row that matches in
    // either way wins, so an alias in an early row would hide an equal web name further down. A
    // new name that occurs in two rows needs an entry in the shared list unless the earlier row is
    // the wanted one. "SJIS" fails on the rows up to 875, differs from the web name "shift_jis" of
    // 932, and is then found among that row's aliases.
    if (EqualsIgnoreAsciiCase(row.webName, name) || ListHolds(row.aliases, name)) return &row;
  }
  // No row claims the name. "iso-8859-1" ends here, for example: it appears only as the body name
  // of 1252, which is not searched. ProvidedEncoding passes the null on as its own answer.
  return nullptr;
}

}  // namespace nelto::encoding
