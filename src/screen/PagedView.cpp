/*
 * Lets the sysop scroll through a row source on the full screen until Esc or Q. The one thing it
 * remembers is the place of the window's top row: a key is turned into a keypad digit, move works
 * out a new top from the rows the source reports, and draw repaints everything when the top has
 * changed. Rows are fetched afresh for each repaint, so a resize just needs the top pulled back
 * into range before drawing.
 */
#include "screen/PagedView.h"

#include <algorithm>

#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/Keys.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kKeys = "Esc or Q: back to the list    Home End PgUp PgDn Up Down: move";

// The cast matters where char is signed: a CP437 byte from 0x80 up would be negative there, count
// as below 0x20 and be blanked.
bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

std::string blanked(std::string text) {
  std::replace_if(text.begin(), text.end(), isControl, ' ');
  return text;
}

class PagedView {
 public:
  PagedView(Console& console, ViewSource& source, std::string_view title)
      : console_(console), source_(source), title_(title) {}

  void run() {
    // At another width the rows of a place may be fewer (a wrapped line fits
    // on one): the view stays where it is unless that is past its last window.
    const RedrawOnResize shown(console_, RedrawOnResize::Covers::WholeScreen, [this] {
      top_ = std::min(top_, lastTop());
      draw();
    });
    draw();
    for (;;) {
      const Keystroke key = console_.ReadKeystroke();
      char command = static_cast<char>(upperChar(static_cast<char>(key.charCode)));
      // Function and arrow keys become the digit on their keypad key, so move has one set of cases
      // for both; '\0' stands for no such digit and moves nothing.
      if (isExtended(key)) command = keypadDigit(key.scanCode).value_or('\0');
      if (key == charKey(key::kEsc) || command == 'Q') return;
      if (move(command)) draw();
    }
  }

 private:
  int height() const { return console_.layout().windowHeight(); }
  int width() const { return console_.layout().columns; }
  // At least one row, so that a zero or negative count cannot turn into a huge unsigned one.
  std::size_t rows(int count) const { return static_cast<std::size_t>(std::max(count, 1)); }

  // Where the last window begins: the end shows on its last row.
  ViewSource::Place lastTop() {
    // The front is the farthest of the rows found. With places 0 to 99, an end of 100 and a 20-row
    // window it is 80; a source shorter than the window gives its first row.
    const auto before = source_.rowsBefore(source_.end(), rows(height()), width());
    return before.empty() ? 0 : before.front();
  }

  // The view after a key; whether it moved.
  bool move(char command) {
    const ViewSource::Place was = top_;
    const ViewSource::Place last = lastTop();
    switch (command) {
      case '7':
        top_ = 0;
        break;
      case '1':
        top_ = last;
        break;
      case '8':
      case '9': {
        const int step = command == '8' ? 1 : console_.layout().pageStep();
        const auto before = source_.rowsBefore(top_, rows(step), width());
        // Near the start fewer rows come back than the step asks for, and the front is then the
        // first row.
        if (!before.empty()) top_ = before.front();
        break;
      }
      case '2':
      case '3': {
        const int step = command == '2' ? 1 : console_.layout().pageStep();
        const auto ahead = source_.rowsFrom(top_, rows(step), width());
        // The place after `step` rows is the new top, held at the last window. The inner max keeps
        // a top already beyond that window from jumping backwards on a downward key.
        if (!ahead.empty()) top_ = std::min(ahead.back().next, std::max(last, top_));
        break;
      }
      default:
        break;
    }
    return top_ != was;
  }

  void draw() {
    Console& c = console_;
    c.TextBackground(colour::kBlack);
    c.TextColor(colour::kLightGrey);
    c.ClrScr();
    const auto shown = source_.rowsFrom(top_, rows(height()), width());
    int row = 1;
    for (const ViewSource::Row& line : shown) {
      c.GotoXY(row++, 1);
      c.PutText(blanked(line.text.substr(0, static_cast<std::size_t>(width()))));
    }
    const ViewSource::Place reached = shown.empty() ? top_ : shown.back().next;
    const ViewSource::Place end = source_.end();
    // Measured at the end of the rows shown and rounded down, so 999 of 1000 is 99 and 100 means
    // the end is in view.
    const auto percent = end > 0 ? reached * 100 / end : 100;
    std::string bar = " " + blanked(std::string(title_));
    const std::string where = std::to_string(percent) + "% ";
    // To the row's last column but one, as the title bar runs.
    const auto room = static_cast<std::size_t>(width() - 1);
    // Keeps one blank before the percentage: on 80 columns room is 79, and with "45% " the title
    // part is cut to 74.
    if (bar.size() + where.size() + 1 > room) bar = bar.substr(0, room - where.size() - 1);
    bar += std::string(room - bar.size() - where.size(), ' ') + where;
    c.GotoXY(c.layout().barRow(), 1);
    c.TextColor(colour::kBlack);
    c.TextBackground(colour::kCyan);
    c.PutText(bar);
    c.TextColor(colour::kWhite);
    c.TextBackground(colour::kBlack);
    ShowBottomLine(c, kKeys);
    ParkCursor(c);
    c.flush();
  }

  Console& console_;
  ViewSource& source_;
  std::string_view title_;
  ViewSource::Place top_ = 0;
};

}  // namespace

void ShowPagedView(Console& console, ViewSource& source, std::string_view title) {
  PagedView(console, source, title).run();
}

}  // namespace pyx
