#include "tesseract_recogniser.h"

#include <allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <optional>

#include "decode_config.h"
#include "utf8_text.h"

namespace nelto::recogniser {

namespace {

constexpr std::uint64_t kMaxCharacterListBytes = 1ull << 20;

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

// How much of its row profile's sharpness (the sum of squared differences
// between neighbouring rows' ink) a 1-bit page keeps as it stands, against the
// same page sheared straight. A skew blurs the profile most where it carries
// long lines across the rows of their neighbours, which is where Tesseract's
// line finding loses lines; a page of short lines keeps much of it and reads
// right as it is. Worked out on a quarter-size copy, as the skew search is.
double keptSharpness(Pix* binary, double radians) {
  PixPtr reduced(pixReduceRankBinaryCascade(binary, 1, 1, 0, 0));
  if (!reduced) return 0;
  PixPtr sheared(pixVShearCenter(nullptr, reduced.get(), static_cast<l_float32>(radians), L_BRING_IN_WHITE));
  l_float32 asItStands = 0, straight = 0;
  if (!sheared || pixFindDifferentialSquareSum(reduced.get(), &asItStands) != 0 ||
      pixFindDifferentialSquareSum(sheared.get(), &straight) != 0 || !(straight > 0))
    return 0;
  return static_cast<double>(asItStands) / straight;
}

// Whether every inked pixel of a 1-bit page stays on a canvas of the page's
// own size when the page is turned by radians about its centre.
bool inkStaysOnPage(Pix* binary, double radians) {
  BOX* ink = nullptr;
  if (pixClipBoxToForeground(binary, nullptr, nullptr, &ink) != 0 || !ink) return true;  // no ink
  l_int32 x = 0, y = 0, w = 0, h = 0;
  boxGetGeometry(ink, &x, &y, &w, &h);
  boxDestroy(&ink);
  const double cx = pixGetWidth(binary) / 2.0, cy = pixGetHeight(binary) / 2.0;
  const double c = std::cos(radians), s = std::sin(radians);
  for (const double px : {static_cast<double>(x), static_cast<double>(x + w)})
    for (const double py : {static_cast<double>(y), static_cast<double>(y + h)}) {
      const double dx = px - cx, dy = py - cy;
      const double qx = cx + c * dx - s * dy, qy = cy + s * dx + c * dy;
      if (qx < 0 || qy < 0 || qx > pixGetWidth(binary) || qy > pixGetHeight(binary)) return false;
    }
  return true;
}

// A line's picture is cut from the page with this margin around the box the
// layout found (the faint edges of its glyphs lie just outside it), and set on
// a white border, so that Tesseract's single-line reading sees the line alone.
// Measured on the dense test page against the whole-page reading: the same
// text and boxes, confidences within 0.2.
constexpr int kLineMargin = 2;
constexpr int kLineBorder = 10;

// Words with at least this many letters count for the dictionary share:
// shorter ones are too often words in any reading.
constexpr int kLettersOfALongWord = 3;

// ASCII letters: the host's locale must not change the count.
int letterCount(const std::string& word) {
  int n = 0;
  for (const char c : word) n += (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? 1 : 0;
  return n;
}

// Counts the reading's words of kLettersOfALongWord letters or more, and how
// many of those are dictionary words.
void countLongWords(tesseract::TessBaseAPI& api, int& longWords, int& dictionaryWords) {
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_WORD)) return;
  do {
    std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
    if (!word || letterCount(word.get()) < kLettersOfALongWord) continue;
    ++longWords;
    if (it->WordIsFromDictionary()) ++dictionaryWords;
  } while (it->Next(tesseract::RIL_WORD));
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

void PixDeleter::operator()(Pix* p) const { pixDestroy(&p); }

void Straightening::unturnBox(int& left, int& top, int& right, int& bottom) const {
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

void PageFrame::toPageAsGiven(int& left, int& top, int& right, int& bottom) const {
  if (straightening) straightening->unturnBox(left, top, right, bottom);
  unturnBox(quarters, uprightWidth, uprightHeight, left, top, right, bottom);
}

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

  // Only the orientation settings are read; the model is checked, not kept.
  // Its digest, the longest to work out (once a process), is worked out
  // beside the other models' checks and Tesseract's initialisation, so that
  // the first scan of a process does not wait for it.
  std::future<std::optional<VerifiedModel>> orientationCheck = std::async(
      std::launch::async, [&setup] { return loadVerifiedModel(setup.classificationFolder, "cls", false); });
  const auto layout = loadVerifiedModel(setup.detectionFolder, "dec");
  const auto text = loadVerifiedModel(setup.recognitionFolder, "rec");
  const auto whitelist = readCharacterList(setup.characterList);
  if (!layout || !text || !whitelist) return nullptr;

  const DecodeConfig layoutModel = DecodeConfig::parse(layout->model);
  if (!parseNumber(layoutModel.valueOr("page_segmentation_mode", "3"), r->pageSegmentationMode_) ||
      r->pageSegmentationMode_ < tesseract::PSM_AUTO || r->pageSegmentationMode_ >= tesseract::PSM_COUNT)
    return nullptr;
  if (!parseNumber(layoutModel.valueOr("default_dpi", "300"), r->defaultDpi_) || r->defaultDpi_ < 70 ||
      r->defaultDpi_ > 2400)
    return nullptr;
  PageSettings& page = r->settings_;
  if (!parseFinite(layoutModel.valueOr("deskew_min_degrees", "1.0"), page.deskewMinDegrees) ||
      !parseFinite(layoutModel.valueOr("deskew_min_confidence", "3.0"), page.deskewMinConfidence) ||
      !parseFinite(layoutModel.valueOr("deskew_max_sharpness_kept", "0.05"), page.deskewMaxSharpnessKept))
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

  const std::optional<VerifiedModel> orientation = orientationCheck.get();
  if (!orientation) return nullptr;
  const DecodeConfig orientationSettings = DecodeConfig::parse(orientation->params);
  if (!parseFinite(orientationSettings.valueOr("upright_min_confidence", "75"), page.uprightMinConfidence) ||
      !parseFinite(orientationSettings.valueOr("upright_min_dictionary_share", "0.5"),
                   page.uprightMinDictionaryShare) ||
      !parseNumber(orientationSettings.valueOr("upright_min_words", "3"), page.uprightMinWords))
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

PageFrame TesseractRecogniser::prepare(PixPtr page, int quarters, bool hasResolution) {
  PageFrame frame;
  frame.quarters = quarters;
  if (quarters) frame.upright.reset(pixRotateOrth(page.get(), quarters));
  else frame.upright = std::move(page);
  page.reset();
  if (!frame.upright) return frame;
  frame.uprightWidth = pixGetWidth(frame.upright.get()), frame.uprightHeight = pixGetHeight(frame.upright.get());
  frame.resolution = hasResolution ? pixGetYRes(frame.upright.get()) : defaultDpi_;
  if (frame.resolution <= 0) frame.resolution = defaultDpi_;
  text_->SetPageSegMode(static_cast<tesseract::PageSegMode>(pageSegmentationMode_));
  text_->SetImage(frame.upright.get());
  if (!hasResolution) text_->SetSourceResolution(defaultDpi_);

  // The skew is found on Tesseract's own 1-bit page, which its layout analysis
  // then reuses; only a page skewed past what Tesseract reads as it is gets
  // turned straight (its grey form: Tesseract reads lines from it).
  PixPtr binary(text_->GetThresholdedImage());
  l_float32 degrees = 0, confidence = 0;
  if (!binary || pixFindSkew(binary.get(), &degrees, &confidence) != 0 ||
      std::abs(degrees) < settings_.deskewMinDegrees || confidence < settings_.deskewMinConfidence)
    return frame;
  const double radians = static_cast<double>(degrees) * M_PI / 180;
  if (keptSharpness(binary.get(), radians) > settings_.deskewMaxSharpnessKept) return frame;
  Pix* upright = frame.upright.get();
  PixPtr grey(pixGetDepth(upright) == 8 && !pixGetColormap(upright) ? pixClone(upright) : pixConvertTo8(upright, 0));
  if (!grey) return frame;
  // Each pixel is taken from its place on the skewed page (half the time of
  // an area-mapped rotation on A4, the same text on the test pages; three
  // shears are quicker still but move lines by a pixel). A canvas of the
  // page's own size holds a page whose ink stays clear of the corners;
  // otherwise pixRotate enlarges it to hold every corner.
  const bool sameCanvas = inkStaysOnPage(binary.get(), radians);
  binary.reset();
  frame.straight.reset(pixRotate(grey.get(), static_cast<l_float32>(radians), L_ROTATE_SAMPLING, L_BRING_IN_WHITE,
                                 sameCanvas ? 0 : frame.uprightWidth, sameCanvas ? 0 : frame.uprightHeight));
  grey.reset();
  if (!frame.straight) return frame;
  Straightening st;
  st.radians = radians;
  st.width = frame.uprightWidth, st.height = frame.uprightHeight;
  st.straightWidth = pixGetWidth(frame.straight.get()), st.straightHeight = pixGetHeight(frame.straight.get());
  frame.straightening = st;
  // The skewed page goes before Tesseract copies the straight one, so that
  // while the layout is analysed it holds one page and its copy, as when the
  // page is deskewed before it is handed to Tesseract.
  frame.upright.reset();
  text_->SetImage(frame.straight.get());
  if (!hasResolution) text_->SetSourceResolution(defaultDpi_);
  return frame;
}

Reading TesseractRecogniser::collect(const PageFrame& frame) {
  Reading reading;
  reading.recognised = true;
  double confidenceSum = 0;
  std::unique_ptr<tesseract::ResultIterator> it(text_->GetIterator());
  if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
    do {
      std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      std::string line = trimLine(raw.get());
      int left = 0, top = 0, right = 0, bottom = 0;
      if (line.empty() || !it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) continue;
      ++(right - left >= bottom - top ? reading.across : reading.down);
      frame.toPageAsGiven(left, top, right, bottom);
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
  it.reset();
  countLongWords(*text_, reading.longWords, reading.dictionaryWords);
  return reading;
}

Reading TesseractRecogniser::read(Pix* page, int quarters, bool hasResolution) {
  const PageFrame frame = prepare(PixPtr(pixClone(page)), quarters, hasResolution);
  Reading reading;
  if (frame.image()) reading = readFound(frame);
  clear();
  return reading;
}

std::vector<LayoutLine> TesseractRecogniser::findLines() {
  std::vector<LayoutLine> lines;
  std::unique_ptr<tesseract::PageIterator> it(text_->AnalyseLayout());
  if (!it || it->Empty(tesseract::RIL_TEXTLINE)) return lines;
  do {
    if (!PTIsTextType(it->BlockType())) continue;
    LayoutLine line;
    if (it->BoundingBox(tesseract::RIL_TEXTLINE, &line.left, &line.top, &line.right, &line.bottom) &&
        line.right > line.left && line.bottom > line.top)
      lines.push_back(line);
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return lines;
}

PixPtr TesseractRecogniser::thresholded() { return PixPtr(text_->GetThresholdedImage()); }

std::vector<LayoutLine> TesseractRecogniser::findLinesOn(Pix* image, int resolution) {
  text_->SetPageSegMode(static_cast<tesseract::PageSegMode>(pageSegmentationMode_));
  text_->SetImage(image);
  text_->SetSourceResolution(resolution);
  std::vector<LayoutLine> lines = findLines();
  text_->Clear();
  return lines;
}

// After findLines, Recognize reads the layout it found rather than analysing
// the page again.
Reading TesseractRecogniser::readFound(const PageFrame& frame) {
  return text_->Recognize(nullptr) == 0 ? collect(frame) : Reading{};
}

LineReading TesseractRecogniser::readLine(const PageFrame& frame, const LayoutLine& line, int quarters) {
  LineReading reading;
  Pix* image = frame.image();
  const int w = pixGetWidth(image), h = pixGetHeight(image);
  const int left = std::max(0, line.left - kLineMargin), top = std::max(0, line.top - kLineMargin);
  const int right = std::min(w, line.right + kLineMargin), bottom = std::min(h, line.bottom + kLineMargin);
  if (right <= left || bottom <= top) return reading;
  BOX* box = boxCreate(left, top, right - left, bottom - top);
  PixPtr cut(box ? pixClipRectangle(image, box, nullptr) : nullptr);
  boxDestroy(&box);
  if (!cut) return reading;
  PixPtr turned(quarters ? pixRotateOrth(cut.get(), quarters) : pixClone(cut.get()));
  cut.reset();
  if (!turned) return reading;
  PixPtr framed(pixAddBlackOrWhiteBorder(turned.get(), kLineBorder, kLineBorder, kLineBorder, kLineBorder,
                                         L_GET_WHITE_VAL));
  if (!framed) return reading;
  const int turnedWidth = pixGetWidth(turned.get()), turnedHeight = pixGetHeight(turned.get());
  turned.reset();

  text_->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  text_->SetImage(framed.get());
  text_->SetSourceResolution(frame.resolution);
  if (text_->Recognize(nullptr) == 0) {
    std::unique_ptr<tesseract::ResultIterator> it(text_->GetIterator());
    if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
      std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      std::string text = trimLine(raw.get());
      int l = 0, t = 0, r = 0, b = 0;
      if (!text.empty() && it->BoundingBox(tesseract::RIL_TEXTLINE, &l, &t, &r, &b)) {
        l = std::clamp(l - kLineBorder, 0, turnedWidth), r = std::clamp(r - kLineBorder, 0, turnedWidth);
        t = std::clamp(t - kLineBorder, 0, turnedHeight), b = std::clamp(b - kLineBorder, 0, turnedHeight);
        unturnBox(quarters, turnedWidth, turnedHeight, l, t, r, b);
        l += left, r += left, t += top, b += top;
        frame.toPageAsGiven(l, t, r, b);
        reading.found = true;
        reading.confidence = it->Confidence(tesseract::RIL_TEXTLINE);
        reading.line =
            AnswerLine{l, t, r - l, b - t, std::move(text), std::clamp(reading.confidence / 100.0, 0.0, 1.0)};
      }
    }
    it.reset();
    if (reading.found) countLongWords(*text_, reading.longWords, reading.dictionaryWords);
  }
  text_->Clear();
  return reading;
}

void TesseractRecogniser::clear() { text_->Clear(); }

double Reading::dictionaryShare() const {
  return longWords > 0 ? static_cast<double>(dictionaryWords) / longWords : 0.0;
}

double Reading::quality() const { return meanConfidence / 100.0 + dictionaryShare(); }

bool TesseractRecogniser::readsWell(const Reading& reading, int minWords) const {
  return reading.meanConfidence >= settings_.uprightMinConfidence && reading.longWords >= minWords &&
         reading.dictionaryShare() >= settings_.uprightMinDictionaryShare;
}

}  // namespace nelto::recogniser
