#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "tesseract_recogniser.h"

namespace nelto::recogniser {

// The loaded recognisers of the process, shared by every caller and every
// helper thread: a recogniser is initialised once per model folder set and
// then lent to whichever thread reads next, one thread at a time. Loading
// takes a few hundred milliseconds and tens of megabytes, so idle ones are
// kept, up to one per core (more never work at once).
class EnginePool {
 public:
  explicit EnginePool(std::size_t maxIdle) : maxIdle_(maxIdle) {}
  static EnginePool& process();

  struct Return {
    EnginePool* pool = nullptr;
    void operator()(TesseractRecogniser* engine) const;
  };
  using Lease = std::unique_ptr<TesseractRecogniser, Return>;

  // An idle recogniser for these folders whose files have not changed since
  // it loaded, else a fresh one; empty when the models do not load. Loads
  // take turns, so a caller that may stop needing one (a helper whose page
  // runs out of lines) says so through `wanted`: asked while it waits its
  // turn and once more before it loads, and empty when it answers false.
  Lease acquire(const RecogniserSetup& setup, const std::function<bool()>& wanted = {});

 private:
  void giveBack(TesseractRecogniser* engine);

  std::mutex mutex_;
  std::vector<std::unique_ptr<TesseractRecogniser>> idle_;  // least recently used first
  std::size_t maxIdle_;
};

}  // namespace nelto::recogniser
