#pragma once

#include <optional>
#include <utility>

#include "platform/FileFailure.h"

namespace pyx {

// What came of replacing an area's list with a new one.
enum class ReplaceOutcome {
  Replaced,          // the new list is the area's list, the old one its backup
  AlreadyThere,      // the list held these very bytes: it and its backup were left alone
  AsItWas,           // a step failed, and the area's list is as it was
  NotSynced,         // the new list is in place, but the directory could not be synced after it
  Changed,           // another program changed the list in a way its writer cannot take in:
                     // nothing was installed, and the area's list is as that program left it
  ChangedMeanwhile,  // the new list is in place, but another program changed the old one
                     // while it was installed in a way its writer could not take in: the
                     // backup holds what it left
};

struct ListReplacement {
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  std::optional<FileFailure> failure;  // the step that failed, unless Replaced

  static ListReplacement asItWas(FileFailure failure) {
    return {ReplaceOutcome::AsItWas, std::move(failure)};
  }
  // Whether the new list is the one the area has now.
  bool installed() const {
    return outcome != ReplaceOutcome::AsItWas && outcome != ReplaceOutcome::Changed;
  }
};

}  // namespace pyx
