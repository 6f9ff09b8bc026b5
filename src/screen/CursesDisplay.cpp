#include "screen/CursesDisplay.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/Cp437.h"
#include "screen/TerminalType.h"

namespace pyx {

namespace {

// PC colour numbers (blue is 1, red 4) in curses' order (red is 1, blue 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::FILE* openStream(int fd, const char* mode) {
  // Close-on-exec, as every descriptor of the program: a shell started from
  // it holds none of them.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  std::FILE* file = ::fdopen(copy, mode);
  if (file == nullptr) ::close(copy);
  return file;
}

}  // namespace

CursesDisplay::CursesDisplay(int outputFd, int inputFd, const Layout& needed)
    : outputFd_(outputFd), needed_(needed) {
  // ncursesw draws Unicode characters in the terminal's own encoding, which the
  // locale tells it. A plain C locale mostly means that no locale was set up
  // (a service, a bare container) rather than a terminal without UTF-8; the
  // box characters then need UTF-8 all the same.
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  output_.reset(openStream(outputFd, "w"));
  input_.reset(openStream(inputFd, "r"));
  if (!output_ || !input_)
    throw TerminalError("cannot use the terminal: " + std::string(std::strerror(errno)));
  requireCursorAddressing(outputFd);
  screen_ = newterm(nullptr, output_.get(), input_.get());
  if (screen_ == nullptr) throw TerminalError(unusableTerminalType());
  set_term(screen_);
  // newterm puts the terminal into cbreak mode, which turns the signal keys
  // back on: Ctrl-C, Ctrl-\ and Ctrl-Z must stay the keys 3, 28 and 26, and
  // Ctrl-S and Ctrl-Q must not stop and start the output.
  raw();
  noecho();
  // The keys are read by the program itself; ncurses must not wait for typed
  // keys before it draws, nor read any.
  typeahead(-1);
  nonl();
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  curs_set(1);

  if (has_colors()) {
    start_color();
    // Pair 0 cannot be set with init_pair; black on black, the colour pair
    // numbered 0 below, is made its colours instead.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
      palette_ = Palette::Sixteen;
      for (short background = 0; background < 8; ++background) {
        for (short foreground = 0; foreground < 16; ++foreground) {
          const auto colour = static_cast<short>(kCursesColour[foreground & 7] + (foreground & 8));
          const auto pair = static_cast<short>(foreground + 16 * background);
          if (pair != 0) init_pair(pair, colour, kCursesColour[background]);
        }
      }
    } else if (COLOR_PAIRS >= 8 * 8) {
      palette_ = Palette::EightBold;
      for (short background = 0; background < 8; ++background) {
        for (short foreground = 0; foreground < 8; ++foreground) {
          const auto pair = static_cast<short>(foreground + 8 * background);
          if (pair != 0) init_pair(pair, kCursesColour[foreground], kCursesColour[background]);
        }
      }
    }
  }
}

void CursesDisplay::restore() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  output_.reset();
  input_.reset();
}

void CursesDisplay::suspend() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  endwin();
}

void CursesDisplay::resume() {
  if (screen_ == nullptr) return;
  // The next refresh leaves the sysop's screen for the program's again.
  resized();
}

void CursesDisplay::resized() {
  if (screen_ == nullptr) return;
  winsize size{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  cleared_ = false;
}

Layout CursesDisplay::terminalSize() const {
  if (screen_ == nullptr) return needed_;
  return Layout{LINES, COLS};
}

void CursesDisplay::show(const ScreenModel& model) {
  if (screen_ == nullptr) return;
  if (!cleared_) {
    // After a resize every cell is drawn on a blank terminal, the parts beyond
    // the screen included.
    clearok(curscr, TRUE);
    erase();
    drawn_.reset();
    cleared_ = true;
  }
  shownSize_ = model.size();
  if (hidesScreen()) {
    drawSizeNotice();
    drawn_.reset();
  } else {
    drawModel(model);
  }
  refresh();
  if (model.bells() != bellsShown_) {
    beep();
    bellsShown_ = model.bells();
  }
}

bool CursesDisplay::hidesScreen() const {
  return screen_ != nullptr && !terminalSize().holds(shownSize_);
}

void CursesDisplay::refuseKey() {
  if (screen_ == nullptr) return;
  beep();
}

void CursesDisplay::drawModel(const ScreenModel& model) {
  // A large screen has many cells, most of them as they were: ncurses finds
  // what to send among the cells it is given, and is given only those.
  const bool whole = !drawn_ || drawn_->size() != model.size();
  for (int row = 1; row <= model.rows(); ++row) {
    for (int column = 1; column <= model.columns(); ++column) {
      const ScreenModel::Cell& cell = model.cell(row, column);
      if (!whole && drawn_->cell(row, column) == cell) continue;
      const int foreground = cell.attribute & 0x0F;
      const int background = (cell.attribute >> 4) & 0x07;
      attr_t attributes = (cell.attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
      short pair = 0;
      switch (palette_) {
        case Palette::Sixteen:
          pair = static_cast<short>(foreground + 16 * background);
          break;
        case Palette::EightBold:
          pair = static_cast<short>((foreground & 7) + 8 * background);
          if (foreground >= 8) attributes |= A_BOLD;
          break;
        case Palette::None:
          if (foreground >= 8) attributes |= A_BOLD;
          if (background != 0) attributes |= A_REVERSE;
          break;
      }
      const wchar_t text[2] = {static_cast<wchar_t>(cp437Glyph(cell.ch)), L'\0'};
      cchar_t drawn;
      setcchar(&drawn, text, attributes, pair, nullptr);
      mvadd_wch(row - 1, column - 1, &drawn);
    }
  }
  move(model.cursorRow() - 1, model.cursorColumn() - 1);
  drawn_ = model;
}

void CursesDisplay::drawSizeNotice() {
  erase();
  const std::string lines[] = {
      "PYX needs a terminal of " + std::to_string(needed_.columns) + " x " +
          std::to_string(needed_.rows) + ".",
      "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ":",
      "please make it larger.",
  };
  // Light grey on black, as the PC screen starts; pair 0 is black on black.
  const attr_t colour = palette_ == Palette::None ? A_NORMAL : COLOR_PAIR(7);
  attron(colour);
  int row = 0;
  for (const auto& line : lines) {
    if (row >= LINES) break;
    mvaddnstr(row++, 0, line.c_str(), COLS);
  }
  attroff(colour);
  move(0, 0);
}

}  // namespace pyx
