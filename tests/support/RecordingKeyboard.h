#pragma once

#include <string_view>
#include <vector>

#include "screen/LocalConsole.h"
#include "screen/ScreenModel.h"
#include "support/ScriptedKeyboard.h"

namespace pyx::testing {

// Keys from a script; each time the program waits for one, the screen as it is
// then is kept, so a test can look at screens that are gone by the time the
// command returns (a help screen, row 25 before each key).
class RecordingKeyboard final : public Keyboard {
 public:
  void type(std::string_view keys) { script_.type(keys); }
  void watch(const LocalConsole& console) { console_ = &console; }
  Keystroke waitKey() override {
    if (console_ != nullptr) snapshots.push_back(console_->screen());
    return script_.waitKey();
  }
  // The keys of the script not taken yet.
  std::size_t left() const { return script_.left(); }

  std::vector<ScreenModel> snapshots;

 private:
  ScriptedKeyboard script_;
  const LocalConsole* console_ = nullptr;
};

}  // namespace pyx::testing
