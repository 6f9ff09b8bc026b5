/*
 * Pairs drawing a bottom-row message with the flag that protects it.
 */
#include "commands/LeaveMessage.h"

#include "screen/BottomLine.h"

namespace pyx {

void LeaveMessage(Context& ctx, std::string_view message) {
  ShowBottomLine(ctx.console, message);
  ctx.messageLeft = true;
}

}  // namespace pyx
