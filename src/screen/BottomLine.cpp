/*
 * Fits text to the bottom row and draws it there. Messages and paths are first shortened to the
 * width the caller gives, cut in the middle of names so that the words around them survive.
 * ShowBottomLine then clears the row and clips what is still too long. A question stays registered
 * for redrawing while its answer is awaited.
 */
#include "screen/BottomLine.h"

#include <algorithm>

#include "screen/AskYesNo.h"
#include "screen/RowText.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// What is left of a name or a directory when a row cannot hold it whole:
// enough of both ends to tell it from its neighbours.
constexpr std::size_t kShortestName = 8;
constexpr std::size_t kShortestDirectory = 16;

}  // namespace

std::size_t bottomLineWidth(const Layout& layout) {
  return static_cast<std::size_t>(layout.lastColumnOf(layout.bottomRow()));
}

std::string withNameFitted(std::string_view before, std::string_view name, std::string_view after,
                           std::size_t width) {
  const std::size_t around = before.size() + after.size();
  // Compared first because the sizes are unsigned: fixed text wider than the row would wrap to a
  // huge room.
  const std::size_t room = width > around ? width - around : 0;
  // With width 79 and 50 columns of fixed text, a 40-character name gets 29. The floor of 8 wins
  // over the width, so the result can be longer than the row.
  const std::size_t shown = std::min(name.size(), std::max(room, kShortestName));
  return std::string(before) + shortenMiddle(name, shown) + std::string(after);
}

std::string refusalMessage(std::string_view verb, std::string_view name, std::string_view reason,
                           std::size_t width) {
  return withNameFitted("Cannot " + std::string(verb) + " ", name, ": " + std::string(reason),
                        width);
}

std::string pathWithName(std::string_view directory, std::string_view name, std::size_t width) {
  if (directory.size() + name.size() <= width) return std::string(directory) + std::string(name);
  const std::size_t directoryRoom = width > name.size() ? width - name.size() : 0;
  // At width 30, a 40-character directory and a 12-character name leave 18 columns, enough to cut
  // the directory alone; a 20-character name leaves 10, so the directory gets 16 and the name 14.
  if (directoryRoom >= std::min(directory.size(), kShortestDirectory)) {
    return shortenMiddle(directory, directoryRoom) + std::string(name);
  }
  const std::string shownDirectory = shortenMiddle(directory, std::min(kShortestDirectory, width));
  return shownDirectory + shortenMiddle(name, width - shownDirectory.size());
}

void ShowBottomLine(Console& console, std::string_view text) {
  ClearBottomLine(console);
  int column = 1;
  const Layout& layout = console.layout();
  const std::string fitted = fitToRow(text, column, layout.lastColumnOf(layout.bottomRow()));
  if (!fitted.empty()) console.PutText(fitted);
}

std::string bottomLineMessage(std::string_view outcome, const FileFailure& failure,
                              const Layout& layout) {
  return failureMessage(outcome, failure, bottomLineWidth(layout));
}

BottomLineQuestion::BottomLineQuestion(Console& console, std::string_view question)
    : question_(question), shown_(console, RedrawOnResize::Covers::Part, [this, &console] {
        ShowBottomLine(console, question_);
      }) {
  ShowBottomLine(console, question_);
}

char AskOnBottomLine(Console& console, std::string_view question) {
  // Has to live until AskYesNo returns: a resize during the wait redraws the question through it.
  const BottomLineQuestion asking(console, question);
  return AskYesNo(console);
}

void LeaveMessage(Console& console, std::string_view message) {
  ShowBottomLine(console, message);
  console.setMessageLeft(true);
}

void ClearBottomLine(Console& console) {
  console.GotoXY(console.layout().bottomRow(), 1);
  console.ClrEol();
}

}  // namespace pyx
