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

int ThreadBudget::enter(int wanted) {
  int now = busy_.load();
  for (;;) {
    const int granted = std::clamp(cores_ - now - 1, 0, std::max(0, wanted));
    if (busy_.compare_exchange_weak(now, now + 1 + granted)) return granted;
  }
}

void ThreadBudget::leave(int granted) { busy_.fetch_sub(1 + granted); }

bool ThreadBudget::retireOneIfOverbooked() {
  int now = busy_.load();
  while (now > cores_)
    if (busy_.compare_exchange_weak(now, now - 1)) return true;
  return false;
}

}  // namespace nelto::recogniser
