// The recogniser's one entry point. Every failure answers NULL: a configuration
// without the model folders, a scrambled name that does not match the image's
// file name, a model whose digest differs from its info file, a missing
// character list, an image that does not decode. The library treats NULL as
// "no answer".
#include <algorithm>
#include <charconv>
#include <string>

#include "answer_writer.h"
#include "decode_config.h"
#include "engine_pool.h"
#include "file_name_scramble.h"
#include "page_reader.h"
#include "thread_budget.h"

namespace {

using namespace nelto::recogniser;

std::optional<RecogniserSetup> setupFrom(const DecodeConfig& config) {
  const std::string* det = config.find("det_model_dir");
  const std::string* cls = config.find("cls_model_dir");
  const std::string* rec = config.find("rec_model_dir");
  const std::string* keys = config.find("char_list_file");
  if (!det || !cls || !rec || !keys || det->empty() || cls->empty() || rec->empty() || keys->empty())
    return std::nullopt;
  RecogniserSetup setup{*det, *cls, *rec, *keys, config.valueOr("use_angle_cls", "0") == "1"};
  // How many threads one page may use; anything unreadable means one.
  const std::string threads = config.valueOr("cpu_math_library_num_threads", "1");
  int n = 1;
  const auto r = std::from_chars(threads.data(), threads.data() + threads.size(), n);
  setup.threads = r.ec == std::errc() && r.ptr == threads.data() + threads.size() ? std::clamp(n, 1, 1024) : 1;
  return setup;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* OcrDecode(const char* config, const char* imagePath,
                                                                        const char* scrambledName) {
  // The answer stays valid until this thread's next call, as callers expect
  // of a recogniser that owns its answers.
  thread_local std::string answerBuffer;
  try {
    if (!config || !imagePath || !scrambledName) return nullptr;
    const std::string path(imagePath);
    if (!scrambledNameMatches(path, scrambledName)) return nullptr;
    const auto setup = setupFrom(DecodeConfig::parse(config));
    if (!setup) return nullptr;
    EnginePool& pool = EnginePool::process();
    const EnginePool::Lease own = pool.acquire(*setup);
    if (!own) return nullptr;
    // The configuration grants one page several threads; the process's
    // budget lends only cores that no other page is using.
    PageThreads threads(ThreadBudget::process(), setup->threads - 1);
    const auto answer = readPage(*own, pool, *setup, path, threads);
    if (!answer) return nullptr;
    answerBuffer = writeAnswer(*answer);
    return answerBuffer.c_str();
  } catch (...) {
    return nullptr;
  }
}
