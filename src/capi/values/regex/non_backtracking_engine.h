// The engine of the non-backtracking option: one RE2 program, whose searches
// take time linear in the input whatever the pattern.
//
// Every UTF-16 unit of the input becomes one character for RE2 (a surrogate
// half is encoded on its own, three bytes as if it were a code point), so a
// character above U+FFFF is two characters to the pattern exactly as it is to
// the backtracking engine: "." takes one half, a search may start inside a
// pair, and positions map back unit for unit.
//
// "$" outside multi-line and "\Z" also match before a line feed that ends the
// text, which RE2 has no assertion for: the text then carries every other
// line feed as U+10FFFF (no unit encodes to it) and the pattern matches that
// wherever it matches a line feed, so that RE2's multi-line "$" finds only the
// final one.
//
// RE2's "\b" and "\B" look at the bytes beside a position and know only ASCII
// word characters. For a pattern with them, each unit but a line feed is
// wrapped in the text between two "_" when it is a word character and two
// U+0001 when not, and each atom of the pattern matches either wrapping of
// what it matched (or the bare line feed): the bytes beside every unit
// boundary then tell RE2 what the dialect's word characters would. Such a
// search is anchored and skips whole units itself. On ASCII units RE2's word
// characters are the dialect's, and a unit of two or three bytes is none to
// RE2: a text without a word character beyond ASCII is not wrapped at all and
// runs the pattern with RE2's own "\b" (for "\B" only a text of one byte
// per unit: "\B" holds between the bytes of a longer one, where an empty
// match could be reported).
//
// A pattern RE2 reads as one string of printable ASCII is found by a scan of
// the units themselves: no text is made for RE2.
//
// A search of a wrapped text finds its match span with RE2's automata alone
// and runs the submatch engine only over that span: the anchored program's
// automaton gives where the match ends (it reads whole units from the start,
// so no match can begin inside one), then the program without the skip
// prefix, anchored at that end, is run backwards by RE2 from there: read from
// a unit boundary backwards the bytes fall into whole units again, and the
// leftmost start it finds is the one the lazy prefix stops at (see Search).
//
// A class RE2 cannot say as one (a subtraction, or the complement of a union
// holding "\W", "\S" or a property caseless matching must leave alone) is
// written out as the units it matches. Refused when the expression is built:
// back-references, look-around, atomic groups, conditionals, and "^" or "$"
// in multi-line together with "$" outside it or "\Z". The difference left
// from the backtracking engine: a repeated group that can match empty reports
// its last non-empty turn where the backtracking engine reports a final empty
// one (the match itself is the same).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "capi/values/regex/regex_pattern.h"

namespace re2 {
class RE2;
}

namespace nelto::regex {

// The visible part of one input as the engine reads it, made once for a
// search sequence and shared by its matches.
struct NonBacktrackingText {
  // The units of [begin, end), each encoded on its own.
  std::string bytes;
  // The byte offset of each unit of [begin, end], the end included; empty
  // when every unit is one byte (ASCII without the marks above), each
  // unit's offset then being its own position.
  std::vector<uint32_t> offsets;
  int32_t begin = 0;
  int32_t end = 0;
  // Whether each unit is wrapped for "\b" (see above).
  bool wrapped = false;
  // The input itself, and no bytes, when the engine reads its units (a
  // pattern of one literal string, see NonBacktrackingEngine::literal_).
  std::shared_ptr<const std::u16string> units;
  // When the first search of the sequence began.
  std::chrono::steady_clock::time_point began;

  // The unit at a byte offset that starts one, no earlier than unit from;
  // and the offset of a unit.
  int32_t UnitAt(size_t byteOffset, int32_t from) const;
  size_t OffsetOf(int32_t unit) const {
    const auto k = static_cast<size_t>(unit - begin);
    return offsets.empty() ? k : offsets[k];
  }
};

class NonBacktrackingEngine {
 public:
  // Throws NotSupportedException ("NotSupported_NonBacktrackingConflictingExpression"
  // or "NotSupported_NonBacktrackingUnsafeSize").
  NonBacktrackingEngine(const TranslatedPattern& pattern, int32_t options);
  ~NonBacktrackingEngine();
  NonBacktrackingEngine(const NonBacktrackingEngine&) = delete;
  NonBacktrackingEngine& operator=(const NonBacktrackingEngine&) = delete;

  // The visible part [begin, end) of input, for every search of one sequence.
  std::shared_ptr<const NonBacktrackingText> Encode(std::shared_ptr<const std::u16string> input, int32_t begin,
                                                    int32_t end) const;

  struct Span {
    int32_t index = -1;  // -1: the group took no part
    int32_t length = 0;
  };
  // The leftmost-first match from unit start (in [begin, end]): the whole
  // match then each group in pattern order, as units of the input. Empty
  // when there is none. Without groups, only the whole match is found.
  std::vector<Span> Search(const NonBacktrackingText& text, int32_t start, bool groups = true) const;

  // The longest Search from start can take, by RE2's linear bound: each byte
  // of the text costs at most one step per instruction of the program.
  std::chrono::nanoseconds LongestSearch(const NonBacktrackingText& text, int32_t start) const;

 private:
  // The pattern as RE2 reads it; for "\b", anchored over wrapped units with
  // the match as group 1.
  std::unique_ptr<re2::RE2> program_;
  // For "\b" only, each null when RE2 did not take it (the searches then run
  // program_ alone, as they always could): the pattern over units left as
  // they are, with RE2's own "\b"; and the pattern over wrapped units
  // anchored at the text's end, or before the one byte that ends the text
  // (the first byte after the match). Each is compiled when a text first
  // needs it (Encode), which keeps building the expression as quick as with
  // program_ alone; the time that takes is no part of a search's time-out.
  std::string nativeProgram_;
  std::string spanAtEndProgram_;
  std::string spanBeforeByteProgram_;
  int32_t options_ = 0;
  mutable std::once_flag nativeOnce_;
  mutable std::once_flag spansOnce_;
  mutable std::unique_ptr<re2::RE2> native_;
  mutable std::unique_ptr<re2::RE2> spanAtEnd_;
  mutable std::unique_ptr<re2::RE2> spanBeforeByte_;
  // Whether native_ also serves texts with units beyond ASCII (none a word
  // character); else only texts of one byte per unit.
  bool plainBeyondAscii_ = false;
  // Compile native_, or spanAtEnd_ and spanBeforeByte_, once; the time spent
  // here (compiling or waiting for another thread that does).
  std::chrono::steady_clock::duration CompileNative() const;
  std::chrono::steady_clock::duration CompileSpans() const;
  // A pattern that RE2 reads as one string of printable ASCII and nothing
  // else matches exactly where the units hold that string: found by a scan
  // of the units, as RE2 finds a literal with memchr, with no text made for
  // RE2. Else empty.
  std::u16string literal_;
  int groups_ = 0;
  // Whether the text tells its final line feed from the others.
  bool lineFeeds_ = false;
  // Whether the text wraps each unit for "\b" (see above).
  bool wrap_ = false;
};

}  // namespace nelto::regex
