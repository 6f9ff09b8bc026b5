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
// the entry's name, is to be replaced: the title bar on row 21, the entry on
// row 22, "already exists as", the existing file with its description from
// targetDir's FILES.BBS on row 24, and the question on row 25. Returns 'Y' or
// 'N'.
char AskOverwrite(Console& console, Platform& platform, const FileEntry& entry,
                  std::string_view targetDir, const FoundFile& existing);

}  // namespace pyx
