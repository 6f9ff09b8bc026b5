#include "platform/FileFailure.h"

#include <algorithm>

#include "text/Strings.h"

namespace pyx {

namespace {

// How much of a shortened path's start stays beside its last component.
constexpr std::size_t kPathStartKept = 4;

}  // namespace

AreaLeftBetweenStates::AreaLeftBetweenStates(std::string state, FileFailure failure)
    : std::runtime_error(failureMessage(state, failure)),
      state_(std::move(state)),
      failure_(std::move(failure)) {}

std::string failureMessage(std::string_view outcome, const FileFailure& failure,
                           std::size_t width) {
  const auto compose = [&](std::string_view reason, std::string_view path) {
    std::string text(outcome);
    text += ": ";
    text += reason;
    text += " (";
    text += failure.operation;
    text += ' ';
    text += path;
    text += ')';
    return text;
  };
  const std::string& reason = failure.reason;
  const std::string& path = failure.path;
  std::string whole = compose(reason, path);
  if (whole.size() <= width) return whole;
  const std::size_t fixed = whole.size() - reason.size() - path.size();
  const std::size_t room = width > fixed ? width - fixed : 0;
  // The path keeps its last component and a few characters of its start
  // ("/srv...FILES.PYX") before the reason gives way, unless that would take
  // more than half of the room.
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? path.size() : path.size() - slash;
  const std::size_t pathFloor = std::min(path.size(), name + kPathStartKept + 3);
  const std::size_t pathLeft = room > reason.size() ? room - reason.size() : 0;
  const std::size_t pathShare = std::max(pathLeft, std::min(pathFloor, (room + 1) / 2));
  return clip(
      compose(shortenMiddle(reason, room - pathShare), shortenMiddle(path, pathShare, name)),
      width);
}

}  // namespace pyx
