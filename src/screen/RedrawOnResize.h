#pragma once

#include <functional>

#include "screen/Console.h"

namespace pyx {

// What a screen that waits for keys draws when the console changes its size
// meanwhile (the terminal of the local screen was resized), for as long as it
// lives. Each screen says how it is drawn at the console's new layout; the
// screens shown at once stack up, newest on top: a screen that covers the
// whole screen (the list window, the area menu, a help screen) is drawn alone,
// and one that covers only a part of it (a question on the bottom row, the
// line editor's field) is drawn over what the screens beneath it draw. The
// last to draw leaves the cursor where the waiting reader wants it.
//
// Before they are drawn, the screen already shows the window's rows from the
// top and the bar and the bottom row at the bottom (ScreenModel::resize), so a
// screen draws what has moved or now has room. Each starts from the colours
// that were current when the size changed, and they are current again for the
// reader afterwards.
class RedrawOnResize {
 public:
  enum class Covers { WholeScreen, Part };

  RedrawOnResize(Console& console, Covers covers, std::function<void()> draw);
  ~RedrawOnResize();
  RedrawOnResize(const RedrawOnResize&) = delete;
  RedrawOnResize& operator=(const RedrawOnResize&) = delete;

 private:
  friend class Console;
  // Draws this screen and, under a part, the screens beneath it first, each
  // from the colours `restoreColours` puts back.
  void redraw(const std::function<void()>& restoreColours) const;

  Console& console_;
  Covers covers_;
  std::function<void()> draw_;
  RedrawOnResize* beneath_;
};

}  // namespace pyx
