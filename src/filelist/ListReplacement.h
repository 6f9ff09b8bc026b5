#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FileFailure.h"

namespace pyx {

// What came of replacing an area's list with a new one.
enum class ReplaceOutcome {
  Replaced,          // the new list is the area's list, the old one its backup
  AlreadyThere,      // the list held these very bytes: it and its backup were left alone
  AsItWas,           // a step failed, and the area's list is as it was
  Refused,           // nothing was done: the list may not be replaced now (`refusal` says why)
  NotSynced,         // the new list is in place, but the directory could not be synced after it
  Changed,           // another program changed the list in a way its writer cannot take in:
                     // nothing was installed, and the area's list is as that program left it
  ChangedMeanwhile,  // the new list is in place, but another program changed the old one
                     // while it was installed in a way its writer could not take in: the
                     // backup holds what it left
};

// Why a list is not replaced at all, as the messages give it after their
// outcome ("Not written: FILES.BBS is a symbolic link").
inline constexpr std::string_view kListIsLink = "FILES.BBS is a symbolic link";
inline constexpr std::string_view kListBeingWritten = "Another program is writing FILES.BBS";

struct ListReplacement {
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  std::optional<FileFailure> failure;  // the step that failed: AsItWas, NotSynced
  std::string refusal;                 // Refused: why (kListIsLink, kListBeingWritten)

  static ListReplacement asItWas(FileFailure failure) {
    return {ReplaceOutcome::AsItWas, std::move(failure), {}};
  }
  static ListReplacement refused(std::string_view why) {
    return {ReplaceOutcome::Refused, std::nullopt, std::string(why)};
  }
  // Whether the new list is the one the area has now.
  bool installed() const {
    return outcome != ReplaceOutcome::AsItWas && outcome != ReplaceOutcome::Refused &&
           outcome != ReplaceOutcome::Changed;
  }
  // What a message says after its outcome: the refusal, or the failure in
  // its one form (failureMessage) within `width`.
  std::string message(std::string_view outcomeText, std::size_t width = kWholeLine) const;
};

}  // namespace pyx
