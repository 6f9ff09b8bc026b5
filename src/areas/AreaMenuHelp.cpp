/*
 * Shows the keys of the area menu on a cleared screen through WaitForAnyKey, then draws the frame
 * again. DrawFrame is given only the console, so the items and the marker are left for the caller
 * to draw.
 */
#include "areas/AreaMenu.h"
#include "screen/Banner.h"
#include "screen/HelpScreen.h"
#include "screen/ListView.h"
#include "screen/Palette.h"

namespace pyx {

namespace {

struct HelpLine {
  int row;
  const char* text;
};

// Screen rows; row 6 is skipped to set TAB apart from the movement keys.
constexpr HelpLine kHelpLines[] = {
    {3, "7 : Upper Left      8 : Move Up            9 : Upper Right"},
    {4, "4 : Move Left                              6 : Move Right"},
    {5, "1 : Lower Left      2 : Move Down          3 : Lower Right"},
    {7, "TAB : Add temporary path"},
};

constexpr int kHelpColumn = 15;
constexpr std::uint8_t kHelpColour = colour::kLightGrey;

}  // namespace

void AreaMenu::ShowAreaMenuHelp() {
  Console& console = parts_.console;
  WaitForAnyKey(console, [&console] {
    console.ClrScr();
    console.TextColor(kHelpColour);
    console.GotoXY(1, 1);
    console.PutText(kBanner);
    for (const HelpLine& line : kHelpLines) {
      console.GotoXY(line.row, kHelpColumn);
      console.PutText(line.text);
    }
  });
  DrawFrame(console);
}

}  // namespace pyx
