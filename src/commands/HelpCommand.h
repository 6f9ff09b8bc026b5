#pragma once

#include <vector>

#include "screen/HelpScreen.h"

namespace pyx {

struct Context;

// The help screen of the list view: its sections, each line made of the keys
// at their columns, every key named with its help text from the key table.
std::vector<HelpSection> listHelpSections();

// "?": shows the help screen, waits for a key and draws the list again. The
// list is not changed.
void ShowHelp(Context& ctx);

}  // namespace pyx
