#include "engine_pool.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "thread_budget.h"

namespace nelto::recogniser {

EnginePool& EnginePool::process() {
  // Never destroyed: helper threads of a host that exits while scanning may
  // still hand recognisers back.
  static EnginePool* pool = new EnginePool(static_cast<std::size_t>(ThreadBudget::process().cores()));
  return *pool;
}

void EnginePool::Return::operator()(TesseractRecogniser* engine) const {
  if (engine) pool->giveBack(engine);
}

EnginePool::Lease EnginePool::acquire(const RecogniserSetup& setup, const std::function<bool()>& wanted) {
  std::vector<std::unique_ptr<TesseractRecogniser>> stale;
  {
    std::lock_guard guard(mutex_);
    for (std::size_t i = idle_.size(); i-- > 0;) {
      if (!idle_[i]->servesFolders(setup)) continue;
      std::unique_ptr<TesseractRecogniser> engine = std::move(idle_[i]);
      idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
      if (engine->isCurrentFor(setup)) return Lease(engine.release(), Return{this});
      stale.push_back(std::move(engine));  // same folders, changed files: load afresh
    }
  }
  // Tesseract keeps some parameters process-wide and writes them while it
  // initialises, so two threads must not load at the same time (and a load
  // must not write one that running recognisers read: see debugFileSet).
  // A page waits for its helpers at the end of each round, so in a fresh
  // process helpers queued for their turn would hold the page for a load
  // each: they stop waiting once their page needs them no longer.
  static std::mutex turns;
  static std::condition_variable turnFree;
  static bool loading = false;
  {
    std::unique_lock lock(turns);
    for (;;) {
      if (wanted && !wanted()) return Lease(nullptr, Return{this});
      if (!loading) break;
      turnFree.wait_for(lock, std::chrono::milliseconds(2));
    }
    loading = true;
  }
  struct TurnDone {
    ~TurnDone() {
      {
        std::lock_guard lock(turns);
        loading = false;
      }
      turnFree.notify_one();
    }
  } turnDone;
  return Lease(TesseractRecogniser::load(setup).release(), Return{this});
}

void EnginePool::giveBack(TesseractRecogniser* engine) {
  std::unique_ptr<TesseractRecogniser> returned(engine), evicted;
  std::lock_guard guard(mutex_);
  idle_.push_back(std::move(returned));
  if (idle_.size() > maxIdle_) {
    evicted = std::move(idle_.front());
    idle_.erase(idle_.begin());
  }
}

}  // namespace nelto::recogniser
