#pragma once

#include <functional>
#include <utility>

#include "screen/Console.h"
#include "screen/ScreenModel.h"

namespace pyx {

// Shows the screen model on a real terminal (ncursesw), or nowhere in tests.
class ScreenDisplay {
 public:
  virtual ~ScreenDisplay() = default;
  // Brings the terminal up to date with the model, sounding new bells.
  virtual void show(const ScreenModel& screen) = 0;
  // Whether a notice hides the screen (a terminal too small for it): keys
  // typed then are refused, since the sysop cannot see what they would do.
  virtual bool hidesScreen() const { return false; }
  // Sounds the bell for a refused key.
  virtual void refuseKey() {}
};

// The local console: every operation writes into the screen model, and flush
// hands the model to the display.
class LocalConsole final : public Console {
 public:
  // `display` may be null (tests read the model itself); it must outlive the
  // console. The screen starts at `size`.
  explicit LocalConsole(Keyboard& keyboard, ScreenDisplay* display = nullptr,
                        const Layout& size = kStandardLayout)
      : Console(keyboard), display_(display), screen_(size) {
    changeLayout(size, [] {});
  }

  // The screen takes another size (its terminal was resized): the rows move
  // as ScreenModel::resize moves them, and the screens being shown are drawn
  // again at the new size (RedrawOnResize), the current colours kept.
  void resize(const Layout& size) {
    if (size == layout()) return;
    screen_.resize(size);
    const std::uint8_t attribute = screen_.attribute();
    changeLayout(size, [this, attribute] { screen_.setAttribute(attribute); });
  }

  void TextColor(std::uint8_t colour) override { screen_.setForeground(colour); }
  void TextBackground(std::uint8_t colour) override { screen_.setBackground(colour); }
  void ClrScr() override { screen_.clearScreen(); }
  void ClrEol() override { screen_.clearToEndOfLine(); }
  void GotoXY(int row, int column) override { screen_.moveTo(row, column); }
  void PutText(std::string_view text) override { screen_.write(text); }
  void PutChar(char ch) override { screen_.write(ch); }
  void NewLine() override { screen_.write("\r\n"); }
  void flush() override {
    if (display_ != nullptr) display_->show(screen_);
  }

  const ScreenModel& screen() const { return screen_; }

  // How the terminal is lent (the console session's way); without one, a
  // program lent the terminal gets the standard input and output as they are.
  using TerminalLender = std::function<void(const TerminalUse&)>;
  void setTerminalLender(TerminalLender lender) { lender_ = std::move(lender); }
  bool handOverTerminal(const TerminalUse& use) override {
    if (lender_) {
      lender_(use);
    } else {
      use(TerminalDescriptors{});
    }
    return true;
  }

 protected:
  Keystroke nextKeystroke() override {
    for (;;) {
      const Keystroke key = keyboard().waitKey();
      if (display_ == nullptr || !display_->hidesScreen()) return key;
      display_->refuseKey();
    }
  }

 private:
  ScreenDisplay* display_;
  ScreenModel screen_;
  TerminalLender lender_;
};

}  // namespace pyx
