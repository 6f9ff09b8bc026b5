#pragma once

// Runs a program to its end as a process of its own, its output thrown away:
// how long it took, its exit status, its peak memory and what its reads gave
// it, read before it is reaped.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pyx::bench {

struct Finished {
  int status = -1;
  double milliseconds = 0;
  long maxResidentKb = 0;
  long long bytesRead = -1;  // what its read calls gave it (/proc/<pid>/io rchar)
};

inline long long bytesReadBy(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

inline Finished runQuietly(const std::vector<std::string>& argv) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) throw std::runtime_error("fork");
  // Ended but not yet reaped, so that its counts can still be read.
  siginfo_t info{};
  ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const long long bytes = bytesReadBy(pid);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ms, usage.ru_maxrss, bytes};
}

}  // namespace pyx::bench
