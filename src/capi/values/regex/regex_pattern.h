// The pattern dialect hosts write, translated into what PCRE2 (16-bit units,
// no UTF) reads with the same meaning.
//
// What the translation changes:
//  - groups are numbered as the dialect numbers them: the unnamed groups
//    first, left to right, then the named ones in order of first appearance
//    (a name of digits is that number, a repeated name shares its number).
//    Every capturing group becomes a PCRE2 group named "gN" after its number N
//    (duplicate names allowed), so back-references and conditions by number or
//    name reach the same group;
//  - explicit capture (option 4, inline n) turns unnamed groups into
//    non-capturing ones, which PCRE2 cannot scope to a group;
//  - character-class subtraction "[base-[excluded]]" becomes a look-ahead
//    "(?:(?!excluded)base)", PCRE2 reading "-[" as a literal range;
//  - caseless matching under a Turkic culture puts i, I, U+0130 and U+0131
//    into the classes of that culture's casing, alone or as members of a
//    character class (ranges included);
//  - right to left (option 64), the pattern is written reversed, to run
//    forward over the reversed input: each sequence's items in reverse order,
//    alternatives in their order, the anchors of the two ends swapped and
//    look-aheads turned into look-behinds and back;
//  - "\w" and "\W" become the dialect's word class (letters, non-spacing
//    marks, decimal digits, connector punctuation) outside ECMAScript, where
//    PCRE2 10.42 reads every number and "_" only, and the word boundaries
//    "\b" and "\B" are drawn around that class; inside a class "\W" keeps
//    PCRE2's reading;
//  - comments "(?#...)" are dropped.
// Balancing groups "(?<a-b>...)" have no PCRE2 form and are refused.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/exception.h"

namespace nelto::regex {

enum Options : int32_t {
  kIgnoreCase = 1,
  kMultiline = 2,
  kExplicitCapture = 4,
  kCompiled = 8,
  kSingleline = 16,
  kIgnorePatternWhitespace = 32,
  kRightToLeft = 64,
  kEcmaScript = 256,
  kCultureInvariant = 512,
  kNonBacktracking = 1024,
};

// "MakeException, <pattern>, <offset>, <kind>".
class RegexParseException final : public ArgumentException {
 public:
  RegexParseException(std::u16string_view pattern, size_t offset, std::string_view kind);
};

struct TranslatedPattern {
  std::u16string pcre;
  // When pcre spells out the dialect's "\w" or "\b" (letters, non-spacing
  // marks, decimal digits and connectors, which PCRE2's Unicode classes do
  // not equal): the same program with PCRE2's own, which agrees with the
  // dialect's on every subject of ASCII units and runs faster. Else empty.
  std::u16string pcreAsciiWords;
  // The dialect's number of each PCRE2 group, index 0 being PCRE2's group 1.
  std::vector<int32_t> numberOfPcreGroup;
  // Every group number, ascending, 0 (the whole match) first.
  std::vector<int32_t> numbers;
  // The named groups (digit-only names are numbers and not listed).
  std::map<std::u16string, int32_t> names;
  // Constructs the non-backtracking engine cannot run, and a size estimate.
  bool needsBacktracking = false;
  uint64_t estimatedSize = 0;
};

// Throws RegexParseException for what the dialect refuses. cultureName is the
// culture of caseless matching ("" for the invariant one).
TranslatedPattern TranslatePattern(std::u16string_view pattern, int32_t options, std::string_view cultureName);

// Whether cultureName is Turkish or Azerbaijani, whose i has two cases.
bool IsTurkicCulture(std::string_view cultureName);

}  // namespace nelto::regex
