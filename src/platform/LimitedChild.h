#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace pyx {

// What a piece of work run in a child process may cost. Reading what callers
// upload (an archive whose format asks for a dictionary of gigabytes, or holds
// millions of members) must cost the program no more than a damaged file.
struct ChildLimits {
  // Address space the child may take beyond what the program held when it
  // started it (RLIMIT_AS).
  std::size_t memoryBytes = std::size_t{64} << 20;
  // Processor time (RLIMIT_CPU).
  std::chrono::seconds processorTime{10};
  // Time on the clock, for a child that waits instead of working.
  std::chrono::seconds wallTime{30};
  // The most of the answer taken back.
  std::size_t answerBytes = std::size_t{1} << 20;
};

enum class ChildOutcome {
  Answered,   // the work gave its answer
  OverLimit,  // it ran out of memory (an allocation failed) or of time, and was stopped
  Failed,     // it ended otherwise without an answer (a crash)
};

struct ChildAnswer {
  ChildOutcome outcome = ChildOutcome::Failed;
  std::string bytes;  // Answered: what the work returned
};

// Runs `work` in a child process (fork) under the limits (setrlimit) and
// takes back the bytes it returns; the program itself never holds what the
// work allocates. The work may throw std::bad_alloc to say it ran out of
// memory. It runs in a copy of the program with one thread: it must not wait
// for locks another thread may have held, nor write to the program's streams.
ChildAnswer runLimited(const std::function<std::string()>& work, const ChildLimits& limits = {});

// `work` run in a child process (runLimited), its result handed back as the
// bytes `encode` makes of it and taken in by `decode` (an optional result):
// the result; `overLimit` where the child went over its limits; `noAnswer`
// where it ended without an answer that decodes.
template <typename Result, typename Work, typename Encode, typename Decode>
Result resultInChild(const ChildLimits& limits, const Work& work, const Encode& encode,
                     const Decode& decode, Result overLimit, Result noAnswer) {
  const ChildAnswer answer = runLimited([&] { return encode(work()); }, limits);
  if (answer.outcome == ChildOutcome::OverLimit) return overLimit;
  if (answer.outcome == ChildOutcome::Answered) {
    if (auto result = decode(answer.bytes)) return std::move(*result);
  }
  return noAnswer;
}

}  // namespace pyx
