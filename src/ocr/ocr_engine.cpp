#include "ocr/ocr_engine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_answer_parser.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

namespace {

using Kind = OcrJsonValue::Kind;

std::u16string TextForm(const OcrJsonValue& value, const char* key) {
  switch (value.kind) {
    case Kind::String: return FromUtf8(value.text);
    case Kind::Float: return FromUtf8(value.text);
    case Kind::Integer: {
      char buffer[24];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.integer).ptr;
      return FromUtf8(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
    case Kind::Bool: return value.boolean ? u"True" : u"False";
    case Kind::Null: throw NullReferenceException(std::string("The answer's \"") + key + "\" is null.");
    default: throw InvalidCastException(std::string("The answer's \"") + key + "\" is not a text.");
  }
}

// A float must be written with a decimal point; an integer is a different type.
double FloatValue(const OcrJsonValue& value, const char* key) {
  if (value.kind != Kind::Float) throw InvalidCastException(std::string("The answer's \"") + key + "\" is not a float.");
  return value.number;
}

int32_t ToInt32(const OcrJsonValue& value) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  switch (value.kind) {
    case Kind::Null: return 0;
    case Kind::Bool: return value.boolean ? 1 : 0;
    case Kind::Integer:
      if (value.integer < kMin || value.integer > kMax) throw OverflowException("Value was either too large or too small for an Int32.");
      return static_cast<int32_t>(value.integer);
    case Kind::Float: {
      // Nearest integer, ties to even.
      const double rounded = std::nearbyint(value.number);
      if (!(rounded >= static_cast<double>(kMin) && rounded <= static_cast<double>(kMax)))
        throw OverflowException("Value was either too large or too small for an Int32.");
      return static_cast<int32_t>(rounded);
    }
    case Kind::String: {
      const auto parsed = OcrFileUtil::TryParseInt32(FromUtf8(value.text));
      if (!parsed) throw FormatException("Input string was not in a correct format.");
      return *parsed;
    }
    default: throw InvalidCastException("The answer's \"textAngle\" is not a number.");
  }
}

}  // namespace

OcrPageResult OcrEngine::Parse(const OcrJsonValue& answer) {
  if (answer.kind != Kind::Object) throw InvalidCastException("The answer is not an object.");
  OcrPageResult page;
  std::vector<OcrLine> lines;
  if (const OcrJsonValue* list = answer.Find("lines")) {
    if (list->kind != Kind::Array) throw InvalidCastException("The answer's \"lines\" is not an array.");
    for (const OcrJsonValue& element : list->items) {
      if (element.kind != Kind::Object) throw InvalidCastException("A line of the answer is not an object.");
      OcrLine line;
      if (const OcrJsonValue* box = element.Find("boundingBox")) {
        line.boundingBox = TextForm(*box, "boundingBox");
        line.hasBoundingBox = true;
      }
      if (const OcrJsonValue* words = element.Find("words")) {
        line.words = TextForm(*words, "words");
        line.hasWords = true;
      }
      if (const OcrJsonValue* score = element.Find("score")) line.score = FloatValue(*score, "score");
      lines.push_back(std::move(line));
    }
  }
  page.lines = std::move(lines);
  if (const OcrJsonValue* v = answer.Find("language")) page.language = TextForm(*v, "language");
  if (const OcrJsonValue* v = answer.Find("textAngle")) page.textAngle = ToInt32(*v);
  if (const OcrJsonValue* v = answer.Find("orientation")) page.orientation = TextForm(*v, "orientation");
  if (const OcrJsonValue* v = answer.Find("cost")) page.cost = FloatValue(*v, "cost");
  return page;
}

std::optional<OcrPageResult> OcrEngine::ParseAnswer(const char* answer) {
  if (!answer || *answer == '\0') return std::nullopt;
  const OcrJsonValue json = OcrAnswerParser::ParseJson(answer);
  if (json.kind != Kind::Object) return std::nullopt;
  return Parse(json);
}

std::shared_ptr<IOCRText> OcrEngine::ToOcrText(const OcrPageResult* page) {
  std::vector<OcrLine> placeholder;
  const std::vector<OcrLine>* lines = page ? &page->lines : nullptr;
  if (!lines || lines->empty()) {
    OcrLine line;
    line.boundingBox = u"0,0,200,30";
    line.hasBoundingBox = line.hasWords = true;
    placeholder.push_back(std::move(line));
    lines = &placeholder;
  }
  std::vector<std::shared_ptr<IOCRTextBlock>> blocks;
  blocks.reserve(lines->size());
  for (const OcrLine& line : *lines) {
    if (!line.hasBoundingBox) throw NullReferenceException("A line of the answer has no \"boundingBox\".");
    if (!line.hasWords) throw ArgumentNullException("s");
    Rectangle box{};
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (ParseBox(line.boundingBox, x, y, w, h)) box = Rectangle{x, y, w, h};
    std::u16string text = OcrFileUtil::DecodeBase64Text(line.words);
    blocks.push_back(std::make_shared<OcrTextBlock>(std::move(text), box, static_cast<float>(line.score)));
  }
  return std::make_shared<OcrText>(std::move(blocks));
}

}  // namespace nelto::ocr
