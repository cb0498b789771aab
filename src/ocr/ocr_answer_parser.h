// Reading the recogniser's JSON answer into a small value tree that keeps
// what the answer format depends on: a number written with a decimal point is
// a float, one without is a 64-bit integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelto::ocr {

struct OcrJsonMember;

struct OcrJsonValue {
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  int64_t integer = 0;
  double number = 0;
  std::string text;  // a string's UTF-8 bytes, or a float as written
  std::vector<OcrJsonValue> items;
  std::vector<OcrJsonMember> members;  // in document order

  // The last member of that name (a later duplicate wins), or null.
  const OcrJsonValue* Find(std::string_view key) const;
};

// A named member of an object; a struct rather than a std::pair so that the
// recursive type stays complete where the standard library needs it.
struct OcrJsonMember {
  std::string name;
  OcrJsonValue value;
};

class OcrAnswerParser {
 public:
  // Nesting deeper than this is refused: no answer of the format comes close,
  // and the tree's destruction recurses.
  static constexpr size_t kMaxDepth = 64;

  // Parses one JSON text; malformed JSON, an exponent without a decimal point
  // and integers beyond 64 bits fail with a FormatException.
  static OcrJsonValue ParseJson(std::string_view text);
};

}  // namespace nelto::ocr
