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
};

// How a page is judged and straightened before and after it is read: the
// orientation settings (cls_params) and the skew settings (dec_model).
struct PageSettings {
  // A reading of the page as given is taken as upright when its lines run
  // across, their mean confidence (0-100) is at least this, and enough of
  // its longer words are dictionary words; otherwise the page is also read
  // turned and the better reading kept.
  double uprightMinConfidence = 75;
  double uprightMinDictionaryShare = 0.5;
  int uprightMinWords = 3;
  // The page is turned straight before reading only when its skew is at
  // least this many degrees (Tesseract reads smaller skews as they are) and
  // Leptonica's skew search is at least this sure of it.
  double deskewMinDegrees = 1.0;
  double deskewMinConfidence = 3.0;
};

// One loaded set of models: a Tesseract engine for the text (English
// traineddata, whitelisted to the character list). The orientation model is
// checked with the others, but the page's orientation is told from the text
// engine's own readings, which costs nothing on an upright page. Not
// shareable between threads.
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

  // Nothing when the image cannot be read.
  std::optional<Answer> recognise(const std::string& imagePath, bool useAngleClassifier);

 private:
  // One reading of the page turned by quarters clockwise quarter turns (and
  // straightened when skewed), with its boxes on the page as given.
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

  TesseractRecogniser() = default;
  Reading read(Pix* page, int quarters, bool hasResolution);
  bool readsWell(const Reading& reading) const;
  std::vector<FileStamp> currentStamps() const;

  RecogniserSetup setup_;
  std::vector<std::string> watchedFiles_;
  std::vector<FileStamp> stamps_;
  std::unique_ptr<tesseract::TessBaseAPI> text_;
  int pageSegmentationMode_ = 3;
  int defaultDpi_ = 300;
  PageSettings settings_;
};

// The calling thread's recogniser for these folders, loaded on first use and
// again when a model file changed; nothing when the models do not load.
TesseractRecogniser* threadRecogniser(const RecogniserSetup& setup);

}  // namespace nelto::recogniser
