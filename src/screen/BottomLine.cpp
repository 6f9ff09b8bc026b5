#include "screen/BottomLine.h"

#include "screen/ListView.h"

namespace pyx {

void ShowBottomLine(Console& console, std::string_view text) {
  ClearBottomLine(console);
  int column = 1;
  const std::string fitted = FitToRow(text, column, LastColumnOf(kBottomRow));
  if (!fitted.empty()) console.PutText(fitted);
}

void ClearBottomLine(Console& console) {
  console.GotoXY(kBottomRow, 1);
  console.ClrEol();
}

}  // namespace pyx
