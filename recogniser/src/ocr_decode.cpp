// The recogniser's one entry point. Every failure answers NULL: a configuration
// without the model folders, a scrambled name that does not match the image's
// file name, a model whose digest differs from its info file, a missing
// character list, an image that does not decode. The library treats NULL as
// "no answer".
#include <string>

#ifdef NELTO_HAVE_OPENMP
#include <omp.h>
#endif

#include "answer_writer.h"
#include "decode_config.h"
#include "file_name_scramble.h"
#include "tesseract_recogniser.h"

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
  return setup;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* OcrDecode(const char* config, const char* imagePath,
                                                                        const char* scrambledName) {
  // The answer stays valid until this thread's next call, as callers expect
  // of a recogniser that owns its answers.
  thread_local std::string answerBuffer;
  try {
#ifdef NELTO_HAVE_OPENMP
    // Tesseract's parallel loops only double the processor time for one page;
    // hosts that want throughput scan on several threads instead.
    omp_set_max_active_levels(0);
#endif
    if (!config || !imagePath || !scrambledName) return nullptr;
    const std::string path(imagePath);
    if (!scrambledNameMatches(path, scrambledName)) return nullptr;
    const auto setup = setupFrom(DecodeConfig::parse(config));
    if (!setup) return nullptr;
    TesseractRecogniser* recogniser = threadRecogniser(*setup);
    if (!recogniser) return nullptr;
    const auto answer = recogniser->recognise(path, setup->useAngleClassifier);
    if (!answer) return nullptr;
    answerBuffer = writeAnswer(*answer);
    return answerBuffer.c_str();
  } catch (...) {
    return nullptr;
  }
}
