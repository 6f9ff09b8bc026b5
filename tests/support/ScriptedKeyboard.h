#pragma once

#include <deque>
#include <string_view>

#include "screen/Console.h"
#include "screen/KeyNotation.h"

namespace pyx::testing {

// Keys typed from a script; when the script runs out the input has ended, as a
// closed keyboard would.
class ScriptedKeyboard final : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::string_view keys) { type(keys); }

  void type(std::string_view keys) {
    for (const auto& key : parseKeys(keys)) keys_.push_back(key);
  }
  Keystroke waitKey() override;
  std::size_t left() const { return keys_.size(); }

 private:
  std::deque<Keystroke> keys_;
};

}  // namespace pyx::testing
