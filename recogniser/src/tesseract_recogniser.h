#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer_writer.h"
#include "model_folder.h"

struct Pix;
namespace tesseract {
class TessBaseAPI;
}

namespace nelto::recogniser {

// The folders and switches a decode configuration names.
struct RecogniserSetup {
  std::string detectionFolder;       // dec_info, dec_model, dec_params
  std::string classificationFolder;  // cls_info, cls_model, cls_params
  std::string recognitionFolder;     // rec_info, rec_model, rec_params
  std::string characterList;         // keys.txt
  bool useAngleClassifier = false;
  int threads = 1;  // cpu_math_library_num_threads: how many may read one page
};

// How a page is judged and straightened before and after it is read: the
// orientation settings (cls_params) and the skew settings (dec_model).
struct PageSettings {
  // A reading is taken as upright when its lines run across, their mean
  // confidence (0-100) is at least this, and enough of its longer words are
  // dictionary words; otherwise the page is also read turned and the better
  // reading kept.
  double uprightMinConfidence = 75;
  double uprightMinDictionaryShare = 0.5;
  int uprightMinWords = 3;
  // The page is turned straight before reading only when its skew is at
  // least this many degrees (Tesseract reads smaller skews as they are),
  // Leptonica's skew search is at least this sure of it, and the skew runs
  // lines into one another: the page's row profile as it stands keeps at most
  // deskewMaxSharpnessKept of the sharpness it has sheared straight.
  double deskewMinDegrees = 1.0;
  double deskewMinConfidence = 3.0;
  double deskewMaxSharpnessKept = 0.05;
};

struct PixDeleter {
  void operator()(Pix* p) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A page turned straight by its skew: by radians clockwise about its centre,
// onto a canvas of straightWidth x straightHeight (the page's own size when
// its ink stays on it). A box found there goes back as the box that encloses
// its four corners turned back, clipped to the page before straightening.
struct Straightening {
  double radians = 0;
  int width = 0, height = 0;                  // before
  int straightWidth = 0, straightHeight = 0;  // after
  void unturnBox(int& left, int& top, int& right, int& bottom) const;
};

// The page as Tesseract is given it: turned by whole quarters, and
// straightened when it was skewed. A straightened page keeps only the size
// of its skewed form, so that a skewed A4 page is not held twice while it is
// read.
struct PageFrame {
  PixPtr upright;   // until straightened
  PixPtr straight;  // when skewed
  std::optional<Straightening> straightening;
  int quarters = 0;    // clockwise quarter turns from the page as given
  int resolution = 0;  // dots per inch Tesseract reads it at
  int uprightWidth = 0, uprightHeight = 0;
  Pix* image() const { return straight ? straight.get() : upright.get(); }
  // A box found on image(), taken back onto the page as given.
  void toPageAsGiven(int& left, int& top, int& right, int& bottom) const;
};

// One reading of a page, with its boxes on the page as given.
struct Reading {
  std::vector<AnswerLine> lines;
  bool recognised = false;
  double meanConfidence = 0;  // of the lines, 0-100
  int longWords = 0, dictionaryWords = 0;
  int across = 0, down = 0;  // lines wider than tall, and taller than wide
  double dictionaryShare() const;
  // For choosing between two readings of one page.
  double quality() const;
};

// A text line the layout analysis found, on the frame's image.
struct LayoutLine {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct LineReading {
  bool found = false;
  AnswerLine line;  // box on the page as given
  double confidence = 0;
  int longWords = 0, dictionaryWords = 0;
};

// One loaded set of models: a Tesseract engine for the text (English
// traineddata, whitelisted to the character list). The orientation model is
// checked with the others, but the page's orientation is told from the text
// engine's own readings. One thread at a time: the process's pool lends it.
class TesseractRecogniser {
 public:
  ~TesseractRecogniser();
  TesseractRecogniser(const TesseractRecogniser&) = delete;
  TesseractRecogniser& operator=(const TesseractRecogniser&) = delete;

  // Checks every model against its info file and loads it; nothing when a
  // file is missing, a digest differs or a setting is unusable.
  static std::unique_ptr<TesseractRecogniser> load(const RecogniserSetup& setup);

  bool servesFolders(const RecogniserSetup& setup) const;
  // Same folders, and none of their files changed since loading.
  bool isCurrentFor(const RecogniserSetup& setup) const;
  const PageSettings& settings() const { return settings_; }
  bool readsWell(const Reading& reading) const { return readsWell(reading, settings_.uprightMinWords); }
  // The same judgement of a reading that may hold fewer words.
  bool readsWell(const Reading& reading, int minWords) const;

  // The whole page turned by quarters clockwise quarter turns (and
  // straightened when skewed), read in one pass.
  Reading read(Pix* page, int quarters, bool hasResolution);

  // The same in steps: the page set up for reading, its text lines found
  // once, then either read here in one pass or line by line by any
  // recogniser of the same models. prepare takes the page (a clone when the
  // caller keeps it) and lets it go once it is straightened.
  PageFrame prepare(PixPtr page, int quarters, bool hasResolution);
  std::vector<LayoutLine> findLines();
  // The page's 1-bit form that findLines works on (made now if not yet).
  PixPtr thresholded();
  // The text lines of another picture of a page (part of a reduced copy, read
  // at resolution dots per inch), found as findLines finds them, with no
  // straightening; the boxes are on that picture.
  std::vector<LayoutLine> findLinesOn(Pix* image, int resolution);
  Reading readFound(const PageFrame& frame);
  // One line, its picture turned by quarters clockwise quarter turns first.
  LineReading readLine(const PageFrame& frame, const LayoutLine& line, int quarters);
  // Lets go of the page (prepare's frame stays the caller's).
  void clear();

 private:
  TesseractRecogniser() = default;
  Reading collect(const PageFrame& frame);
  std::vector<FileStamp> currentStamps() const;

  RecogniserSetup setup_;
  std::vector<std::string> watchedFiles_;
  std::vector<FileStamp> stamps_;
  std::unique_ptr<tesseract::TessBaseAPI> text_;
  int pageSegmentationMode_ = 3;
  int defaultDpi_ = 300;
  PageSettings settings_;
};

}  // namespace nelto::recogniser
