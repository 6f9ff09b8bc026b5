#pragma once

#include <string_view>

namespace pyx {

// Whether a name that came from FILES.BBS, a directory or typing can name a file
// in the area directory: not empty, no '\', '/', ':' or NUL, not "." or "..".
// A name that fails names no file, and no command touches the disk because of
// it; the platform refuses it as well ("its name leaves the area").
bool isBareFileName(std::string_view name);

// Whether a name holds the DOS wildcards * or ?.
bool hasWildcards(std::string_view name);

}  // namespace pyx
