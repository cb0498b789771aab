/*
 * Two atomic counts, threads at work and callers, decide how many helpers a caller gets. Each
 * enter needs one leave, passed the helpers still held, since retired ones are already subtracted.
 */
#include "thread_budget.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace nelto::recogniser {

namespace {
int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
}  // namespace

ThreadBudget::ThreadBudget(int cores) : cores_(std::max(1, cores)) {}

ThreadBudget& ThreadBudget::process() {
  static ThreadBudget budget(availableCores());
  return budget;
}

int ThreadBudget::helperShare() const { return std::max(0, cores_ / std::max(1, callers_.load()) - 1); }

int ThreadBudget::enter(int wanted) {
  // Counted in first, so that the share below already includes this caller.
  callers_.fetch_add(1);
  const int share = helperShare();
  int now = busy_.load();
  for (;;) {
    const int granted = std::clamp(std::min(cores_ - now - 1, share), 0, std::max(0, wanted));
    // A failed exchange reloads now, and the grant is worked out again from it.
    if (busy_.compare_exchange_weak(now, now + 1 + granted)) return granted;
  }
}

void ThreadBudget::leave(int granted) {
  busy_.fetch_sub(1 + granted);
  callers_.fetch_sub(1);
}

bool ThreadBudget::retireOneIfOverbooked() {
  int now = busy_.load();
  while (now > cores_)
    if (busy_.compare_exchange_weak(now, now - 1)) return true;
  return false;
}

}  // namespace nelto::recogniser
