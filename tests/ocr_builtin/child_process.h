// Runs the scan child in a process of its own and collects what it prints.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ocr/ocr_test_support.h"

extern char** environ;

namespace nelto::ocr::testing {

struct ChildScan {
  bool ok = false;
  std::string message;  // the failure's message, or empty
  std::string inner;    // the lower failure's message
  std::string text;
  std::vector<std::string> blocks;  // "X Y W H CONFIDENCE TEXT"
  bool tempKept = false;
  bool tempAfterDispose = true;
};

struct ChildRun {
  int exitCode = -1;
  std::string output;
  std::vector<ChildScan> scans;
  int creations = -1;
  std::string store;          // "ok" or "fail MESSAGE" when only the store was made
  long fd1 = -1, fd2 = -1;    // bytes written to file descriptors 1 and 2
  std::string fdText;         // what they received
};

inline std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline ChildRun ParseChildOutput(int exitCode, const std::string& output) {
  ChildRun run;
  run.exitCode = exitCode;
  run.output = output;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "store") {
      run.store = Unescape(rest);
    } else if (key == "fd1") {
      run.fd1 = std::stol(rest);
    } else if (key == "fd2") {
      run.fd2 = std::stol(rest);
    } else if (key == "fd-text") {
      run.fdText = Unescape(rest);
    } else if (key == "scan") {
      ChildScan scan;
      const size_t second = rest.find(' ');
      const std::string status = rest.substr(second + 1, 4);
      scan.ok = status == "ok";
      if (!scan.ok && rest.size() > second + 6) scan.message = Unescape(rest.substr(second + 6));
      run.scans.push_back(scan);
    } else if (run.scans.empty()) {
      if (key == "creations") run.creations = std::stoi(rest);
    } else if (key == "inner") {
      run.scans.back().inner = Unescape(rest);
    } else if (key == "text") {
      run.scans.back().text = Unescape(rest);
    } else if (key == "block") {
      run.scans.back().blocks.push_back(Unescape(rest));
    } else if (key == "temp-kept") {
      run.scans.back().tempKept = rest == "1";
    } else if (key == "temp-after-dispose") {
      run.scans.back().tempAfterDispose = rest == "1";
    } else if (key == "creations") {
      run.creations = std::stoi(rest);
    }
  }
  return run;
}

// The stand-in recogniser copied into folder/recogniser, open to every user,
// for a child that runs as an ordinary user: the build tree may lie in a
// folder only its owner can enter (a checkout in a "mktemp -d" folder), out of
// that user's reach. folder itself must be open to others. Returns the
// library path to run the child with.
inline std::string RecogniserOpenToAll(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path dir = folder / "recogniser";
  fs::create_directories(dir);
  fs::copy_file(fs::path(NELTO_RECOGNISER_DIR) / "libnelto_ocrsystem.so", dir / "libnelto_ocrsystem.so",
                fs::copy_options::overwrite_existing);
  const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec;
  fs::permissions(dir, readable);
  fs::permissions(dir / "libnelto_ocrsystem.so", readable);
  return dir.string();
}

// Runs the child with the given arguments in the current directory. The
// recogniser is found by its bare name through the system's library search, so
// libraryPath (or none) decides which recogniser, if any, the child finds.
inline ChildRun RunChild(const std::vector<std::string>& arguments, const std::optional<std::string>& libraryPath) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0) environment.emplace_back(*e);
  if (libraryPath) environment.push_back("LD_LIBRARY_PATH=" + *libraryPath);
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> args{NELTO_SCAN_CHILD};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) return ParseChildOutput(-1, output);
  return ParseChildOutput(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output);
}

// A scratch folder (also the current directory) with an empty application-data
// folder in it, and the model folders the store makes under that.
class StoreFolders {
 public:
  StoreFolders()
      : appData_(scratch_.Path() / "appdata"),
        common_(appData_ / "Nelto.OCR" / "OCRCommon"),
        english_(common_ / "English_1.01") {
    std::filesystem::create_directories(appData_);
  }

 protected:
  ScratchDirectory scratch_;
  std::filesystem::path appData_, common_, english_;
};

}  // namespace nelto::ocr::testing
