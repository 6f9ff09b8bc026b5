#include "platform/LimitedChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// A build with AddressSanitizer: an allocation the child's limit refuses
// fails as in any other build (malloc answers null, and the reader says it
// ran out of memory) instead of ending the child with the sanitizer's report.
extern "C" const char* __asan_default_options() {  // NOLINT(*-reserved-identifier)
  return "allocator_may_return_null=1";
}
#endif

namespace pyx {

namespace {

using Clock = std::chrono::steady_clock;

// How the child ends when it has no answer to give.
constexpr int kOutOfMemory = 3;
constexpr int kThrew = 4;

// The address space the program holds now, which the child's limit comes on
// top of: what it has mapped is not the work's cost (and a build with a
// sanitizer maps terabytes it never uses).
rlim_t mappedBytes() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  if (!(statm >> pages)) return 0;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

[[noreturn]] void runChild(int answer, const std::function<std::string()>& work,
                           const ChildLimits& limits) {
  // The limits' signals end the child, whatever the program made of them.
  ::signal(SIGXCPU, SIG_DFL);
  const rlim_t memory = mappedBytes() + limits.memoryBytes;
  const rlimit space{memory, memory};
  const auto seconds = static_cast<rlim_t>(limits.processorTime.count());
  // SIGXCPU at the limit; should it be caught or ignored, SIGKILL a second on.
  const rlimit processor{seconds, seconds + 1};
  if (::setrlimit(RLIMIT_AS, &space) != 0 || ::setrlimit(RLIMIT_CPU, &processor) != 0) {
    ::_exit(kThrew);
  }
  int status = 0;
  try {
    if (!writeAll(answer, work())) status = kThrew;
  } catch (const std::bad_alloc&) {
    status = kOutOfMemory;
  } catch (...) {
    status = kThrew;
  }
  ::_exit(status);
}

// Takes what the child writes until it closes its end or the clock runs out;
// false when the clock ran out.
bool readAnswer(int fd, Clock::time_point deadline, std::size_t most, std::string& bytes) {
  std::array<char, 16384> piece{};
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return false;
    if (polled < 0) return true;  // nothing more can come
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    // Drained to the end either way, so that the child never waits to write.
    const auto take = std::min(static_cast<std::size_t>(got), most - std::min(most, bytes.size()));
    bytes.append(piece.data(), take);
  }
}

}  // namespace

ChildAnswer runLimited(const std::function<std::string()>& work, const ChildLimits& limits) {
  std::array<int, 2> channel{};
  if (::pipe2(channel.data(), O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return {};
  }
  if (child == 0) {
    ::close(channel[0]);
    runChild(channel[1], work, limits);
  }
  ::close(channel[1]);
  ChildAnswer answer;
  const bool inTime =
      readAnswer(channel[0], Clock::now() + limits.wallTime, limits.answerBytes, answer.bytes);
  ::close(channel[0]);
  if (!inTime) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!inTime) {
    answer.outcome = ChildOutcome::OverLimit;
  } else if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    answer.outcome = code == 0              ? ChildOutcome::Answered
                     : code == kOutOfMemory ? ChildOutcome::OverLimit
                                            : ChildOutcome::Failed;
  } else if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    answer.outcome =
        signal == SIGXCPU || signal == SIGKILL ? ChildOutcome::OverLimit : ChildOutcome::Failed;
  }
  if (answer.outcome != ChildOutcome::Answered) answer.bytes.clear();
  return answer;
}

}  // namespace pyx
