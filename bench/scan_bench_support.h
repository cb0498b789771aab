// What the scan benchmarks share: a scratch folder as the current directory,
// and the peak memory of one step measured in a fresh child process.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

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

}  // namespace nelto::bench
