#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer_writer.h"
#include "model_folder.h"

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

// One loaded set of models: a Tesseract engine for the text (English
// traineddata, whitelisted to the character list) and one for the page
// orientation (osd traineddata). Not shareable between threads.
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
  TesseractRecogniser() = default;
  std::vector<FileStamp> currentStamps() const;

  RecogniserSetup setup_;
  std::vector<std::string> watchedFiles_;
  std::vector<FileStamp> stamps_;
  std::unique_ptr<tesseract::TessBaseAPI> text_;
  std::unique_ptr<tesseract::TessBaseAPI> orientation_;
  int pageSegmentationMode_ = 3;
  int defaultDpi_ = 300;
  double minOrientationConfidence_ = 2.0;
};

// The calling thread's recogniser for these folders, loaded on first use and
// again when a model file changed; nothing when the models do not load.
TesseractRecogniser* threadRecogniser(const RecogniserSetup& setup);

}  // namespace nelto::recogniser
