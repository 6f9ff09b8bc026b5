#include "screen/HelpScreen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/Banner.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::size_t kRowWidth = 78;
constexpr std::size_t kContentWidth = kRowWidth - 2;
constexpr std::uint8_t kFrameColour = 7;

// Box-drawing characters of code page 437.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kTeeLeft = '\xCC';
constexpr char kTeeRight = '\xB9';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

// A section title set into a frame line after `lead` horizontal bars.
struct Title {
  std::size_t lead;
  std::string_view text;
};

// A frame line: its two ends and its titles; horizontal bars fill the rest.
struct FrameLine {
  char left;
  char right;
  std::vector<Title> titles;
};

struct ContentLine {
  std::uint8_t colour;
  std::string_view text;
};

using HelpRow = std::variant<FrameLine, ContentLine>;

// Rows 2 to 23.
const std::vector<HelpRow>& HelpRows() {
  static const std::vector<HelpRow> rows = {
      FrameLine{kTopLeft, kTopRight, {{1, "[Navagate through list]"}}},
      ContentLine{9,
                  "          7 : TopOfList       8 : LineUp             9 : PageUp             "},
      ContentLine{9,
                  "          1 : BottomOfList    2 : LineDown           3 : PageDown           "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Add, Edit and Rename]"}}},
      ContentLine{10,
                  " A : Adopt/Abandon         E : Edit Description        I : Insert Blank     "},
      ContentLine{10,
                  " R : Rename File           D : Change File Date       ^A : Adopt ALL        "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Copy or Move between areas]"}}},
      ContentLine{11,
                  " C : Copy to New Area      M : Move to New Area                             "},
      ContentLine{11,
                  " $ : Mass Copy             # : Mass Move          <SP> : Toggle Tag         "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Move or Remove entries in list]"}}},
      ContentLine{12,
                  " < : Push Record     > : Pop Record   K : Kill Entry      U : UnKill Entry  "},
      ContentLine{12,
                  " [ : Stack Prev      ] : Stack Next   { : Prev Kill       } : Next Kill     "},
      ContentLine{12,
                  " ; : Show Stack                       : : Show Kill                         "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Sort list]"}}},
      ContentLine{13,
                  " F : Mark First   L : Mark Last   S : Sort by Name   T : Sort by Time       "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Search for string]"}}},
      ContentLine{14,
                  " ^F : In File Name       ^D : In Description         ^B : In Both           "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[View]"}, {1, "[All Unavailable!!]"}}},
      ContentLine{9,
                  " ALT-V : View File   ALT-F : Force SHEZ View    ALT-L : Force LIST View     "},
      FrameLine{kTeeLeft, kTeeRight, {{1, "[Misc]"}, {44, "[Not Available]"}}},
      ContentLine{10,
                  " N : New Area   W : Write List   ! : ReDraw Screen    ALT-S : Shell to DOS  "},
      FrameLine{kBottomLeft, kBottomRight, {}},
  };
  return rows;
}

std::string FrameText(const FrameLine& line) {
  std::string text(1, line.left);
  for (const Title& title : line.titles) {
    text.append(title.lead, kHorizontal);
    text += title.text;
  }
  text.append(kRowWidth - 1 - text.size(), kHorizontal);
  text += line.right;
  return text;
}

void DrawRow(Console& console, const FrameLine& line) {
  console.TextColor(kFrameColour);
  console.PutText(FrameText(line));
}

void DrawRow(Console& console, const ContentLine& line) {
  console.TextColor(kFrameColour);
  console.PutChar(kVertical);
  console.TextColor(line.colour);
  console.PutText(line.text.substr(0, kContentWidth));
  console.TextColor(kFrameColour);
  console.PutChar(kVertical);
}

}  // namespace

void ShowHelp(Console& console, FileList& list) {
  console.ClrScr();
  console.TextColor(kFrameColour);
  console.GotoXY(1, 1);
  console.PutText(kBanner);
  console.NewLine();
  for (const HelpRow& row : HelpRows()) {
    std::visit([&console](const auto& line) { DrawRow(console, line); }, row);
    console.NewLine();
  }
  console.GotoXY(25, 27);
  console.TextColor(132);
  console.PutText(kPressAnyKey);
  console.TextColor(15);
  console.GotoXY(1, 80);
  // The scan code of an extended key is taken too, so that it does not reach
  // the list as a command of its own.
  if (console.ReadKey() == 0) console.ReadKey();
  RedrawScreen(console, list);
}

}  // namespace pyx
