// What each of the stand-in's Tesseract settings costs: the sparse and the
// dense A4 test page read with Tesseract's defaults, with the settings the
// model folders carry (rec_params, dec_params), with each of those settings
// left out, and with candidates that were measured and not kept. Interleaved
// rounds on one thread, the fastest of each; the character error rate against
// the drawn text says whether a setting reads as well.
//
// usage: bench_recogniser [ROUNDS]
#include <allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "character_error_rate.h"

namespace {

using nelto::recogniser::CharacterErrorRate;

using Settings = std::vector<std::pair<std::string, std::string>>;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "key value" lines; '#' starts a comment line.
Settings ReadSettings(const std::string& path) {
  Settings out;
  std::istringstream lines(ReadText(path));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, value;
    if (words >> key >> value && key[0] != '#') out.emplace_back(key, value);
  }
  return out;
}

struct Variant {
  std::string name;
  Settings settings;
  std::unique_ptr<tesseract::TessBaseAPI> api;
};

}  // namespace

int main(int argc, char** argv) {
  omp_set_max_active_levels(0);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Settings kept = ReadSettings(NELTO_MODEL_ENGLISH_DIR "/rec_params");
  for (const auto& s : ReadSettings(NELTO_MODEL_COMMON_DIR "/dec_params")) kept.push_back(s);

  std::vector<Variant> variants;
  variants.push_back({"Tesseract's defaults", {}, nullptr});
  variants.push_back({"kept settings", kept, nullptr});
  for (size_t i = 0; i < kept.size(); ++i) {
    Settings without = kept;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    variants.push_back({"kept without " + kept[i].first, without, nullptr});
  }
  // Candidates not kept: no measurable gain on either page. The dictionaries
  // also tell an upright page from an upside-down one, so they stay loaded.
  for (const auto& [key, value] : Settings{{"paragraph_text_based", "0"}, {"load_system_dawg", "0"}}) {
    Settings with = kept;
    with.emplace_back(key, value);
    if (key == "load_system_dawg") with.emplace_back("load_freq_dawg", "0");
    variants.push_back({"kept + " + key + " " + value, with, nullptr});
  }
  for (Variant& v : variants) {
    std::vector<std::string> names, values;
    for (const auto& [key, value] : v.settings) names.push_back(key), values.push_back(value);
    v.api = std::make_unique<tesseract::TessBaseAPI>();
    if (v.api->Init(NELTO_TESSDATA_DIR, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0) {
      std::fprintf(stderr, "cannot initialise %s\n", v.name.c_str());
      return 1;
    }
    v.api->SetPageSegMode(tesseract::PSM_AUTO);
  }

  std::printf("fastest of %d interleaved rounds, ms; CER against the drawn text\n\n", rounds);
  std::printf("| page | settings | ms | x kept | CER |\n|---|---|---|---|---|\n");
  for (const char* page : {"page_sparse", "page_a4"}) {
    const std::string base = std::string(NELTO_TESTDATA_DIR) + "/" + page;
    Pix* pix = pixRead((base + ".png").c_str());
    if (pix == nullptr) return 1;
    const std::string expected = ReadText(base + ".txt");
    std::vector<double> fastest(variants.size(), 1e30), errors(variants.size(), 0);
    for (int r = 0; r < rounds; ++r)
      for (size_t k = 0; k < variants.size(); ++k) {
        const auto started = std::chrono::steady_clock::now();
        variants[k].api->SetImage(pix);
        std::unique_ptr<char[]> text(variants[k].api->GetUTF8Text());
        const double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1000;
        fastest[k] = std::min(fastest[k], ms);
        errors[k] = CharacterErrorRate(expected, text ? text.get() : "");
        variants[k].api->Clear();
      }
    for (size_t k = 0; k < variants.size(); ++k)
      std::printf("| %s | %s | %.0f | %.3f | %.3f |\n", page, variants[k].name.c_str(), fastest[k],
                  fastest[k] / fastest[1], errors[k]);
    pixDestroy(&pix);
  }
  for (Variant& v : variants) v.api->End();
  return 0;
}
