// Work that must end by a deadline but cannot be stopped once started (an RE2
// search): it runs on a worker thread while the caller waits for it only until
// the deadline. The answer the caller gets is the work's own, or none.
#pragma once

#include <chrono>
#include <functional>

namespace nelto::regex {

// Runs job on a worker of a process-wide pool and waits for it until deadline.
// True when the job ended by then. Past the deadline the caller goes on and
// the job runs to its end alone, so it must own everything it touches and
// throw nothing. The pool keeps at most one worker per core; a job that finds
// every worker busy waits for one, and is dropped unstarted when its deadline
// passes first.
bool RunBeforeDeadline(std::function<void()> job, std::chrono::steady_clock::time_point deadline);

}  // namespace nelto::regex
