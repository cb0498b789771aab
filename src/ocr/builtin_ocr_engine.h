// The engine that works from the models the library carries.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "ocr/builtin_model_store.h"
#include "ocr/ocr_engine.h"

namespace nelto::ocr {

class BuiltinOcrEngine final : public OcrEngine {
 public:
  // Takes the shared model store, creating it on first use; any failure, then
  // and at every later construction in the process, is raised as
  // "Error occurred during ocr. " (trailing blank) around the store's failure.
  BuiltinOcrEngine();
  // Decodes under this engine's own lock; fails with "Error occurred during
  // ocr." around any lower failure. Rows are never sorted.
  std::shared_ptr<IOCRText> Process(ImageInput& input) override;
  // One recogniser call, loaded by its bare name through the system's library
  // search; nullopt when the answer is missing or unusable. Neither pads the
  // image nor disposes the input: its temporary file stays until the scanner
  // disposes it.
  std::optional<OcrPageResult> Decode(ImageInput& input);

  const BuiltinModelStore& Store() const { return *store_; }

 private:
  std::shared_ptr<const BuiltinModelStore> store_;
  std::mutex lock_;
};

}  // namespace nelto::ocr
