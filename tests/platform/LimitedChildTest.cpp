// Work run in a child process under limits of memory and processor time:
// its answer comes back whole, and work that needs more than it may have is
// stopped at the limit, whatever it does.
#include "platform/LimitedChild.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace pyx {
namespace {

TEST(LimitedChild, TheAnswerComesBackWhole) {
  const std::string big(300'000, 'x');
  const ChildAnswer answer = runLimited([&] { return big + "end"; });
  EXPECT_EQ(answer.outcome, ChildOutcome::Answered);
  EXPECT_EQ(answer.bytes, big + "end");
  EXPECT_EQ(runLimited([] { return std::string(); }).outcome, ChildOutcome::Answered);
}

// Takes and touches `bytes` of memory as a C library does (malloc, which
// answers null where the limit refuses it), and says so with std::bad_alloc.
std::string allocated(std::size_t bytes) {
  const std::unique_ptr<char, decltype(&std::free)> memory(
      static_cast<char*>(std::malloc(bytes)),  // NOLINT(*-no-malloc,*-owning-memory)
      &std::free);
  if (!memory) throw std::bad_alloc();
  std::memset(memory.get(), 1, bytes);
  return "allocated";
}

TEST(LimitedChild, WorkBeyondItsMemoryIsStopped) {
  ChildLimits limits;
  limits.memoryBytes = std::size_t{32} << 20;
  // An allocation beyond the limit fails, as an archive's dictionary of
  // gigabytes does; the work says so.
  const ChildAnswer refused = runLimited([] { return allocated(std::size_t{256} << 20); }, limits);
  EXPECT_EQ(refused.outcome, ChildOutcome::OverLimit);
  EXPECT_EQ(refused.bytes, "");
  // Within the limit the same work goes through.
  const ChildAnswer within = runLimited([] { return allocated(std::size_t{8} << 20); }, limits);
  EXPECT_EQ(within.outcome, ChildOutcome::Answered);
  EXPECT_EQ(within.bytes, "allocated");
}

TEST(LimitedChild, WorkBeyondItsProcessorTimeIsStopped) {
  ChildLimits limits;
  limits.processorTime = std::chrono::seconds(1);
  const auto start = std::chrono::steady_clock::now();
  const ChildAnswer answer = runLimited(
      [] {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
        return std::string("never");
      },
      limits);
  EXPECT_EQ(answer.outcome, ChildOutcome::OverLimit);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(LimitedChild, WorkThatWaitsIsStoppedByTheClock) {
  ChildLimits limits;
  limits.wallTime = std::chrono::seconds(1);
  const ChildAnswer answer = runLimited(
      [] {
        ::pause();
        return std::string("never");
      },
      limits);
  EXPECT_EQ(answer.outcome, ChildOutcome::OverLimit);
}

TEST(LimitedChild, WorkThatCrashesHasNoAnswer) {
  const ChildAnswer answer = runLimited([] {
    std::raise(SIGSEGV);
    return std::string("never");
  });
  EXPECT_EQ(answer.outcome, ChildOutcome::Failed);
  EXPECT_EQ(answer.bytes, "");
}

}  // namespace
}  // namespace pyx
