#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include "screen/LocalConsole.h"
#include "screen/TerminalError.h"

struct screen;  // ncurses' SCREEN, kept out of this header

namespace pyx {

// Shows the screen model on a terminal through ncursesw, at the terminal's top
// left: each CP437 byte as the Unicode character it shows, the 16 foreground
// and 8 background colours, blink, and one bell for each BEL written since the
// last showing. A terminal too small for the model shows a notice of the size
// the screen needs instead, until it is resized. ncurses only draws: the keys
// are read from the keyboard's descriptor by the program itself.
class CursesDisplay final : public ScreenDisplay {
 public:
  // Takes over the terminal on `outputFd`; `inputFd` is handed to ncurses,
  // which never reads it. The notice asks for a terminal of `needed`. Throws
  // TerminalError.
  CursesDisplay(int outputFd, int inputFd, const Layout& needed = kStandardLayout);
  ~CursesDisplay() override { restore(); }
  CursesDisplay(const CursesDisplay&) = delete;
  CursesDisplay& operator=(const CursesDisplay&) = delete;

  void show(const ScreenModel& model) override;
  bool hidesScreen() const override;
  void refuseKey() override;
  // The terminal changed its size: the next show() draws everything anew.
  void resized();
  // The terminal's rows and columns.
  Layout terminalSize() const;
  // Gives the terminal back (leaves the alternate screen, shows the cursor).
  // Safe to call more than once; nothing is shown afterwards.
  void restore();
  // Gives the terminal back for a while, as restore() does, to another
  // program; resume() takes it again, and the next show() draws every cell
  // (the other program has drawn over them) at the terminal's size then.
  void suspend();
  void resume();

 private:
  enum class Palette { Sixteen, EightBold, None };

  void drawModel(const ScreenModel& model);
  void drawSizeNotice();

  struct FileCloser {
    // The unique_ptr holding the stream is its owner; the deleter only ends it.
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> output_;
  std::unique_ptr<std::FILE, FileCloser> input_;
  ::screen* screen_ = nullptr;
  int outputFd_;
  Layout needed_;
  Palette palette_ = Palette::None;
  unsigned bellsShown_ = 0;
  bool cleared_ = false;
  Layout shownSize_ = kStandardLayout;  // the model's, at the last showing
  // The model as it was last drawn, so that a showing hands ncurses only the
  // cells that changed; none when every cell must be drawn.
  std::optional<ScreenModel> drawn_;
};

}  // namespace pyx
