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

bool parseFinite(const std::string& text, double& out) { return parseNumber(text, out) && std::isfinite(out); }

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

// A page turned straight by pixRotate: by radians clockwise about its centre,
// onto a canvas of straightWidth x straightHeight large enough for every
// corner. A box found there goes back as the box that encloses its four
// corners turned back, clipped to the page before straightening.
struct Straightening {
  double radians = 0;
  int width = 0, height = 0;                  // before
  int straightWidth = 0, straightHeight = 0;  // after

  void unturnBox(int& left, int& top, int& right, int& bottom) const {
    const double c = std::cos(radians), s = std::sin(radians);
    double minX = width, minY = height, maxX = 0, maxY = 0;
    for (const int x : {left, right})
      for (const int y : {top, bottom}) {
        const double dx = x - straightWidth / 2.0, dy = y - straightHeight / 2.0;
        const double px = width / 2.0 + c * dx + s * dy, py = height / 2.0 - s * dx + c * dy;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
      }
    left = std::clamp(static_cast<int>(std::floor(minX)), 0, width);
    top = std::clamp(static_cast<int>(std::floor(minY)), 0, height);
    right = std::clamp(static_cast<int>(std::ceil(maxX)), 0, width);
    bottom = std::clamp(static_cast<int>(std::ceil(maxY)), 0, height);
  }
};

// Words with at least this many letters count for the dictionary share:
// shorter ones are too often words in any reading.
constexpr int kLettersOfALongWord = 3;

// ASCII letters: the host's locale must not change the count.
int letterCount(const std::string& word) {
  int n = 0;
  for (const char c : word) n += (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? 1 : 0;
  return n;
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
}

std::unique_ptr<TesseractRecogniser> TesseractRecogniser::load(const RecogniserSetup& setup) {
  // Leptonica reports failures (an unreadable image) and warnings (the skew
  // search's) on standard error, which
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
  PageSettings& page = r->settings_;
  if (!parseFinite(orientationSettings.valueOr("upright_min_confidence", "75"), page.uprightMinConfidence) ||
      !parseFinite(orientationSettings.valueOr("upright_min_dictionary_share", "0.5"), page.uprightMinDictionaryShare) ||
      !parseNumber(orientationSettings.valueOr("upright_min_words", "3"), page.uprightMinWords) ||
      !parseFinite(layoutModel.valueOr("deskew_min_degrees", "1.0"), page.deskewMinDegrees) ||
      !parseFinite(layoutModel.valueOr("deskew_min_confidence", "3.0"), page.deskewMinConfidence))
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

TesseractRecogniser::Reading TesseractRecogniser::read(Pix* page, int quarters, bool hasResolution) {
  Reading reading;
  PixPtr upright(quarters ? pixRotateOrth(page, quarters) : pixClone(page));
  if (!upright) return reading;
  text_->SetPageSegMode(static_cast<tesseract::PageSegMode>(pageSegmentationMode_));
  text_->SetImage(upright.get());
  if (!hasResolution) text_->SetSourceResolution(defaultDpi_);

  // The skew is found on Tesseract's own 1-bit page, which its layout analysis
  // then reuses; only a page skewed past what Tesseract reads as it is gets
  // turned straight (its grey form: Tesseract reads lines from it).
  std::optional<Straightening> straightening;
  PixPtr straight;
  {
    PixPtr binary(text_->GetThresholdedImage());
    l_float32 degrees = 0, confidence = 0;
    if (binary && pixFindSkew(binary.get(), &degrees, &confidence) == 0 &&
        std::abs(degrees) >= settings_.deskewMinDegrees && confidence >= settings_.deskewMinConfidence) {
      PixPtr grey(pixGetDepth(upright.get()) == 8 && !pixGetColormap(upright.get()) ? pixClone(upright.get())
                                                                                      : pixConvertTo8(upright.get(), 0));
      Straightening st;
      st.radians = static_cast<double>(degrees) * M_PI / 180;
      st.width = pixGetWidth(upright.get()), st.height = pixGetHeight(upright.get());
      const double c = std::abs(std::cos(st.radians)), sn = std::abs(std::sin(st.radians));
      st.straightWidth = static_cast<int>(std::ceil(st.width * c + st.height * sn));
      st.straightHeight = static_cast<int>(std::ceil(st.width * sn + st.height * c));
      if (grey)
        straight.reset(pixRotate(grey.get(), static_cast<l_float32>(st.radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE,
                                 st.straightWidth, st.straightHeight));
      if (straight) {
        st.straightWidth = pixGetWidth(straight.get()), st.straightHeight = pixGetHeight(straight.get());
        straightening = st;
        text_->SetImage(straight.get());
        if (!hasResolution) text_->SetSourceResolution(defaultDpi_);
      }
    }
  }

  if (text_->Recognize(nullptr) == 0) {
    reading.recognised = true;
    const int uw = pixGetWidth(upright.get()), uh = pixGetHeight(upright.get());
    double confidenceSum = 0;
    std::unique_ptr<tesseract::ResultIterator> it(text_->GetIterator());
    if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
      do {
        std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
        std::string line = trimLine(raw.get());
        int left = 0, top = 0, right = 0, bottom = 0;
        if (line.empty() || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) continue;
        ++(right - left >= bottom - top ? reading.across : reading.down);
        if (straightening) straightening->unturnBox(left, top, right, bottom);
        unturnBox(quarters, uw, uh, left, top, right, bottom);
        AnswerLine out;
        out.x = left, out.y = top, out.width = right - left, out.height = bottom - top;
        out.text = std::move(line);
        const double confidence = it->Confidence(tesseract::RIL_TEXTLINE);
        confidenceSum += confidence;
        out.score = std::clamp(confidence / 100.0, 0.0, 1.0);
        reading.lines.push_back(std::move(out));
      } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    if (!reading.lines.empty()) reading.meanConfidence = confidenceSum / static_cast<double>(reading.lines.size());
    it.reset(text_->GetIterator());
    if (it && !it->Empty(tesseract::RIL_WORD)) {
      do {
        std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!word || letterCount(word.get()) < kLettersOfALongWord) continue;
        ++reading.longWords;
        if (it->WordIsFromDictionary()) ++reading.dictionaryWords;
      } while (it->Next(tesseract::RIL_WORD));
    }
  }
  text_->Clear();
  return reading;
}

double TesseractRecogniser::Reading::dictionaryShare() const {
  return longWords > 0 ? static_cast<double>(dictionaryWords) / longWords : 0.0;
}

double TesseractRecogniser::Reading::quality() const { return meanConfidence / 100.0 + dictionaryShare(); }

bool TesseractRecogniser::readsWell(const Reading& reading) const {
  return reading.meanConfidence >= settings_.uprightMinConfidence && reading.longWords >= settings_.uprightMinWords &&
         reading.dictionaryShare() >= settings_.uprightMinDictionaryShare;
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

  // The page as given first: an upright page, the common case, is read once.
  Reading best = read(page.get(), 0, hasResolution);
  if (!best.recognised) return std::nullopt;
  // How far the text stands turned clockwise on the page as given.
  int textAngle = 0;
  if (useAngleClassifier && !best.lines.empty() && !(best.across >= best.down && readsWell(best))) {
    if (best.down > best.across && readsWell(best)) {
      // Tesseract turns lines that run down the page a quarter back before it
      // reads them, which reads a page turned a quarter clockwise right, with
      // its boxes already on the page as given.
      textAngle = 90;
    } else {
      // Lines that run down but read badly stand turned three quarters; lines
      // that run across but read badly may stand on their heads (an upside-down
      // page can read with fair confidence, but hardly in dictionary words).
      // The page turned upright is read too, and the better reading kept.
      const int quarters = best.down > best.across ? 1 : 2;
      Reading turned = read(page.get(), quarters, hasResolution);
      if (turned.recognised && turned.quality() > best.quality()) {
        best = std::move(turned);
        textAngle = (4 - quarters) % 4 * 90;
      }
    }
  }

  Answer answer;
  answer.language = "en";
  answer.textAngle = textAngle;
  answer.orientation = std::to_string(textAngle);
  answer.lines = std::move(best.lines);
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
