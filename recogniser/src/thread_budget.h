#pragma once

#include <atomic>

namespace nelto::recogniser {

// The threads that pages are read on, counted across the process, so that all
// pages together never keep more threads working than the machine has cores.
// A caller's own thread always reads its page (it is there anyway); helpers
// are granted only from the cores left over, and no page holds more than its
// share of the cores while others are read (the cores over the callers, each
// counting its own thread): a page read line by line costs more processor
// time in all than one read in one pass, so helpers that only took cores from
// other pages would lower the pages per second of a busy process.
class ThreadBudget {
 public:
  explicit ThreadBudget(int cores);
  // The cores this process may run on (its affinity mask).
  static ThreadBudget& process();

  int cores() const { return cores_; }
  // Counts the calling thread in and grants it up to `wanted` helpers.
  int enter(int wanted);
  void leave(int granted);
  // The helpers one page may hold while the callers counted in now read.
  int helperShare() const;
  // A helper counted out, its core given back.
  void giveBack() { busy_.fetch_sub(1); }
  // Callers that come after a page was granted its helpers count in all the
  // same, and the pages then hold more threads than there are cores. One
  // helper's thread is counted out when they do (true), so that helpers give
  // back what the later callers took, and no more.
  bool retireOneIfOverbooked();

 private:
  int cores_;
  std::atomic<int> busy_{0};     // callers and their helpers at work
  std::atomic<int> callers_{0};  // pages being read
};

// One page's share of the budget, for as long as the page is read.
class PageThreads {
 public:
  PageThreads(ThreadBudget& budget, int wantedHelpers) : budget_(budget), helpers_(budget.enter(wantedHelpers)) {}
  ~PageThreads() { budget_.leave(helpers_.load()); }
  PageThreads(const PageThreads&) = delete;
  PageThreads& operator=(const PageThreads&) = delete;
  // The helpers the page holds now.
  int helpers() const { return helpers_.load(); }
  // Asked by a helper between two lines: true when it is to stop, its core
  // given back for the rest of the page, because the page holds more than its
  // share now that other pages are read, or because the process is overbooked.
  bool retireHelper() {
    int now = helpers_.load();
    while (now > budget_.helperShare()) {
      if (helpers_.compare_exchange_weak(now, now - 1)) {
        budget_.giveBack();
        return true;
      }
    }
    if (!budget_.retireOneIfOverbooked()) return false;
    helpers_.fetch_sub(1);
    return true;
  }

 private:
  ThreadBudget& budget_;
  std::atomic<int> helpers_;
};

}  // namespace nelto::recogniser
