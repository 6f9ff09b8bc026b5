#pragma once

#include <string_view>

namespace pyx {

struct Context;

inline constexpr std::string_view kShellMessage = "Type EXIT to return...";
inline constexpr std::string_view kFilesMayHaveChanged = "The files may have changed";

// Alt-S: "Type EXIT to return..." on a cleared screen, then, on the local
// screen, the sysop's shell ($SHELL, else /bin/sh) in the area's directory on
// the terminal as it was before PYX took it (runShellProcess). Afterwards the
// list is drawn again; an unmodified list with empty stacks is loaded again
// from disk, where the sysop may have changed the files, and any other is kept
// as it is with "The files may have changed" on the bottom row. The ANSI
// modes show the message and start nothing: a remote screen never gets a
// shell.
void ShellToDos(Context& ctx);

}  // namespace pyx
