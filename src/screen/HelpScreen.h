#pragma once

#include "model/FileList.h"
#include "screen/Console.h"

namespace pyx {

// Replaces the screen with the framed summary of the list view's one-key
// commands, waits for one key and draws the list view again. The list is not
// changed.
void ShowHelp(Console& console, FileList& list);

}  // namespace pyx
