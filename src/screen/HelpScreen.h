#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pyx {

class Console;

// A section title set into a frame line after `lead` horizontal bars.
struct HelpTitle {
  std::size_t lead = 1;
  std::string_view text;
};

// One section of a framed help screen: the titles of the frame line above
// it, and its lines of text (76 characters each) in one colour.
struct HelpSection {
  std::vector<HelpTitle> titles;
  std::uint8_t colour = 7;
  std::vector<std::string> lines;
};

// The width of a help line between the frame's two vertical bars.
inline constexpr std::size_t kHelpLineWidth = 76;

// Replaces the screen with the banner on row 1 and the sections in a double
// frame from row 2 on, each line between two vertical bars, then waits for a
// key (WaitForAnyKey). The caller draws what comes back.
void ShowHelpScreen(Console& console, const std::vector<HelpSection>& sections);

// Draws a help screen (`draw` clears the screen and writes it) with "Press any
// key to continue!" blinking red at row 25, column 27, the cursor at the top
// right, then waits for one keystroke, taken whole so that the scan code of an
// extended key does not reach the screen underneath as a key of its own. The
// help screens keep their 80 x 25 layout, at the top left of a larger screen;
// one that changes its size meanwhile shows the help again.
void WaitForAnyKey(Console& console, const std::function<void()>& draw);

}  // namespace pyx
