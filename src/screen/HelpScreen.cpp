/*
 * Draws framed help pages and holds them on screen until a key is pressed. ShowHelpScreen hands
 * its section drawing as a callback to WaitForAnyKey, which adds the prompt and uses the pair both
 * for the first showing and for redraws after a resize. The callback refers to the caller's
 * sections, which stay valid because the wait ends before ShowHelpScreen returns.
 */
#include "screen/HelpScreen.h"

#include "screen/Banner.h"
#include "screen/Console.h"
#include "screen/Layout.h"
#include "screen/Palette.h"
#include "screen/RedrawOnResize.h"

namespace pyx {

namespace {

constexpr std::size_t kFrameWidth = kHelpLineWidth + 2;
constexpr std::uint8_t kFrameColour = colour::kLightGrey;
constexpr int kPromptColumn = 27;

// Box-drawing characters of code page 437.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kTeeLeft = '\xCC';
constexpr char kTeeRight = '\xB9';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

// Bars fill the line to 77 characters before the right corner, so no titles give 76 bars. The size
// test keeps the unsigned subtraction from wrapping when titles are longer; those are not cut.
std::string frameText(char left, char right, const std::vector<HelpTitle>& titles) {
  std::string text(1, left);
  for (const HelpTitle& title : titles) {
    text.append(title.lead, kHorizontal);
    text += title.text;
  }
  if (text.size() < kFrameWidth - 1) text.append(kFrameWidth - 1 - text.size(), kHorizontal);
  text += right;
  return text;
}

void DrawFrameLine(Console& console, char left, char right, const std::vector<HelpTitle>& titles) {
  console.TextColor(kFrameColour);
  console.PutText(frameText(left, right, titles));
  console.NewLine();
}

void DrawTextLine(Console& console, std::uint8_t colour, std::string_view text) {
  console.TextColor(kFrameColour);
  console.PutChar(kVertical);
  console.TextColor(colour);
  // Longer text is cut, but shorter text is not padded: the right bar lines up only when the line
  // fills all 76 columns.
  console.PutText(text.substr(0, kHelpLineWidth));
  console.TextColor(kFrameColour);
  console.PutChar(kVertical);
  console.NewLine();
}

void DrawHelpScreen(Console& console, const std::vector<HelpSection>& sections) {
  console.ClrScr();
  console.TextColor(kFrameColour);
  console.GotoXY(1, 1);
  console.PutText(kBanner);
  console.NewLine();
  bool first = true;
  for (const HelpSection& section : sections) {
    // Later sections join the frame with tees; with no sections only the bottom line is drawn.
    DrawFrameLine(console, first ? kTopLeft : kTeeLeft, first ? kTopRight : kTeeRight,
                  section.titles);
    first = false;
    for (const std::string& line : section.lines) DrawTextLine(console, section.colour, line);
  }
  DrawFrameLine(console, kBottomLeft, kBottomRight, {});
}

void DrawPrompt(Console& console) {
  console.GotoXY(kStandardLayout.bottomRow(), kPromptColumn);
  console.TextColor(colour::kBlinkingRed);
  console.PutText(kPressAnyKey);
  console.TextColor(colour::kWhite);
  console.GotoXY(1, kStandardLayout.columns);
}

}  // namespace

void ShowHelpScreen(Console& console, const std::vector<HelpSection>& sections) {
  WaitForAnyKey(console, [&] { DrawHelpScreen(console, sections); });
}

void WaitForAnyKey(Console& console, const std::function<void()>& draw) {
  const auto show = [&] {
    draw();
    DrawPrompt(console);
  };
  show();
  // Named so that it lives through the read below; a temporary would be destroyed before the wait
  // began.
  const RedrawOnResize shown(console, RedrawOnResize::Covers::WholeScreen, show);
  console.ReadKeystroke();
}

}  // namespace pyx
