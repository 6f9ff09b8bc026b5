/*
 * Shows a message on row 25 and flags it for the next pass.
 */
#include "frame/BottomRow.h"

namespace pyx {

void LeaveMessage(Context& ctx, std::string_view message) {
  ctx.console.GotoXY(25, 1);
  ctx.console.ClrEol();
  ctx.console.PutText(message);
  ctx.messageLeft = true;
}

}  // namespace pyx
