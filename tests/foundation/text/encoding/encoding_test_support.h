// What the encoding tests share: the message of a failing call, and the
// system's python3 as the independent oracle (tests skip without it).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "foundation/exception.h"

namespace nelto::testing {

inline std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(no failure)";
}

inline bool HavePython() { return ::access("/usr/bin/python3", X_OK) == 0; }

// The script reads its input from argv[1..]; it is written to a temporary file
// so that no quoting of the shell is involved.
inline std::string RunPython(const std::string& script, const std::string& arguments = "") {
  char path[] = "/tmp/nelto-oracle-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  const ssize_t written = ::write(fd, script.data(), script.size());
  ::close(fd);
  std::string output;
  if (written == static_cast<ssize_t>(script.size())) {
    const std::string command = std::string("/usr/bin/python3 ") + path + " " + arguments;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (pipe) {
      char buffer[1 << 16];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
    }
  }
  ::unlink(path);
  return output;
}

}  // namespace nelto::testing
