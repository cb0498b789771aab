#include "capi/values/regex/deadline_runner.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace nelto::regex {

namespace {

struct Task {
  std::function<void()> job;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool abandoned = false;  // its caller has gone: not to be started
};

// Workers wait for tasks for the life of the process. The pool is never
// destroyed: a worker may still be finishing an abandoned task while the
// process exits.
class Pool {
 public:
  static Pool& Instance() {
    static Pool* pool = new Pool();
    return *pool;
  }

  bool Run(std::function<void()> job, std::chrono::steady_clock::time_point deadline) {
    auto task = std::make_shared<Task>();
    task->job = std::move(job);
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(task);
      if (queue_.size() > idle_ && workers_ < limit_) {
        ++workers_;
        std::thread([this] { Work(); }).detach();
      }
    }
    ready_.notify_one();
    std::unique_lock lock(task->mutex);
    if (task->ended.wait_until(lock, deadline, [&] { return task->done; })) return true;
    task->abandoned = true;
    return false;
  }

 private:
  Pool() : limit_(std::max(2u, std::thread::hardware_concurrency())) {}

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [&] { return !queue_.empty(); });
      --idle_;
      std::shared_ptr<Task> task = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      bool run;
      {
        std::lock_guard taskLock(task->mutex);
        run = !task->abandoned;
      }
      if (run) task->job();
      task->job = nullptr;  // what it owns goes here, not with its caller
      {
        std::lock_guard taskLock(task->mutex);
        task->done = true;
      }
      task->ended.notify_all();
      task.reset();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::shared_ptr<Task>> queue_;
  size_t idle_ = 0;
  size_t workers_ = 0;
  const size_t limit_;
};

}  // namespace

bool RunBeforeDeadline(std::function<void()> job, std::chrono::steady_clock::time_point deadline) {
  return Pool::Instance().Run(std::move(job), deadline);
}

}  // namespace nelto::regex
