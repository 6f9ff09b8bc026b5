#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "screen/Layout.h"
#include "screen/LocalConsole.h"
#include "screen/ScreenModel.h"
#include "support/ScriptedKeyboard.h"

namespace pyx::testing {

// Keys from a script; each time the program waits for one, the screen as it is
// then is kept, so a test can look at screens that are gone by the time the
// command returns (a help screen, row 25 before each key). The terminal can
// also be resized while the program waits, before a given key is taken.
class RecordingKeyboard final : public Keyboard {
 public:
  void type(std::string_view keys) { script_.type(keys); }
  void watch(LocalConsole& console) { console_ = &console; }
  // While the program waits for the key that comes after `keysTaken` more
  // keys, the watched console's screen takes `size`, as a resized terminal
  // gives it; the screen kept for that wait is the one drawn at the new size.
  void resizeAt(std::size_t keysTaken, const Layout& size) { resizes_[taken_ + keysTaken] = size; }
  Keystroke waitKey() override {
    if (const auto resize = resizes_.find(taken_); resize != resizes_.end() && console_) {
      console_->resize(resize->second);
      resizes_.erase(resize);
    }
    if (console_ != nullptr) snapshots.push_back(console_->screen());
    ++taken_;
    return script_.waitKey();
  }
  // The keys of the script not taken yet.
  std::size_t left() const { return script_.left(); }

  std::vector<ScreenModel> snapshots;

 private:
  ScriptedKeyboard script_;
  LocalConsole* console_ = nullptr;
  std::size_t taken_ = 0;
  std::map<std::size_t, Layout> resizes_;
};

}  // namespace pyx::testing
