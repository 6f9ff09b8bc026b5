#include "areas/AreaMenu.h"
#include "screen/Banner.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

struct HelpLine {
  int row;
  const char* text;
};

constexpr HelpLine kHelpLines[] = {
    {3, "7 : Upper Left      8 : Move Up            9 : Upper Right"},
    {4, "4 : Move Left                              6 : Move Right"},
    {5, "1 : Lower Left      2 : Move Down          3 : Lower Right"},
    {7, "TAB : Add temporary path"},
};

constexpr int kHelpColumn = 15;
constexpr std::uint8_t kHelpColour = 7;
constexpr std::uint8_t kPromptColour = 132;  // red, blinking

}  // namespace

void AreaMenu::ShowAreaMenuHelp() {
  Console& console = ctx_.console;
  console.ClrScr();
  console.TextColor(kHelpColour);
  console.GotoXY(1, 1);
  console.PutText(kBanner);
  for (const HelpLine& line : kHelpLines) {
    console.GotoXY(line.row, kHelpColumn);
    console.PutText(line.text);
  }
  console.GotoXY(25, 27);
  console.TextColor(kPromptColour);
  console.PutText(kPressAnyKey);
  console.TextColor(15);
  console.GotoXY(1, 80);
  // An extended key arrives as two codes; both belong to this one keystroke,
  // so the scan code must not reach the menu as a key of its own.
  if (console.ReadKey() == 0) console.ReadKey();
  DrawFrame(console);
}

}  // namespace pyx
