/*
 * Words an outcome for the user; a failure, when set, takes precedence and leaves any refusal
 * unused.
 */
#include "filelist/ListReplacement.h"

#include "text/Strings.h"

namespace pyx {

std::string ListReplacement::message(std::string_view outcomeText, std::size_t width) const {
  if (failure) return failureMessage(outcomeText, *failure, width);
  std::string text(outcomeText);
  if (!refusal.empty()) text += ": " + refusal;
  return clip(text, width);
}

}  // namespace pyx
