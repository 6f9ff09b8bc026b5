#include "commands/ShellToDos.h"

#include <optional>
#include <string>

#include "commands/LoadArea.h"
#include "model/Context.h"
#include "platform/Environment.h"
#include "platform/ShellProcess.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

// The message again, on the sysop's own screen, where the shell starts.
constexpr std::string_view kGreeting = "Type EXIT to return...\r\n";

constexpr std::string_view kNotStarted = "Shell not started";

// Runs the shell on the lent terminal; why it did not start, or nothing.
std::optional<FileFailure> RunShell(Context& ctx) {
  const std::string program = sysopShellProgram(processEnvironment);
  // The host directory the area was loaded from; where none was opened, why
  // the area's path opens none now.
  std::string directory = ctx.list.directory.hostPath();
  if (!ctx.list.directory.isOpen()) {
    auto opened = ctx.platform.openDirectory(ctx.list.areaPath);
    if (!opened) {
      FileFailure failure = opened.failure();
      failure.operation = "start the shell in";
      return failure;
    }
    directory = opened->hostPath();
  }
  std::optional<FileFailure> failure;
  const bool lent = ctx.console.handOverTerminal([&](const TerminalDescriptors& terminal) {
    failure = runShellProcess({program, directory, terminal, kGreeting});
  });
  if (!lent) return FileFailure{"start", program, "there is no terminal to lend it"};
  return failure;
}

}  // namespace

void ShellToDos(Context& ctx) {
  Console& console = ctx.console;
  FileList& list = ctx.list;
  console.ClrScr();
  console.PutText(kShellMessage);
  console.NewLine();
  if (ctx.settings.consoleMode != ConsoleMode::Local) {
    RedrawScreen(console, list);
    return;
  }
  if (const auto failure = RunShell(ctx)) {
    RedrawScreen(console, list);
    LeaveMessage(console, bottomLineMessage(kNotStarted, *failure, console.layout()));
    return;
  }
  // What the list holds that the disk does not (changes, entries lifted onto
  // a stack, killed files still to be erased) would be lost by a new load.
  if (!list.modified && list.pushStack.empty() && list.killStack.empty()) {
    ReloadArea(ctx);
    return;
  }
  RedrawScreen(console, list);
  LeaveMessage(console, kFilesMayHaveChanged);
}

}  // namespace pyx
