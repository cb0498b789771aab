// What cultures need beyond ICU's data: the three-letter Windows language
// names, the languages whose console text falls back to English, and the sort
// names of culture names ("de-DE_phoneb") against ICU's collation keywords.
#pragma once

#include <string>
#include <string_view>

namespace nelto {

// The three-letter Windows name of a culture name ("en-US" -> "ENU"), null when
// the table has none.
const char* WindowsLanguageNameOf(std::string_view cultureName);

// True for the languages whose script a console cannot show.
bool ConsoleFallsBackToEnglish(std::string_view language);

// ICU's collation keyword of a lower-cased sort name ("phoneb" -> "phonebook"), or null.
const char* CollationOfSortName(std::string_view sortName);

// The sort name of an ICU locale id carrying a collation keyword, or null.
const char* SortNameOfIcuLocale(std::string_view icuLocale);

}  // namespace nelto
