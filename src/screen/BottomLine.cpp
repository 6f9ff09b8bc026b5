#include "screen/BottomLine.h"

#include "screen/AskYesNo.h"
#include "screen/RowText.h"

namespace pyx {

void ShowBottomLine(Console& console, std::string_view text) {
  ClearBottomLine(console);
  int column = 1;
  const Layout& layout = console.layout();
  const std::string fitted = fitToRow(text, column, layout.lastColumnOf(layout.bottomRow()));
  if (!fitted.empty()) console.PutText(fitted);
}

std::string bottomLineMessage(std::string_view outcome, const FileFailure& failure,
                              const Layout& layout) {
  return failureMessage(outcome, failure,
                        static_cast<std::size_t>(layout.lastColumnOf(layout.bottomRow())));
}

BottomLineQuestion::BottomLineQuestion(Console& console, std::string_view question)
    : question_(question), shown_(console, RedrawOnResize::Covers::Part, [this, &console] {
        ShowBottomLine(console, question_);
      }) {
  ShowBottomLine(console, question_);
}

char AskOnBottomLine(Console& console, std::string_view question) {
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
