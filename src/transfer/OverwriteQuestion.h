#pragma once

#include <string>
#include <string_view>

#include "model/FileEntry.h"
#include "platform/Platform.h"
#include "screen/Console.h"

namespace pyx {

// The description a target FILES.BBS gives a file name: of every line that
// holds the name anywhere, the last one's text after its first blank (the
// whole line when it has none), cut to 144 characters; empty when no line
// holds it.
std::string describedIn(std::string_view listText, std::string_view fileName);

// The screen that asks whether `existing`, the file already in targetDir under
// the entry's name, is to be replaced, on the screen's five lowest rows (21 to
// 25 of 25): the title bar, the entry, "already exists as", the existing file
// with its description from targetDir's FILES.BBS, and the question on the
// bottom row. A screen that changes its size meanwhile shows them again on its
// lowest rows. Returns 'Y' or 'N'.
char AskOverwrite(Console& console, Platform& platform, const FileEntry& entry,
                  const Directory& targetDir, const FoundFile& existing);

}  // namespace pyx
