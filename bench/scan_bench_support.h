// What the scan benchmarks share: a scratch folder as the current directory,
// the peak memory of one step measured in a fresh child process, and the
// figures of a series of timed rounds.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelto::bench {

// A fresh folder under the system's temporary folder that is the current
// directory while it lives (Temp/ of the image input lands there).
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline long StatusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}

// Child side: resets the peak to the current size (writing 5 to clear_refs),
// so that start-up and warming up do not count, and returns that size in KiB.
inline long StartPeakMeasurement() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKilobytes("VmRSS:");
}

// Child side: prints the size before and the peak since, in KiB.
inline void ReportPeak(long baseline) { std::printf("%ld %ld\n", baseline, StatusKilobytes("VmHWM:")); }

// Parent side: runs this program again with the argument flag + what and reads
// the child's report; false when the child failed.
inline bool RunPeakChild(const std::string& flag, const std::string& what, long& baseline, long& peak) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
  const std::string command = std::string("'") + self + "' " + flag + what;
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return false;
  const bool ok = std::fscanf(child, "%ld %ld", &baseline, &peak) == 2;
  return ::pclose(child) == 0 && ok;
}

inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The times (or ratios) of one measure over the rounds: the best, the median,
// and the spread, (slowest - fastest) / median, which says how much the
// machine's other work moved the figures.
class Rounds {
 public:
  void Add(double value) { values_.push_back(value); }
  bool Empty() const { return values_.empty(); }
  double Best() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
  double Median() const {
    if (values_.empty()) return 0;
    std::vector<double> v = values_;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  double Spread() const {
    if (values_.empty() || Median() == 0) return 0;
    const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
    return (*hi - *lo) / Median();
  }

 private:
  std::vector<double> values_;
};

// The decode configuration with the threads one page may use replaced: the
// library's template grants ten.
inline std::u16string WithPageThreads(std::u16string config, int threads) {
  const std::u16string key = u"cpu_math_library_num_threads";
  const size_t at = config.find(key);
  if (at == std::u16string::npos) return config;
  size_t end = config.find(u'\n', at);
  if (end == std::u16string::npos) end = config.size();
  std::u16string line = key + u"  ";
  for (const char c : std::to_string(threads)) line += static_cast<char16_t>(c);
  return config.replace(at, end - at, line);
}

}  // namespace nelto::bench
