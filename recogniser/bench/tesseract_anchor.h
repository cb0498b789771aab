// Tesseract alone, as a user runs it, for the scan benchmarks to compare
// with: the English model (the same eng.traineddata the built-in models
// carry), its own settings, through its API, on the page file read by
// Leptonica. Three ways of reading, each the anchor of the pages it reads
// right: PSM 3 (upright pages), PSM 1 with its own orientation detection
// (turned pages), and PSM 3 after Leptonica's pixDeskew (skewed pages).
#pragma once

#include <allheaders.h>
#include <tesseract/baseapi.h>

#include <stdexcept>
#include <string>

namespace nelto::recogniser {

enum class AnchorMode { Plain, OrientationDetection, Deskewed };

inline const char* AnchorName(AnchorMode mode) {
  switch (mode) {
    case AnchorMode::OrientationDetection: return "tess PSM 1";
    case AnchorMode::Deskewed: return "tess + pixDeskew";
    default: return "tess";
  }
}

class TesseractAnchor {
 public:
  TesseractAnchor(const char* tessdata, AnchorMode mode) : mode_(mode) {
    if (api_.Init(tessdata, "eng", tesseract::OEM_LSTM_ONLY) != 0) throw std::runtime_error("Tesseract init failed");
    // Its messages (PSM 1 reports the orientation it found) stay off the table.
    api_.SetVariable("debug_file", "/dev/null");
    api_.SetPageSegMode(mode == AnchorMode::OrientationDetection ? tesseract::PSM_AUTO_OSD : tesseract::PSM_AUTO);
  }
  ~TesseractAnchor() { api_.End(); }
  TesseractAnchor(const TesseractAnchor&) = delete;
  TesseractAnchor& operator=(const TesseractAnchor&) = delete;

  std::string Read(const std::string& file) {
    Pix* pix = pixRead(file.c_str());
    if (pix == nullptr) throw std::runtime_error("cannot read " + file);
    if (mode_ == AnchorMode::Deskewed) {
      Pix* straight = pixDeskew(pix, 0);
      pixDestroy(&pix);
      pix = straight;
      if (pix == nullptr) throw std::runtime_error("pixDeskew failed on " + file);
    }
    api_.SetImage(pix);
    char* text = api_.GetUTF8Text();
    std::string result = text ? text : "";
    delete[] text;
    api_.Clear();
    pixDestroy(&pix);
    return result;
  }

 private:
  tesseract::TessBaseAPI api_;
  AnchorMode mode_;
};

}  // namespace nelto::recogniser
