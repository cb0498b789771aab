#include "ocr/ocr_answer_parser.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "foundation/exception.h"

namespace nelto::ocr {

namespace {

class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  OcrJsonValue root;
  std::string failure;

  bool null() override { return Put(OcrJsonValue{}); }
  bool boolean(bool value) override {
    OcrJsonValue v;
    v.kind = OcrJsonValue::Kind::Bool;
    v.boolean = value;
    return Put(std::move(v));
  }
  bool number_integer(number_integer_t value) override {
    OcrJsonValue v;
    v.kind = OcrJsonValue::Kind::Integer;
    v.integer = value;
    return Put(std::move(v));
  }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return Fail("Value was either too large or too small for an Int64.");
    OcrJsonValue v;
    v.kind = OcrJsonValue::Kind::Integer;
    v.integer = static_cast<int64_t>(value);
    return Put(std::move(v));
  }
  bool number_float(number_float_t value, const string_t& raw) override {
    // The reader sees a float only where a decimal point stands: "1e5" and an
    // integer too long for 64 bits come here too, and are refused.
    if (raw.find('.') == string_t::npos) return Fail("Unexpected number: " + raw);
    OcrJsonValue v;
    v.kind = OcrJsonValue::Kind::Float;
    v.number = value;
    v.text = raw;
    return Put(std::move(v));
  }
  bool string(string_t& value) override {
    OcrJsonValue v;
    v.kind = OcrJsonValue::Kind::String;
    v.text = std::move(value);
    return Put(std::move(v));
  }
  bool binary(binary_t&) override { return Fail("Unexpected binary value."); }
  bool start_object(std::size_t) override { return Open(OcrJsonValue::Kind::Object); }
  bool key(string_t& value) override {
    pendingKey_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(OcrJsonValue::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return Fail(error.what());
  }

 private:
  bool Fail(std::string message) {
    failure = std::move(message);
    return false;
  }

  // Attaches a finished value to the open container (or makes it the root).
  // Returns the stored value.
  OcrJsonValue* Attach(OcrJsonValue value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    OcrJsonValue& parent = *stack_.back();
    if (parent.kind == OcrJsonValue::Kind::Array) {
      parent.items.push_back(std::move(value));
      return &parent.items.back();
    }
    parent.members.push_back(OcrJsonMember{std::move(pendingKey_), std::move(value)});
    return &parent.members.back().value;
  }
  bool Put(OcrJsonValue value) {
    Attach(std::move(value));
    return true;
  }
  bool Open(OcrJsonValue::Kind kind) {
    if (stack_.size() >= OcrAnswerParser::kMaxDepth) return Fail("The answer is nested too deeply.");
    OcrJsonValue v;
    v.kind = kind;
    // Pointers into the parent stay valid: a parent's vectors only grow after
    // this child is closed.
    stack_.push_back(Attach(std::move(v)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  std::vector<OcrJsonValue*> stack_;
  std::string pendingKey_;
};

}  // namespace

const OcrJsonValue* OcrJsonValue::Find(std::string_view key) const {
  const OcrJsonValue* found = nullptr;
  for (const auto& [name, value] : members)
    if (name == key) found = &value;
  return found;
}

OcrJsonValue OcrAnswerParser::ParseJson(std::string_view text) {
  TreeBuilder builder;
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok) throw FormatException(builder.failure.empty() ? "Invalid JSON." : builder.failure);
  return std::move(builder.root);
}

}  // namespace nelto::ocr
