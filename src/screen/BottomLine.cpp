#include "screen/BottomLine.h"

#include "screen/AskYesNo.h"
#include "screen/RowText.h"

namespace pyx {

void ShowBottomLine(Console& console, std::string_view text) {
  ClearBottomLine(console);
  int column = 1;
  const std::string fitted = fitToRow(text, column, layout::lastColumnOf(layout::kBottomRow));
  if (!fitted.empty()) console.PutText(fitted);
}

std::string bottomLineMessage(std::string_view outcome, const FileFailure& failure) {
  return failureMessage(outcome, failure,
                        static_cast<std::size_t>(layout::lastColumnOf(layout::kBottomRow)));
}

char AskOnBottomLine(Console& console, std::string_view question) {
  ShowBottomLine(console, question);
  return AskYesNo(console);
}

void LeaveMessage(Console& console, std::string_view message) {
  ShowBottomLine(console, message);
  console.setMessageLeft(true);
}

void ClearBottomLine(Console& console) {
  console.GotoXY(layout::kBottomRow, 1);
  console.ClrEol();
}

}  // namespace pyx
