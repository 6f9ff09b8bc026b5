/*
 * Hands out the scripted keys in order and throws InputEnded when none is left.
 */
#include "support/ScriptedKeyboard.h"

#include "platform/ProcessExit.h"

namespace pyx::testing {

Keystroke ScriptedKeyboard::waitKey() {
  if (keys_.empty()) throw InputEnded{};
  const Keystroke key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace pyx::testing
