#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace pyx {

// How a file operation tells that it failed: what was done, on which host path,
// and why. Every operation whose failure leaves the area as it was answers this
// way, and the program goes on.
struct FileFailure {
  // What was done to the path, as it reads before it: "create", "write",
  // "close", "erase", "read", "sync", "set the date of", and for the
  // operations of two names "rename FILES.PYX to", "copy FOO.ZIP to".
  std::string operation;
  // The host path, as the sysop would look it up (a path on a drive that is
  // not mapped as PYX holds it).
  std::string path;
  // The system's words (strerror), or the platform's own for what it refuses.
  std::string reason;

  bool operator==(const FileFailure&) const = default;
};

// What a file operation makes (a file to write, a file's contents), or the
// failure that kept it from being made. Read as an optional: true when made.
template <typename T>
class OrFailure {
 public:
  // Either is what an operation returns, so both convert.
  OrFailure(T value) : value_(std::move(value)) {}                  // NOLINT(*-explicit-*)
  OrFailure(FileFailure failure) : failure_(std::move(failure)) {}  // NOLINT(*-explicit-*)

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Only when nothing was made.
  const FileFailure& failure() const { return *failure_; }
  // What was made, or `fallback` where nothing was.
  T valueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  std::optional<FileFailure> failure_;
};

// A file operation failed and left the area between two states: its list is
// under no name a reader looks for, the old one and the new one beside it.
// Nothing after it could trust the area to be as the program believes, so the
// program ends. Thrown for that alone, and caught once, in main, which restores
// the terminal, prints the message on standard error and ends with status 2.
class AreaLeftBetweenStates : public std::runtime_error {
 public:
  // `state` says where the area was left ("FILES.BBS missing, the old list is
  // FILES.BAK, the new one FILES.PYX"); `failure` is the step that left it so.
  AreaLeftBetweenStates(std::string state, FileFailure failure);

  const std::string& state() const { return state_; }
  const FileFailure& failure() const { return failure_; }

 private:
  std::string state_;
  FileFailure failure_;
};

// A width that never shortens: a line of its own, as on standard error.
inline constexpr std::size_t kWholeLine = std::string::npos;

// Why a file is refused, as the refusals and failures give it.
inline constexpr std::string_view kNameLeavesArea = "its name leaves the area";
inline constexpr std::string_view kSymbolicLink = "it is a symbolic link";
inline constexpr std::string_view kLinkLeadsOutside = "it is a link to a file outside the areas";

// The one form of a failure's message: `outcome` (what came of the work), the
// reason, then the operation and the path in brackets:
//   Not written: No space left on device (write /srv/bbs/files/FILES.PYX)
// Within `width` characters the reason and the path both stay readable: the
// path gives way first, shortened in its middle with "...", until it has half
// of the room the two share; then the reason gives way too, in its middle. A
// width that cannot hold the outcome and the operation cuts the end off.
std::string failureMessage(std::string_view outcome, const FileFailure& failure,
                           std::size_t width = kWholeLine);

}  // namespace pyx
