// The public face of the OCR service: scan an image, read the result.
#pragma once

#include <memory>
#include <string>

#include "foundation/object.h"
#include "foundation/stream.h"
#include "ocr/configure_options.h"
#include "ocr/image_input.h"
#include "ocr/ocr_engine.h"
#include "ocr/ocr_text.h"

namespace nelto::ocr {

class OcrScanner final : public Object {
 public:
  OcrScanner() = default;
  ~OcrScanner() override;

  // Both scan forms build a new image input, store it, and run the engine
  // (a built-in one when none is configured). True when a result was produced.
  bool Scan(const std::u16string& fileName);
  bool Scan(Stream& stream, int32_t formatCode);

  // The last result; fails with "Run Process first." before the first success.
  std::shared_ptr<IOCRText> Text() const;

  // Chooses and stores the engine; on failure the previous engine stays.
  void ConfigureDependencies(const ConfigureOptions& options);

  // Disposes the current image input; the scanner stays usable.
  void Dispose();

  OcrEngine* Engine() const { return engine_.get(); }
  // Installs an engine directly; for tests that script the engine's answers.
  void UseEngine(std::unique_ptr<OcrEngine> engine) { engine_ = std::move(engine); }
  ImageInput* CurrentImageInput() const { return imageInput_.get(); }

  // "<configs><lang>…</lang></configs>" with the language escaped, or empty.
  static std::u16string BuildOverrideText(const std::u16string& language);

 private:
  bool Process();
  void ReplaceImageInput(std::unique_ptr<ImageInput> input);

  std::shared_ptr<IOCRText> result_;
  std::unique_ptr<OcrEngine> engine_;
  std::unique_ptr<ImageInput> imageInput_;
};

}  // namespace nelto::ocr
