#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Environment.h"
#include "platform/FileFailure.h"
#include "platform/TerminalDescriptors.h"

namespace pyx {

// How the sysop's shell is started: the program, the directory it starts in,
// the terminal it runs on, and a line written on that terminal before it
// starts.
struct ShellStart {
  std::string program;
  std::string directory;  // a host path
  TerminalDescriptors terminal;
  std::string_view greeting;
};

// The shell the environment's SHELL names, or /bin/sh where it names none.
std::string sysopShellProgram(const EnvironmentLookup& environment);

// Runs the shell (a name without a slash found on the PATH) to its end,
// whatever its exit status, and answers nothing; or why it could not be
// started, the directory or the program refused. The shell gets nothing of
// this process but its environment: default signal dispositions, an empty signal mask, the terminal
// as its standard input, output and error, and no other descriptor. Meanwhile
// the signals a terminal sends from the keyboard (SIGINT, SIGQUIT, SIGTSTP)
// are ignored here, so that the keys that stop a command in the shell never
// stop this process; SIGHUP and SIGTERM are left as they are. A shell that
// took the terminal for a job of its own and did not give it back leaves this
// process in the foreground again.
std::optional<FileFailure> runShellProcess(const ShellStart& start);

}  // namespace pyx
