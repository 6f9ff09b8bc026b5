#pragma once

#include <string_view>

#include "model/Context.h"

namespace pyx {

// Writes a message on row 25 that stays there until the next key: the command
// loop then leaves row 25 alone on its next pass instead of repainting the
// area path over it.
void LeaveMessage(Context& ctx, std::string_view message);

}  // namespace pyx
