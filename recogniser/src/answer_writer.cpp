/*
 * Builds the JSON text of an answer by appending to one string, without a JSON library.
 * writeAnswer fixes the order of the keys and hands numbers, strings and line texts to the helpers
 * above it. Numbers go through std::to_chars, so the locale cannot change the decimal point.
 */
#include "answer_writer.h"

#include <charconv>
#include <cmath>

namespace nelto::recogniser {

namespace {

// Even the longest 64-bit value takes 20 characters. to_chars writes no terminator, hence the
// append up to r.ptr.
void appendInt(std::string& out, long long value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

// JSON has no NaN or infinity, so these are written as 0.000000.
void appendFixed(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
  out.append(buf, r.ptr);
}

std::string base64Encode(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts keep bytes from 0x80 up from being sign-extended over their neighbours.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left over and padded to four characters: "A" (0x41) gives indices 16 and
  // 16, so "QQ==".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string writeAnswer(const Answer& answer) {
  std::string out = "{\"lines\":[";
  for (std::size_t i = 0; i < answer.lines.size(); ++i) {
    const AnswerLine& line = answer.lines[i];
    if (i > 0) out += ',';
    out += "{\"boundingBox\":\"";
    appendInt(out, line.x);
    out += ',';
    appendInt(out, line.y);
    out += ',';
    appendInt(out, line.width);
    out += ',';
    appendInt(out, line.height);
    out += "\",\"words\":\"";
    // The Base64 alphabet holds neither quotes nor backslashes, so the text needs no escaping
    // here.
    out += base64Encode(line.text);
    out += "\",\"score\":";
    appendFixed(out, line.score);
    out += '}';
  }
  out += "],\"language\":";
  appendJsonString(out, answer.language);
  out += ",\"textAngle\":";
  appendInt(out, answer.textAngle);
  out += ",\"orientation\":";
  appendJsonString(out, answer.orientation);
  out += ",\"cost\":";
  appendFixed(out, answer.cost);
  out += '}';
  return out;
}

}  // namespace nelto::recogniser
