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
// A glance at the page's orientation reads a piece of a line this many times
// as long as the line is high (some twenty characters), both ways, and takes
// a way as reading well with this many words of three letters or more.
constexpr int kGlanceLineHeights = 12;
constexpr int kGlanceMinWords = 2;
// It finds that line on the page's 1-bit form reduced by this factor (two
// halvings that keep a pixel black when any of its four is), and is made only
// on pages of at least this many pixels (A4 at about 180 dpi): on smaller ones
// the layout is found before a glance could tell.
constexpr int kGlanceReduction = 4;
constexpr std::int64_t kGlanceMinPixels = 3'000'000;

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

// The ways a page's lines may stand, the likelier first: lines that run
// across stand upright or on their heads, lines that run down stand turned a
// quarter either way (most likely clockwise, the way Tesseract reads vertical
// lines).
std::vector<int> waysOf(const std::vector<LayoutLine>& lines, int& across, int& down) {
  across = down = 0;
  for (const LayoutLine& l : lines) ++(l.right - l.left >= l.bottom - l.top ? across : down);
  return across >= down ? std::vector<int>{0, 180} : std::vector<int>{90, 270};
}

int lengthOf(const LayoutLine& l) { return std::max(l.right - l.left, l.bottom - l.top); }

// The angle a page stands at by a glance, told while its layout is analysed
// on another thread: the layout of the middle of a reduced 1-bit copy
// analysed, and the start of the longest line found there read on the page
// both ways that line may stand. The other way than the likelier one when
// that reads badly and the other well (judged as a page's reading is, but a
// piece holds fewer words); else the likelier way. Nothing when the copy shows
// no lines, or when the glance stops being wanted (the layout was found
// first) before its pieces are read.
std::optional<int> glanceAt(TesseractRecogniser& engine, const PageFrame& frame, PixPtr reduced,
                            const std::atomic<bool>& wanted) {
  // The middle of the inked part, a quarter of it: the layout analysis takes
  // time by the glyphs it finds, and the lines there are long enough.
  int x = 0, y = 0;
  if (BOX* ink = nullptr; pixClipBoxToForeground(reduced.get(), nullptr, nullptr, &ink) == 0 && ink) {
    l_int32 w = 0, h = 0;
    boxGetGeometry(ink, &x, &y, &w, &h);
    boxSetGeometry(ink, x + w / 4, y + h / 4, std::max(1, w / 2), std::max(1, h / 2));
    boxGetGeometry(ink, &x, &y, nullptr, nullptr);
    PixPtr middle(pixClipRectangle(reduced.get(), ink, nullptr));
    boxDestroy(&ink);
    if (!middle) return std::nullopt;
    reduced = std::move(middle);
  }
  std::vector<LayoutLine> lines =
      engine.findLinesOn(reduced.get(), std::max(1, frame.resolution / kGlanceReduction));
  for (LayoutLine& l : lines) l.left += x, l.right += x, l.top += y, l.bottom += y;
  reduced.reset();
  if (lines.empty() || !wanted.load()) return std::nullopt;
  int across = 0, down = 0;
  const std::vector<int> ways = waysOf(lines, across, down);
  LayoutLine piece = *std::max_element(lines.begin(), lines.end(), [](const LayoutLine& a, const LayoutLine& b) {
    return lengthOf(a) < lengthOf(b);
  });
  // Back on the page itself, where the lines read as well as in the full
  // reading.
  piece.left = (piece.left - 1) * kGlanceReduction, piece.top = (piece.top - 1) * kGlanceReduction;
  piece.right = (piece.right + 1) * kGlanceReduction, piece.bottom = (piece.bottom + 1) * kGlanceReduction;
  const int w = piece.right - piece.left, h = piece.bottom - piece.top;
  // The start in the page's terms: either way up the same ink, so that the
  // two readings compare.
  if (w >= h) piece.right = piece.left + std::min(w, h * kGlanceLineHeights);
  else piece.bottom = piece.top + std::min(h, w * kGlanceLineHeights);
  std::vector<LineReading> readings{engine.readLine(frame, piece, quartersFor(ways[0]))};
  if (!wanted.load()) return std::nullopt;
  readings.push_back(engine.readLine(frame, piece, quartersFor(ways[1])));
  const Reading likely = summarise(readings, {0}), other = summarise(readings, {1});
  const int words = std::min(engine.settings().uprightMinWords, kGlanceMinWords);
  const bool turned =
      !engine.readsWell(likely, words) && engine.readsWell(other, words) && other.quality() > likely.quality();
  return ways[turned ? 1 : 0];
}

// The recognisers and threads that read one page.
struct Readers {
  TesseractRecogniser& own;
  EnginePool& pool;
  const RecogniserSetup& setup;
  PageThreads& threads;
  // A helper still glancing at the page's orientation holds one of its cores.
  const std::atomic<bool>& glancing;
  std::size_t freeHelpers() const {
    return static_cast<std::size_t>(std::max(0, threads.helpers() - (glancing.load() ? 1 : 0)));
  }
};

// Reads lines[which[k]] into readings[which[k]] on `own` and on the page's
// helpers, each on a thread of its own with a recogniser of its own from the
// pool. A helper stops between two lines when callers that came later leave
// the process more threads than cores. A helper whose recogniser does not
// load, or whose reading fails, leaves its lines to the others; `own` reads
// whatever is left at the end.
void readLines(const Readers& readers, const PageFrame& frame, const std::vector<LayoutLine>& lines,
               const std::vector<std::size_t>& which, int quarters, std::vector<LineReading>& readings) {
  std::vector<std::atomic<bool>> done(which.size());
  std::atomic<std::size_t> next{0};
  auto work = [&](TesseractRecogniser& engine, bool helper) {
    for (;;) {
      if (helper && readers.threads.retireHelper()) return;
      const std::size_t k = next.fetch_add(1);
      if (k >= which.size()) return;
      readings[which[k]] = engine.readLine(frame, lines[which[k]], quarters);
      done[k].store(true);
    }
  };
  {
    std::vector<std::jthread> crew;
    const std::size_t crewSize = which.empty() ? 0 : std::min(readers.freeHelpers(), which.size() - 1);
    for (std::size_t i = 0; i < crewSize; ++i)
      crew.emplace_back([&] {
        try {
          openMpOffOnThisThread();
          // Asked before a recogniser is lent (or loaded) as well as between lines.
          if (readers.threads.retireHelper()) return;
          const auto linesLeft = [&] { return next.load() < which.size(); };
          if (EnginePool::Lease engine = readers.pool.acquire(readers.setup, linesLeft)) work(*engine, true);
        } catch (...) {
          // Left to the others.
        }
      });
    work(readers.own, false);
  }
  for (std::size_t k = 0; k < which.size(); ++k)
    if (!done[k].load()) readings[which[k]] = readers.own.readLine(frame, lines[which[k]], quarters);
}

// The page read line by line from one layout analysis. Lines stand one of the
// two ways waysOf gives; a first round of the longest lines, read the way a
// glance found (glanced) or else the likelier way, tells which (when they do
// not read well, every line is read the other way and the two readings are
// judged as without a glance), and the rest are read the way found.
// Tesseract's layout orders lines for text standing upright or turned a
// quarter clockwise (the way it reads vertical lines), so for the other two
// the order is reversed.
Reading readByLines(const Readers& readers, const PageFrame& frame, const std::vector<LayoutLine>& lines,
                    bool useAngleClassifier, std::optional<int> glanced, int& textAngle) {
  int across = 0, down = 0;
  std::vector<int> angles = waysOf(lines, across, down);
  // Without the classifier lines are read the way Tesseract would read them.
  if (!useAngleClassifier) angles.resize(1);

  std::vector<std::size_t> byLength(lines.size());
  std::iota(byLength.begin(), byLength.end(), std::size_t{0});
  std::stable_sort(byLength.begin(), byLength.end(),
                   [&](std::size_t a, std::size_t b) { return lengthOf(lines[a]) > lengthOf(lines[b]); });
  const std::size_t probeCount =
      std::min(lines.size(), std::max(kMinProbeLines, static_cast<std::size_t>(readers.threads.helpers()) + 1));
  const std::vector<std::size_t> probe(byLength.begin(), byLength.begin() + static_cast<std::ptrdiff_t>(probeCount));
  const std::vector<std::size_t> rest(byLength.begin() + static_cast<std::ptrdiff_t>(probeCount), byLength.end());

  // The first round is read the way a glance found, else the likelier way.
  const std::size_t firstWay = angles.size() > 1 && glanced == angles[1] ? 1 : 0;
  std::vector<LineReading> readings(lines.size());
  int chosen = angles[firstWay];
  readLines(readers, frame, lines, probe, quartersFor(chosen), readings);
  bool restRead = false;
  if (angles.size() > 1) {
    const Reading first = summarise(readings, probe);
    if (!readers.own.readsWell(first)) {
      // Every line is read the other way in one sweep: the page, which did
      // not read well, most likely stands that way.
      std::vector<LineReading> turned(lines.size());
      readLines(readers, frame, lines, byLength, quartersFor(angles[1 - firstWay]), turned);
      const Reading second = summarise(turned, probe);
      // Chosen as without a glance: the likelier way when it reads well,
      // else the better of the two readings.
      const bool secondWins = firstWay == 0 ? second.quality() > first.quality()
                                            : readers.own.readsWell(second) || !(first.quality() > second.quality());
      if (secondWins) {
        chosen = angles[1 - firstWay];
        readings = std::move(turned);
        restRead = true;
      }
    }
  }
  if (!restRead) readLines(readers, frame, lines, rest, quartersFor(chosen), readings);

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
    // While the layout is analysed here, a helper glances at a reduced copy
    // of the page for the way it stands, so that a turned page's lines are
    // read the right way at once. It is not waited for: when the layout is
    // found first, the page is read as without a glance.
    std::atomic<bool> glancing{false}, wanted{true};
    std::atomic<int> glancedAngle{-1};
    std::jthread glance;
    if (useAngleClassifier &&
        static_cast<std::int64_t>(pixGetWidth(frame.image())) * pixGetHeight(frame.image()) >= kGlanceMinPixels) {
      // Made here from the 1-bit page that the layout analysis uses anyway:
      // a small copy of the glance's own.
      PixPtr reduced;
      if (PixPtr binary = own.thresholded())
        reduced.reset(pixReduceRankBinaryCascade(binary.get(), 1, 1, 0, 0));
      if (reduced) {
        glancing.store(true);
        glance = std::jthread([&, copy = std::move(reduced)]() mutable {
          try {
            openMpOffOnThisThread();
            if (!threads.retireHelper())
              if (EnginePool::Lease engine = pool.acquire(setup, [&] { return wanted.load(); }))
                glancedAngle.store(glanceAt(*engine, frame, std::move(copy), wanted).value_or(-1));
          } catch (...) {
            // Read as without a glance.
          }
          glancing.store(false);
        });
      }
    }
    const std::vector<LayoutLine> lines = own.findLines();
    wanted.store(false);
    std::optional<int> glanced;
    if (!glancing.load() && glancedAngle.load() >= 0) glanced = glancedAngle.load();
    const Readers readers{own, pool, setup, threads, glancing};
    if (lines.size() > 1) {
      own.clear();
      best = readByLines(readers, frame, lines, useAngleClassifier, glanced, textAngle);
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
