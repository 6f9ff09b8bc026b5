#pragma once

// How tests look at a FileFailure: by its reason alone where the reason is
// what the test is about, and printed whole when an expectation fails.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"

namespace pyx {

inline void PrintTo(const FileFailure& failure, std::ostream* out) {
  *out << '{' << failure.operation << " | " << failure.path << " | " << failure.reason << '}';
}

namespace testing {

// The reason of a failure, or nothing when the operation was done.
inline std::optional<std::string> reasonOf(const std::optional<FileFailure>& failure) {
  if (!failure) return std::nullopt;
  return failure->reason;
}

// What an operation made, as an optional: nothing when it failed.
template <typename T>
std::optional<T> valueOf(const OrFailure<T>& made) {
  if (!made) return std::nullopt;
  return *made;
}

// Whether a message on row 25 has the one form of a failure's message: the
// outcome, the reason whole, then the operation and the path in brackets,
// within the 79 columns the row has.
inline ::testing::AssertionResult isFailureMessage(std::string_view message,
                                                   std::string_view outcome,
                                                   std::string_view reason) {
  const std::string start = std::string(outcome) + ": " + std::string(reason) + " (";
  if (!message.starts_with(start) || !message.ends_with(")") || message.size() > 79) {
    return ::testing::AssertionFailure() << '"' << message << "\" is not \"" << start << "...)\"";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing
}  // namespace pyx
