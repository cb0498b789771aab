#include "page_reader.h"

#include <allheaders.h>

#ifdef NELTO_HAVE_OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

namespace nelto::recogniser {

namespace {

// Pages above this many pixels are refused before they are decoded: an A4
// page at 1200 dpi is about 140 million.
constexpr std::int64_t kMaxPixels = 160'000'000;
// The first round of lines, which tells the orientation, holds at least this
// many lines (the longest), and as many as are read at once.
constexpr std::size_t kMinProbeLines = 3;

void openMpOffOnThisThread() {
#ifdef NELTO_HAVE_OPENMP
  // Tesseract's parallel loops only double the processor time for one page;
  // pages are read on several threads instead. The setting is the thread's.
  omp_set_max_active_levels(0);
#endif
}

// The page file decoded; nothing when it does not decode or holds more than
// kMaxPixels, which is refused before its pixels are.
PixPtr decodePage(const std::string& imagePath) {
  l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
  if (pixReadHeader(imagePath.c_str(), &format, &w, &h, &bps, &spp, &cmap) != 0 || w <= 0 || h <= 0 ||
      static_cast<std::int64_t>(w) * h > kMaxPixels)
    return nullptr;
  return PixPtr(pixRead(imagePath.c_str()));
}

// Clockwise quarter turns that bring text standing turned by angle (degrees,
// clockwise) upright.
int quartersFor(int angle) { return (4 - angle / 90) % 4; }

// Reads lines[which[k]] into readings[which[k]] on `own` and on the page's
// helpers, each on a thread of its own with a recogniser of its own from the
// pool. A helper stops between two lines when callers that came later leave
// the process more threads than cores. A helper whose recogniser does not
// load, or whose reading fails, leaves its lines to the others; `own` reads
// whatever is left at the end.
void readLines(TesseractRecogniser& own, EnginePool& pool, const RecogniserSetup& setup, PageThreads& threads,
               const PageFrame& frame, const std::vector<LayoutLine>& lines, const std::vector<std::size_t>& which,
               int quarters, std::vector<LineReading>& readings) {
  std::vector<std::atomic<bool>> done(which.size());
  std::atomic<std::size_t> next{0};
  auto work = [&](TesseractRecogniser& engine, bool helper) {
    for (;;) {
      if (helper && threads.retireHelper()) return;
      const std::size_t k = next.fetch_add(1);
      if (k >= which.size()) return;
      readings[which[k]] = engine.readLine(frame, lines[which[k]], quarters);
      done[k].store(true);
    }
  };
  {
    std::vector<std::jthread> crew;
    const std::size_t crewSize =
        which.empty() ? 0 : std::min<std::size_t>(static_cast<std::size_t>(threads.helpers()), which.size() - 1);
    for (std::size_t i = 0; i < crewSize; ++i)
      crew.emplace_back([&] {
        try {
          openMpOffOnThisThread();
          // Asked before a recogniser is lent (or loaded) as well as between lines.
          if (threads.retireHelper()) return;
          if (EnginePool::Lease engine = pool.acquire(setup)) work(*engine, true);
        } catch (...) {
          // Left to the others.
        }
      });
    work(own, false);
  }
  for (std::size_t k = 0; k < which.size(); ++k)
    if (!done[k].load()) readings[which[k]] = own.readLine(frame, lines[which[k]], quarters);
}

// The readings of some lines taken together, for judging the orientation.
Reading summarise(const std::vector<LineReading>& readings, const std::vector<std::size_t>& which) {
  Reading r;
  r.recognised = true;
  double confidenceSum = 0;
  int found = 0;
  for (const std::size_t i : which) {
    if (!readings[i].found) continue;
    ++found;
    confidenceSum += readings[i].confidence;
    r.longWords += readings[i].longWords;
    r.dictionaryWords += readings[i].dictionaryWords;
  }
  if (found > 0) r.meanConfidence = confidenceSum / found;
  return r;
}

// The page read line by line from one layout analysis. Lines that run across
// stand upright or on their heads, lines that run down stand turned a quarter
// either way; a first round of the longest lines read the likelier way tells
// which (when they do not read well, every line is read the other way and the
// better of the two kept), and the rest are read the way found. Tesseract's layout
// orders lines for text standing upright or turned a quarter clockwise (the
// way it reads vertical lines), so for the other two the order is reversed.
Reading readByLines(TesseractRecogniser& own, EnginePool& pool, const RecogniserSetup& setup, PageThreads& threads,
                    const PageFrame& frame, const std::vector<LayoutLine>& lines, bool useAngleClassifier,
                    int& textAngle) {
  int across = 0, down = 0;
  for (const LayoutLine& l : lines) ++(l.right - l.left >= l.bottom - l.top ? across : down);
  std::vector<int> angles = across >= down ? std::vector<int>{0, 180} : std::vector<int>{90, 270};
  // Without the classifier lines are read the way Tesseract would read them.
  if (!useAngleClassifier) angles.resize(1);

  std::vector<std::size_t> byLength(lines.size());
  std::iota(byLength.begin(), byLength.end(), std::size_t{0});
  const auto length = [&](std::size_t i) {
    return std::max(lines[i].right - lines[i].left, lines[i].bottom - lines[i].top);
  };
  std::stable_sort(byLength.begin(), byLength.end(),
                   [&](std::size_t a, std::size_t b) { return length(a) > length(b); });
  const std::size_t probeCount =
      std::min(lines.size(), std::max(kMinProbeLines, static_cast<std::size_t>(threads.helpers()) + 1));
  const std::vector<std::size_t> probe(byLength.begin(), byLength.begin() + static_cast<std::ptrdiff_t>(probeCount));
  const std::vector<std::size_t> rest(byLength.begin() + static_cast<std::ptrdiff_t>(probeCount), byLength.end());

  std::vector<LineReading> readings(lines.size());
  int chosen = angles[0];
  readLines(own, pool, setup, threads, frame, lines, probe, quartersFor(chosen), readings);
  bool restRead = false;
  if (angles.size() > 1) {
    const Reading first = summarise(readings, probe);
    if (!own.readsWell(first)) {
      // Every line is read the other way in one sweep: the page, which did
      // not read upright, most likely stands that way.
      std::vector<LineReading> turned(lines.size());
      readLines(own, pool, setup, threads, frame, lines, byLength, quartersFor(angles[1]), turned);
      if (summarise(turned, probe).quality() > first.quality()) {
        chosen = angles[1];
        readings = std::move(turned);
        restRead = true;
      }
    }
  }
  if (!restRead) readLines(own, pool, setup, threads, frame, lines, rest, quartersFor(chosen), readings);

  Reading page;
  page.recognised = true;
  page.across = across, page.down = down;
  if (chosen == 180 || chosen == 270) std::reverse(readings.begin(), readings.end());
  double confidenceSum = 0;
  for (LineReading& r : readings) {
    if (!r.found) continue;
    confidenceSum += r.confidence;
    page.longWords += r.longWords;
    page.dictionaryWords += r.dictionaryWords;
    page.lines.push_back(std::move(r.line));
  }
  if (!page.lines.empty()) page.meanConfidence = confidenceSum / static_cast<double>(page.lines.size());
  textAngle = useAngleClassifier ? chosen : 0;
  return page;
}

}  // namespace

std::optional<Answer> readPage(TesseractRecogniser& own, EnginePool& pool, const RecogniserSetup& setup,
                               const std::string& imagePath, PageThreads& threads) {
  const auto started = std::chrono::steady_clock::now();
  openMpOffOnThisThread();
  PixPtr page = decodePage(imagePath);
  if (!page) return std::nullopt;
  const bool hasResolution = pixGetYRes(page.get()) > 0;
  const bool useAngleClassifier = setup.useAngleClassifier;

  // How far the text stands turned clockwise on the page as given.
  int textAngle = 0;
  Reading best;
  bool judged = false;
  if (threads.helpers() > 0) {
    // The page is handed over, so that a straightened page is not held
    // twice; the rare page that must be read again turned is decoded again.
    const PageFrame frame = own.prepare(std::move(page), 0, hasResolution);
    if (!frame.image()) return std::nullopt;
    const std::vector<LayoutLine> lines = own.findLines();
    if (lines.size() > 1) {
      own.clear();
      best = readByLines(own, pool, setup, threads, frame, lines, useAngleClassifier, textAngle);
      judged = true;
    } else {
      best = own.readFound(frame);
      own.clear();
    }
  } else {
    // The page as given first: an upright page, the common case, is read once.
    best = own.read(page.get(), 0, hasResolution);
  }
  if (!best.recognised) return std::nullopt;
  if (!judged && useAngleClassifier && !best.lines.empty() && !(best.across >= best.down && own.readsWell(best))) {
    if (best.down > best.across && own.readsWell(best)) {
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
      if (!page) page = decodePage(imagePath);
      if (!page) return std::nullopt;
      Reading turned = own.read(page.get(), quarters, hasResolution);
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

}  // namespace nelto::recogniser
