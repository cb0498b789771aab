// A scriptable libnelto_ocrsystem.so for fault tests of the library: it
// answers what a script file says and records every call, so a test in another
// process (or the same one) can drive it through files alone. See README.md.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "decode_config.h"
#include "file_name_scramble.h"
#include "utf8_text.h"

namespace {

using nlohmann::json;
using namespace nelto::recogniser;

// At four bytes a pixel in RGBA, a picture right at this limit already needs a 640 MB buffer, so
// larger ones are turned away before anything is allocated.
constexpr std::int64_t kMaxPixels = 160'000'000;
// 16 MiB. readSmallFile answers nullopt for a longer script, and OcrDecode then treats it like an
// absent one, not as a script error.
constexpr std::streamsize kMaxScriptBytes = 16 << 20;

// The size is filled in only together with decodes, so a picture that fails at any stage reports 0
// by 0.
struct PngCheck {
  bool decodes = false;
  std::int64_t width = 0, height = 0;
};

// Decodes the whole picture, not only its header, so that a truncated file
// written by the library counts as not decoding.
PngCheck checkPng(const std::string& path) {
  PngCheck result;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  // Widening before the multiplication matters: 65536 by 65536 would wrap to 0 in 32 bits and pass
  // the limit. From here on every way out has to free the image, since the header read has
  // succeeded.
  if (static_cast<std::int64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return result;
  }
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGBA;
  std::string pixels(PNG_IMAGE_SIZE(image), '\0');
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    result.decodes = true;
    result.width = image.width;
    result.height = image.height;
  }
  png_image_free(&image);
  return result;
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty string, which
// OcrDecode then fails to parse and records as a script error.
std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (static_cast<std::streamsize>(text.size()) > kMaxScriptBytes) return std::nullopt;
  return text;
}

// The number of records already written is the index of the next call. A missing file counts as 0,
// so deleting the record file restarts a scripted sequence.
std::int64_t countLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::int64_t n = 0;
  std::string line;
  while (std::getline(in, line)) ++n;
  return n;
}

// Each record is dumped without indentation and so takes exactly one line, which countLines relies
// on. Invalid UTF-8 is replaced, because the default handler would throw. If the file cannot be
// opened, the record is dropped and the answer still goes out.
void appendRecord(const std::string& path, const json& record) {
  const std::string line = record.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  // write may take only part of the line, so the rest is offered again until it is all out or an
  // error stops it.
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// One line whose box covers the whole picture: 800 by 600 gives "0,0,800,600", and a picture that
// did not decode gives "0,0,0,0".
std::string defaultAnswer(const PngCheck& png) {
  return "{\"lines\":[{\"boundingBox\":\"0,0," + std::to_string(png.width) + "," + std::to_string(png.height) +
         "\",\"words\":\"ZG91Ymxl\",\"score\":1.000000}],\"language\":\"en\",\"textAngle\":0,"
         "\"orientation\":\"0\",\"cost\":0.000000}";
}

// Held from counting the records to appending the new one, so that two threads cannot take the
// same call index.
std::mutex recordMutex;

}  // namespace

// The returned pointer belongs to a buffer of the calling thread: it must not be freed, and it
// holds only until that thread's next call.
extern "C" __attribute__((visibility("default"))) const char* OcrDecode(const char* config, const char* imagePath,
                                                                        const char* scrambledName) {
  thread_local std::string answerBuffer;
  try {
    if (!config) return nullptr;
    const DecodeConfig parsed = DecodeConfig::parse(config);
    // This folder holds both the script and the record of calls, so a call without it returns null
    // and leaves no trace.
    const std::string* folder = parsed.find("det_model_dir");
    if (!folder || folder->empty()) return nullptr;

    const std::string path = imagePath ? imagePath : "";
    const std::string scrambled = scrambledName ? scrambledName : "";
    const bool nameMatches = imagePath && scrambledName && scrambledNameMatches(path, scrambled);
    const PngCheck png = imagePath ? checkPng(path) : PngCheck{};

    // Taken only after the picture has been decoded, so the slow part still runs in parallel.
    const std::lock_guard lock(recordMutex);
    const std::string callsPath = joinPath(*folder, "double_calls.jsonl");
    const std::int64_t callIndex = countLines(callsPath);

    json record;
    record["call"] = callIndex;
    record["config"] = config;
    record["imagePath"] = imagePath ? json(path) : json(nullptr);
    record["scrambledName"] = scrambledName ? json(scrambled) : json(nullptr);
    if (const auto units = utf8ToUtf16(scrambled)) {
      record["scrambledUnits"] = json::array();
      for (char16_t u : *units) record["scrambledUnits"].push_back(static_cast<int>(u));
    } else {
      record["scrambledUnits"] = nullptr;
    }
    record["imageExists"] = imagePath && ::access(path.c_str(), F_OK) == 0;
    record["pngDecodes"] = png.decodes;
    record["imageWidth"] = png.width;
    record["imageHeight"] = png.height;
    record["nameMatches"] = nameMatches;

    // The step of the script for this call: the script itself, or entry
    // callIndex of its "sequence" (the last entry once the sequence runs out).
    json step = json::object();
    bool scriptError = false;
    if (const auto text = readSmallFile(joinPath(*folder, "double_script.json"))) {
      // With exceptions off, a syntax error yields a discarded value, which can be recorded.
      // Without a script file the step stays an empty object and the default answer is given.
      const json script = json::parse(*text, nullptr, false);
      if (script.is_discarded() || !script.is_object()) {
        scriptError = true;
      } else if (script.contains("sequence")) {
        const json& seq = script["sequence"];
        if (!seq.is_array() || seq.empty()) {
          scriptError = true;
        } else {
          // With three entries, call 1 gets entry 1 and call 7 gets min(7, 2), the last one.
          step = seq[static_cast<std::size_t>(std::min<std::int64_t>(callIndex, static_cast<std::int64_t>(seq.size()) - 1))];
        }
      } else {
        step = script;
      }
    }
    if (!step.is_object()) scriptError = true;

    const char* answer = nullptr;
    std::string mode = "default";
    if (!scriptError) {
      mode = step.value("mode", std::string("default"));
      const bool checkName = step.value("checkName", true);
      // A wrong name overrides the scripted mode, so a script that wants its answer regardless
      // must set "checkName" to false.
      if (checkName && !nameMatches) {
        mode = "null";
      }
      if (mode == "text") {
        answerBuffer = step.value("text", std::string());
        answer = answerBuffer.c_str();
      } else if (mode == "empty") {
        answerBuffer.clear();
        answer = answerBuffer.c_str();
      } else if (mode == "nonobject") {
        answerBuffer = "[]";
        answer = answerBuffer.c_str();
      } else if (mode == "default") {
        answerBuffer = defaultAnswer(png);
        answer = answerBuffer.c_str();
      } else {
        // Reached by "null" and by unknown modes alike; the answer stays a null pointer, unlike
        // "empty", which returns a valid pointer to an empty string.
        mode = "null";
      }
    }
    record["scriptError"] = scriptError;
    record["mode"] = scriptError ? "null" : mode;
    record["answer"] = answer ? json(answer) : json(nullptr);
    appendRecord(callsPath, record);
    return answer;
  } catch (...) {
    // No exception may cross the C interface. A step with a wrongly typed value, such as a number
    // for "mode", ends here before its record is written.
    return nullptr;
  }
}
