#include "tesseract_recogniser.h"

#include <allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>

#include "decode_config.h"
#include "utf8_text.h"

namespace nelto::recogniser {

namespace {

constexpr std::uint64_t kMaxCharacterListBytes = 1ull << 20;
// Pages above this many pixels are refused before they are decoded: an A4
// page at 1200 dpi is about 140 million.
constexpr std::int64_t kMaxPixels = 160'000'000;
// How many model sets one thread keeps loaded; tests and hosts with several
// model folders alternate between few of them.
constexpr std::size_t kRecognisersPerThread = 4;

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Settings lines become Tesseract variables, in file order.
void collectVariables(const std::string& params, std::vector<std::string>& names, std::vector<std::string>& values) {
  const DecodeConfig settings = DecodeConfig::parse(params);
  for (const auto& [key, value] : settings.entries()) {
    names.push_back(key);
    values.push_back(value);
  }
}

// One line of keys.txt is one character; the recogniser may answer only these
// (and the blank between words).
std::optional<std::string> readCharacterList(const std::string& path) {
  const auto text = readFile(path, kMaxCharacterListBytes);
  if (!text || !utf8ToUtf16(*text)) return std::nullopt;
  std::string whitelist;
  std::size_t pos = 0;
  while (pos < text->size()) {
    std::size_t end = text->find('\n', pos);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    whitelist += line;
    pos = end + 1;
  }
  if (whitelist.empty()) return std::nullopt;
  // The list names no blank, yet the LSTM model needs it to part the words.
  return whitelist + " ";
}

struct PixDeleter {
  void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A box found on the page turned upright, taken back into the coordinates of
// the page as it was given: one counter-clockwise quarter per clockwise
// quarter that turned it upright. uprightWidth is the width of the turned page.
void unturnBox(int quarters, int uprightWidth, int uprightHeight, int& left, int& top, int& right, int& bottom) {
  int w = uprightWidth, h = uprightHeight;
  for (int q = 0; q < quarters; ++q) {
    const int l = top, t = w - right, r = bottom, b = w - left;
    left = l, top = t, right = r, bottom = b;
    std::swap(w, h);
  }
}

// Tesseract's debug file is one process-wide setting, read whenever any engine
// prints. Set by the first load that succeeds and never written again: a later
// load would write it while other threads' engines read it. Touched only
// under the loading lock.
bool debugFileSet = false;

std::string trimLine(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

TesseractRecogniser::~TesseractRecogniser() {
  if (text_) text_->End();
  if (orientation_) orientation_->End();
}

std::unique_ptr<TesseractRecogniser> TesseractRecogniser::load(const RecogniserSetup& setup) {
  // Leptonica reports failures (an unreadable image) on standard error, which
  // is the host's. Set once, by the first load, under the loading lock, like
  // debugFileSet: every reader of the setting runs after a load.
  static bool leptonicaQuiet = false;
  if (!leptonicaQuiet) setMsgSeverity(L_SEVERITY_NONE), leptonicaQuiet = true;
  std::unique_ptr<TesseractRecogniser> r(new TesseractRecogniser());
  r->setup_ = setup;
  for (const auto& [folder, name] : {std::pair{setup.detectionFolder, "dec"},
                                     std::pair{setup.classificationFolder, "cls"},
                                     std::pair{setup.recognitionFolder, "rec"}})
    for (const char* suffix : {"_info", "_model", "_params"})
      r->watchedFiles_.push_back(joinPath(folder, std::string(name) + suffix));
  r->watchedFiles_.push_back(setup.characterList);
  r->stamps_ = r->currentStamps();

  const auto layout = loadVerifiedModel(setup.detectionFolder, "dec");
  const auto orientation = loadVerifiedModel(setup.classificationFolder, "cls");
  const auto text = loadVerifiedModel(setup.recognitionFolder, "rec");
  const auto whitelist = readCharacterList(setup.characterList);
  if (!layout || !orientation || !text || !whitelist) return nullptr;

  const DecodeConfig layoutModel = DecodeConfig::parse(layout->model);
  if (!parseNumber(layoutModel.valueOr("page_segmentation_mode", "3"), r->pageSegmentationMode_) ||
      r->pageSegmentationMode_ < tesseract::PSM_AUTO || r->pageSegmentationMode_ >= tesseract::PSM_COUNT)
    return nullptr;
  if (!parseNumber(layoutModel.valueOr("default_dpi", "300"), r->defaultDpi_) || r->defaultDpi_ < 70 ||
      r->defaultDpi_ > 2400)
    return nullptr;
  const DecodeConfig orientationSettings = DecodeConfig::parse(orientation->params);
  if (!parseNumber(orientationSettings.valueOr("min_orientation_confidence", "2.0"), r->minOrientationConfidence_) ||
      !std::isfinite(r->minOrientationConfidence_))
    return nullptr;

  // Tesseract's own messages would land on the host's standard error.
  std::vector<std::string> names, values;
  if (!debugFileSet) names.push_back("debug_file"), values.push_back("/dev/null");
  collectVariables(text->params, names, values);
  r->text_ = std::make_unique<tesseract::TessBaseAPI>();
  if (r->text_->Init(text->model.data(), static_cast<int>(text->model.size()), "eng", tesseract::OEM_LSTM_ONLY,
                     nullptr, 0, &names, &values, false, nullptr) != 0)
    return nullptr;
  debugFileSet = true;
  if (!r->text_->SetVariable("tessedit_char_whitelist", whitelist->c_str())) return nullptr;
  std::vector<std::string> layoutNames, layoutValues;
  collectVariables(layout->params, layoutNames, layoutValues);
  for (std::size_t i = 0; i < layoutNames.size(); ++i)
    if (!r->text_->SetVariable(layoutNames[i].c_str(), layoutValues[i].c_str())) return nullptr;

  // The orientation data carries only the legacy classifier.
  r->orientation_ = std::make_unique<tesseract::TessBaseAPI>();
  if (r->orientation_->Init(orientation->model.data(), static_cast<int>(orientation->model.size()), "osd",
                            tesseract::OEM_TESSERACT_ONLY, nullptr, 0, nullptr, nullptr, false, nullptr) != 0)
    return nullptr;
  return r;
}

std::vector<FileStamp> TesseractRecogniser::currentStamps() const {
  std::vector<FileStamp> stamps;
  stamps.reserve(watchedFiles_.size());
  for (const std::string& f : watchedFiles_) stamps.push_back(stampOf(f));
  return stamps;
}

bool TesseractRecogniser::servesFolders(const RecogniserSetup& setup) const {
  return setup.detectionFolder == setup_.detectionFolder && setup.classificationFolder == setup_.classificationFolder &&
         setup.recognitionFolder == setup_.recognitionFolder && setup.characterList == setup_.characterList;
}

bool TesseractRecogniser::isCurrentFor(const RecogniserSetup& setup) const {
  return servesFolders(setup) && currentStamps() == stamps_;
}

std::optional<Answer> TesseractRecogniser::recognise(const std::string& imagePath, bool useAngleClassifier) {
  const auto started = std::chrono::steady_clock::now();
  l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
  if (pixReadHeader(imagePath.c_str(), &format, &w, &h, &bps, &spp, &cmap) != 0 || w <= 0 || h <= 0 ||
      static_cast<std::int64_t>(w) * h > kMaxPixels)
    return std::nullopt;
  PixPtr page(pixRead(imagePath.c_str()));
  if (!page) return std::nullopt;
  const bool hasResolution = pixGetYRes(page.get()) > 0;

  int quarters = 0;  // clockwise quarter turns that make the page upright
  if (useAngleClassifier) {
    orientation_->SetImage(page.get());
    if (!hasResolution) orientation_->SetSourceResolution(defaultDpi_);
    int degrees = 0;
    float confidence = 0;
    // Too little text to judge is no failure: the page is read as it is.
    if (orientation_->DetectOrientationScript(&degrees, &confidence, nullptr, nullptr) &&
        confidence >= minOrientationConfidence_)
      quarters = ((360 - degrees) / 90) % 4;
    orientation_->Clear();
  }
  PixPtr upright(quarters ? pixRotateOrth(page.get(), quarters) : pixClone(page.get()));
  if (!upright) return std::nullopt;

  text_->SetPageSegMode(static_cast<tesseract::PageSegMode>(pageSegmentationMode_));
  text_->SetImage(upright.get());
  if (!hasResolution) text_->SetSourceResolution(defaultDpi_);
  Answer answer;
  answer.language = "en";
  // How far the text stands turned clockwise on the page as given.
  answer.textAngle = (4 - quarters) % 4 * 90;
  answer.orientation = std::to_string(answer.textAngle);
  if (text_->Recognize(nullptr) == 0) {
    std::unique_ptr<tesseract::ResultIterator> it(text_->GetIterator());
    const int uw = pixGetWidth(upright.get()), uh = pixGetHeight(upright.get());
    if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
      do {
        std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
        std::string line = trimLine(raw.get());
        int left = 0, top = 0, right = 0, bottom = 0;
        if (line.empty() || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) continue;
        unturnBox(quarters, uw, uh, left, top, right, bottom);
        AnswerLine out;
        out.x = left, out.y = top, out.width = right - left, out.height = bottom - top;
        out.text = std::move(line);
        out.score = std::clamp(static_cast<double>(it->Confidence(tesseract::RIL_TEXTLINE)) / 100.0, 0.0, 1.0);
        answer.lines.push_back(std::move(out));
      } while (it->Next(tesseract::RIL_TEXTLINE));
    }
  }
  text_->Clear();
  answer.cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return answer;
}

TesseractRecogniser* threadRecogniser(const RecogniserSetup& setup) {
  thread_local std::vector<std::unique_ptr<TesseractRecogniser>> loaded;
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    if ((*it)->isCurrentFor(setup)) return it->get();
    if ((*it)->servesFolders(setup)) {
      loaded.erase(it);  // same folders, changed files: load afresh
      break;
    }
  }
  // Tesseract keeps some parameters process-wide and writes them while it
  // initialises, so two threads must not load at the same time (and a load
  // must not write one that running engines read: see debugFileSet).
  static std::mutex loading;
  std::unique_lock guard(loading);
  auto fresh = TesseractRecogniser::load(setup);
  guard.unlock();
  if (!fresh) return nullptr;
  if (loaded.size() >= kRecognisersPerThread) loaded.erase(loaded.begin());
  loaded.push_back(std::move(fresh));
  return loaded.back().get();
}

}  // namespace nelto::recogniser
